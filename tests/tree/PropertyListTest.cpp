// The property list of a node: replacement rules, group matching, removal and ownership,
// the writer's order and the move-judgement symbol.
#include "PropTestSupport.h"
#include "foundation/List.h"
#include "tree/ScalarProperty.h"

namespace {

// Counts live objects of a class derived for the test, to prove deletion.
int g_alive = 0;
class CountedText : public TextProperty {
  public:
    explicit CountedText(PropID id) : TextProperty(id, false) { ++g_alive; }
    CountedText(const CountedText& other) : TextProperty(other) { ++g_alive; }
    ~CountedText() override { --g_alive; }
    Property* Clone() const override { return new CountedText(*this); }
};

// Every test needs the registry (identifiers, flags, prototypes).
class PropertyListTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureProperties(); }
};

// A list built from identifiers added in order.
void AddAll(PropertyList& list, std::initializer_list<PropID> ids) {
    for (PropID id : ids) list.Add(MakeProp(id));
}

TEST_F(PropertyListTest, AddReplacesByNumberAndByGroup) {
    struct Case {
        std::initializer_list<PropID> before;
        PropID added;
        const char* after;
    };
    const Case cases[] = {
        {{}, prop::comment, "C"},
        {{prop::moveBlack}, prop::moveWhite, "W"},
        {{prop::moveWhite}, prop::rsgnBlack, "RB"},
        {{prop::goodMove, prop::comment}, prop::badMove, "C BM"},
        {{prop::goodBlack, prop::goodMove}, prop::evenPos, "TE DM"},
        {{prop::comment, prop::name}, prop::comment, "N C"},
        {{prop::triangle}, prop::square, "TR SQ"},
        {{prop::moveBlack, prop::interest}, prop::unclear, "B IT UC"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        PropertyList list;
        AddAll(list, cases[i].before);
        list.Add(MakeProp(cases[i].added));
        EXPECT_EQ(ListIds(list), cases[i].after) << "case " << i;
    }
}

TEST_F(PropertyListTest, UnknownIdentifiersStandSideBySideAndReaddingIsANoOp) {
    PropertyList list;
    auto* xa = new UnknownProperty(prop::unknown, false);
    xa->SetChars(MakePropChars('X', 'A'));
    auto* xb = new UnknownProperty(prop::unknown, false);
    xb->SetChars(MakePropChars('X', 'B'));
    list.Add(xa);
    list.Add(xb);
    EXPECT_EQ(ListIds(list), "XA XB");
    Property* c = MakeProp(prop::comment, "one");
    list.Add(c);
    list.Add(c);  // already held: nothing deleted, nothing doubled
    EXPECT_EQ(ListIds(list), "XA XB C");
    EXPECT_EQ(static_cast<TextProperty*>(list.Find(prop::comment))->Text(), "one");
}

TEST_F(PropertyListTest, FindMatchesNumbersAndGroupMasks) {
    PropertyList list;
    AddAll(list, {prop::triangle, prop::goodMove, prop::comment, prop::goodBlack});
    EXPECT_EQ(list.Find(prop::annotate)->ID(), prop::goodMove);  // first comment or judgement
    EXPECT_EQ(list.Find(prop::posAnno)->ID(), prop::goodBlack);  // TE lacks posAnno
    EXPECT_EQ(list.Find(prop::moveAnno)->ID(), prop::goodMove);
    EXPECT_EQ(list.Find(prop::marks)->ID(), prop::triangle);
    EXPECT_EQ(list.Find(prop::findMove), nullptr);  // a virtual id matches nothing stored
    EXPECT_EQ(list.Find(prop::moveBlack), nullptr);
    EXPECT_TRUE(list.Find(prop::comment)->MatchesId(prop::annotate));
    EXPECT_FALSE(list.Find(prop::comment)->MatchesId(prop::posAnno));
}

TEST_F(PropertyListTest, IsOnly) {
    PropertyList list;
    EXPECT_FALSE(list.IsOnly(prop::comment));
    AddAll(list, {prop::comment});
    EXPECT_TRUE(list.IsOnly(prop::comment));
    EXPECT_TRUE(list.IsOnly(prop::annotate));
    AddAll(list, {prop::name});
    EXPECT_FALSE(list.IsOnly(prop::comment));
}

TEST_F(PropertyListTest, RemovalDeletesOwnedObjectsOnly) {
    g_alive = 0;
    {
        PropertyList list;
        auto* a = new CountedText(prop::comment);
        auto* b = new CountedText(prop::name);
        auto* c = new CountedText(prop::gameComment);
        list.Add(a);
        list.Add(b);
        list.Add(c);
        EXPECT_EQ(g_alive, 3);

        CountedText stranger(prop::comment);
        EXPECT_FALSE(list.Delete(&stranger));  // not a member: untouched
        EXPECT_EQ(g_alive, 4);

        EXPECT_TRUE(list.Detach(b));
        EXPECT_EQ(ListIds(list), "C GC");
        EXPECT_EQ(g_alive, 4);
        delete b;

        List some;
        some.Append(reinterpret_cast<int64_t>(c));
        some.Append(reinterpret_cast<int64_t>(&stranger));  // ignored, not deleted
        EXPECT_TRUE(list.DeleteSome(some));
        EXPECT_EQ(ListIds(list), "C");
        EXPECT_EQ(g_alive, 2);

        EXPECT_FALSE(list.RemoveId(prop::name, nullptr));
        EXPECT_TRUE(list.RemoveId(prop::annotate, nullptr));
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(g_alive, 1);

        list.Add(new CountedText(prop::comment));
        list.Add(new CountedText(prop::name));
    }
    EXPECT_EQ(g_alive, 0) << "destroying the list deletes what it holds";
}

TEST_F(PropertyListTest, RemoveIdKeepsTheGivenObject) {
    PropertyList list;
    AddAll(list, {prop::goodBlack, prop::comment});
    Property* keep = list.Find(prop::goodBlack);
    EXPECT_FALSE(list.RemoveId(prop::posAnno, keep));
    EXPECT_EQ(ListIds(list), "GB C");
}

TEST_F(PropertyListTest, SortForWriting) {
    struct Case {
        std::initializer_list<PropID> ids;
        const char* sorted;
    };
    const Case cases[] = {
        {{prop::comment, prop::moveBlack, prop::gameName, prop::addBlack}, "GN AB C B"},
        {{prop::komi, prop::triangle, prop::game, prop::playerWhite, prop::playerBlack, prop::size,
          prop::format},
         "GM FF SZ PW PB KM TR"},
        {{prop::player, prop::addEmpty, prop::addWhite, prop::gameComment, prop::rules},
         "RU AW AE PL GC"},
        {{prop::name, prop::comment}, "N C"},
        {{}, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        PropertyList list;
        AddAll(list, cases[i].ids);
        list.SortForWriting();
        EXPECT_EQ(ListIds(list), cases[i].sorted) << "case " << i;
    }
}

TEST_F(PropertyListTest, MoveToFront) {
    PropertyList list;
    AddAll(list, {prop::comment, prop::triangle, prop::goodMove});
    list.MoveToFront(prop::moveAnno);
    EXPECT_EQ(ListIds(list), "TE C TR");
    list.MoveToFront(prop::label);
    EXPECT_EQ(ListIds(list), "TE C TR");
}

TEST_F(PropertyListTest, AnnotationSymbols) {
    struct Case {
        PropID id;
        const char* degree;
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {prop::doubtful, "", "12:Black", "12?!:Black"},
        {prop::interest, "", "12", "12!?"},
        {prop::goodMove, "2", "a:b:c", "a!!:b:c"},
        {prop::goodMove, "1", "", "!"},
        {prop::badMove, "2", "x", "x??"},
        {prop::badMove, "1", "x", "x?"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        PropertyList list;
        list.Add(MakeProp(prop::comment, "not a judgement"));
        list.Add(MakeProp(cases[i].id, cases[i].degree));
        String8 text(cases[i].text);
        EXPECT_TRUE(list.InsertAnnotationText(text)) << "case " << i;
        EXPECT_EQ(text, cases[i].result) << "case " << i;
    }
    PropertyList none;
    none.Add(MakeProp(prop::comment, "c"));
    String8 text("12:Black");
    EXPECT_FALSE(none.InsertAnnotationText(text));
    EXPECT_EQ(text, "12:Black");

    String8 out("kept");
    EXPECT_FALSE(MoveAnnotationText(prop::comment, 1, out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(MoveAnnotationText(prop::doubtful, 2, out));
    EXPECT_EQ(out, "?!");
}

TEST_F(PropertyListTest, FindMatchingText) {
    PropertyList list;
    AddAll(list, {prop::triangle});
    list.Add(MakeProp(prop::name, "Joseki"));
    list.Add(MakeProp(prop::comment, "a joseki mistake"));
    EXPECT_EQ(list.FindMatchingText(String8("joseki"), true)->ID(), prop::comment);
    EXPECT_EQ(list.FindMatchingText(String8("joseki"), false)->ID(), prop::name);
    EXPECT_EQ(list.FindMatchingText(String8("tesuji"), false), nullptr);
}

}  // namespace
