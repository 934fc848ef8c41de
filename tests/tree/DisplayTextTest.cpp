// Display texts of node properties and columns, setting properties from SGF value text, and
// the small accessors of figures, layout and comments.
#include "PropTestSupport.h"
#include "tree/GameFileHooks.h"

namespace {

class DisplayTextTest : public PropTest {
  protected:
    static std::string Shown(const Node* n, PropID id, bool raw = false) {
        String8 out("unset");
        return Node::GetDisplayText(n, id, out, raw) ? std::string(out.Text()) : "<false>";
    }
};

TEST_F(DisplayTextTest, PlayersWithRanks) {
    TextTree tree("R(A)", false);
    Node* root = tree.root();
    RootNode::SetText(root, prop::playerBlack, String8("Sakata Eio"));
    RootNode::SetText(root, prop::rankBlack, String8("9 dan"));
    RootNode::SetText(root, prop::playerWhite, String8("Takagawa Shukaku 9 dan"));
    RootNode::SetText(root, prop::rankWhite, String8("9 dan"));
    RootNode::SetText(root, prop::result, String8("W+R"));
    EXPECT_EQ(Shown(root, prop::nameRankB), "Sakata Eio 9 dan");
    EXPECT_EQ(Shown(root, prop::nameRankW), "Takagawa Shukaku 9 dan") << "rank not added twice";
    EXPECT_EQ(Shown(root, prop::winner), "Takagawa Shukaku 9 dan");
    EXPECT_EQ(Shown(root, prop::loser), "Sakata Eio");
    EXPECT_EQ(Shown(root, prop::score), "R");
    EXPECT_EQ(Shown(root, prop::komi), "<false>");
    EXPECT_EQ(Shown(root, prop::size), "19");
    EXPECT_EQ(Shown(root, prop::number), "<false>");
    EXPECT_EQ(Shown(root, prop::branch), "") << "other computed columns show nothing";
    EXPECT_EQ(Shown(tree["A"], prop::winner), "");

    // On an ordinary node the same numbers are properties.
    Node::SetText(tree["A"], prop::result, String8("B+3.5"));
    EXPECT_EQ(Shown(tree["A"], prop::score), "3.5");
    EXPECT_EQ(Shown(tree["A"], prop::result), "B+3.5");
}

TEST_F(DisplayTextTest, PropertiesAsOneLine) {
    TextTree tree("R(A)", false);
    Node* a = tree["A"];
    WriteMoveBits(a, 1 << 10 | 61);
    Node::SetText(a, prop::comment, String8("first line\r\nsecond\tline"));
    Node::SetText(a, prop::name, String8("kept\tas is"));
    Node::SetFromText(a, prop::triangle, 19, String8("dd"));
    Node::SetFromText(a, prop::triangle, 19, String8("pp"));   // replaces the first
    Node::SetFromText(a, prop::applic, 19, String8("App:1"));  // root only: not stored
    Node::SetFromText(a, prop::goodMove, 19, String8("2"));
    RootNode::SetText(tree.root(), prop::gameComment, String8());
    Node::SetFromText(tree.root(), prop::gameComment, 19, String8("A game\nof two lines"));
    EXPECT_EQ(Shown(a, prop::comment), "first line  second line");
    EXPECT_EQ(Shown(a, prop::name), "kept\tas is");
    EXPECT_EQ(Shown(a, prop::triangle), "pp");
    EXPECT_EQ(Shown(a, prop::goodMove), "2");
    EXPECT_EQ(Shown(a, prop::applic), "<false>");
    EXPECT_EQ(Shown(a, prop::moveBlack), "<false>") << "a move is not a property";
    EXPECT_EQ(Shown(tree.root(), prop::gameComment), "A game of two lines");

    Node::SetFromText(tree.root(), prop::handicap, 19, String8("2"));
    EXPECT_EQ(RootNode::GetInt(tree.root(), prop::handicap), 2);
    EXPECT_FALSE(Node::HasProps(tree.root()) && Node::HasProp(tree.root(), prop::handicap));
}

// Texts kept as read that are not UTF-8 (a Latin-1 file read as UTF-8) stay byte for byte in
// the tree; what is shown is repaired, and the tree says it holds such text.
TEST_F(DisplayTextTest, TextsKeptAsReadAreRepairedOnlyWhenShown) {
    TextTree tree("R(A(B) C)", false);
    Node* a = tree["A"];
    Node* b = tree["B"];
    EXPECT_FALSE(Node::TreeHasInvalidText(tree.root()));
    Node::SetFromText(b, prop::comment, 19, String8("Caf\xE9\nau lait"));
    Node::SetFromText(b, prop::label, 19, String8("aa:\xE9"));
    Node::SetFromText(tree.root(), prop::playerBlack, 19, String8("Ren\xE9"));
    Node::SetFromText(a, prop::name, 19, String8("caf\xC3\xA9"));  // valid UTF-8

    String8 stored;
    ASSERT_TRUE(Node::GetText(b, prop::comment, stored));
    EXPECT_EQ(stored, "Caf\xE9\nau lait") << "no byte replaced in the tree";
    ASSERT_TRUE(RootNode::GetText(tree.root(), prop::playerBlack, stored, true));
    EXPECT_EQ(stored, "Ren\xE9");

    EXPECT_EQ(Shown(b, prop::comment), "Caf\xEF\xBF\xBD au lait");
    EXPECT_EQ(Shown(b, prop::label), "aa:\xEF\xBF\xBD");
    EXPECT_EQ(Shown(tree.root(), prop::playerBlack), "Ren\xEF\xBF\xBD");
    EXPECT_EQ(Shown(tree.root(), prop::nameRankB), "Ren\xEF\xBF\xBD");
    EXPECT_EQ(Shown(a, prop::name), "caf\xC3\xA9");

    // Which nodes hold such text, and the subtrees that contain them.
    const struct {
        const Node* node;
        bool holds;
        bool below;
    } cases[] = {
        {tree.root(), true, true}, {a, false, true}, {b, true, true}, {tree["C"], false, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Node::HasInvalidText(cases[i].node), cases[i].holds) << "case " << i;
        EXPECT_EQ(Node::TreeHasInvalidText(cases[i].node), cases[i].below) << "case " << i;
    }
    // A game name (kept apart from the other game information) counts too.
    RootNode::SetText(tree.root(), prop::playerBlack, String8("Ren\xC3\xA9"));
    EXPECT_FALSE(Node::HasInvalidText(tree.root()));
    RootNode::SetText(tree.root(), prop::gameName, String8("\x93\xFA"));
    EXPECT_TRUE(Node::HasInvalidText(tree.root()));
}

TEST_F(DisplayTextTest, FileColumnsAskTheFileStore) {
    RootHolder holder;
    Node* root = holder.root();
    EXPECT_EQ(Shown(root, prop::fileName), "") << "no file store";
    EXPECT_EQ(Shown(root, prop::flDirty), "");
    GameFileHooks saved = GetGameFileHooks();
    GetGameFileHooks().fileText = [](int index, bool path, String8& out) {
        out = path ? "/games/final.sgf" : "final.sgf";
        return index == 3;
    };
    GetGameFileHooks().isDirty = [](int index) { return index == 3; };
    RootNode::SetInt(root, prop::fileID, 3);
    EXPECT_EQ(Shown(root, prop::fileName), "final.sgf");
    EXPECT_EQ(Shown(root, prop::filePath), "/games/final.sgf");
    EXPECT_EQ(Shown(root, prop::flDirty), "*");
    RootNode::SetInt(root, prop::fileID, -1);
    String8 out("kept");
    EXPECT_FALSE(Node::GetText(root, prop::fileName, out));
    GetGameFileHooks() = saved;
}

TEST_F(DisplayTextTest, FigureLayoutAndComment) {
    TextTree tree("R(A)", false);
    Node* a = tree["A"];
    EXPECT_EQ(Node::FigureText(a), "");
    EXPECT_EQ(Node::FigureFlags(a), 0);
    Node::SetFromText(a, prop::figure, 19, String8("4:Figure 2"));
    EXPECT_EQ(Node::FigureText(a), "Figure 2");
    EXPECT_EQ(Node::FigureFlags(a), 4);

    struct Case {
        const char* la;
        bool p, c, result;
    };
    const Case cases[] = {{nullptr, true, false, true},
                          {"pc", true, false, true},
                          {"C", false, true, true},
                          {"n", false, false, false},
                          {"xyz", true, false, true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].la != nullptr) Node::SetText(a, prop::bookLayout, String8(cases[i].la));
        bool p = true, c = false;
        EXPECT_EQ(Node::LayoutFlags(a, p, c), cases[i].result) << "case " << i;
        EXPECT_EQ(p, cases[i].p) << "case " << i;
        EXPECT_EQ(c, cases[i].c) << "case " << i;
    }

    Node::AppendComment(a, String8("one"));
    Node::AppendComment(a, String8(" two"));
    EXPECT_EQ(Shown(a, prop::comment), "one two");
}

TEST_F(DisplayTextTest, SetTextPropsTakesTheListsValues) {
    RootHolder holder;
    Node* root = holder.root();
    PropertyList list;
    list.Add(MakeProp(prop::gameName, "From the book"));
    list.Add(MakeProp(prop::handicap, "3"));
    list.Add(MakeProp(prop::comment, "intro"));
    list.Add(MakeProp(prop::triangle, "dd"));  // not a text: passed over
    Node::SetTextProps(root, list);
    EXPECT_EQ(Shown(root, prop::gameName), "From the book");
    EXPECT_EQ(RootNode::GetInt(root, prop::handicap), 3);
    EXPECT_EQ(Shown(root, prop::comment), "intro");
    EXPECT_FALSE(Node::Has(root, prop::triangle));
}

}  // namespace
