// The root game-information record: numeric fields and their widths, text members through the
// string store, presence, SGF value texts, searching, the move count and the board size.
#include <set>

#include "PropTestSupport.h"
#include "foundation/AlertQueue.h"
#include "foundation/StringStore.h"

namespace {

class RootInfoTest : public PropTest {
  protected:
    void SetUp() override {
        PropTest::SetUp();
        m_root = Node::NewRoot();
    }
    void TearDown() override {
        Node::DeleteTree(m_root);
        PropTest::TearDown();
    }
    Node* root() { return m_root; }
    std::string Text(PropID id, bool raw = false) {
        String8 out("unset");
        const bool ok = RootNode::GetText(root(), id, out, raw);
        return (ok ? "" : "false:") + std::string(out.Text());
    }
    std::string Written(PropID id) {
        String8 out;
        if (!RootNode::WriteMember(root(), id, out, 4, 19, kEncodingUTF8)) return "<not written>";
        return out.Text();
    }
    Node* m_root = nullptr;  // the root under test, made after the pools were emptied
};

TEST_F(RootInfoTest, NewRoot) {
    EXPECT_EQ(Text(prop::size), "19");
    EXPECT_EQ(Text(prop::handicap), "0");
    EXPECT_EQ(Text(prop::komi), "false:");
    EXPECT_EQ(Text(prop::fileID), "");  // -1: empty, still true
    EXPECT_FALSE(RootNode::HasMember(root(), prop::game));
    EXPECT_TRUE(RootNode::HasMember(root(), prop::size));
    EXPECT_FALSE(RootNode::HasMember(root(), prop::format));
    EXPECT_TRUE(RootNode::HasMember(root(), prop::numMoves));
    EXPECT_EQ(RootNode::GetInt(root(), prop::numMoves), 0) << "an empty game counts 0 moves";
    EXPECT_EQ(Written(prop::handicap), "<not written>");
    EXPECT_EQ(Written(prop::fileOffset), "<not written>");
    EXPECT_EQ(Written(prop::format), "0");
    EXPECT_EQ(Written(prop::playerBlack), "<not written>");
}

TEST_F(RootInfoTest, MemberTextsFromSgfValues) {
    struct Case {
        PropID id;
        const char* value;
        int stored;
        const char* text;
    };
    const Case cases[] = {
        {prop::komi, "6.5", 104, "6.5"},     {prop::komi, "-0.5", -8, "-0.5"},
        {prop::komi, "0.75", 12, "0.75"},    {prop::komi, "6.49", 103, "6.44"},
        {prop::komi, "", 0, "false:"},       {prop::komi, "5", 80, "5"},
        {prop::handicap, "2", 2, "2"},       {prop::handicap, "", 0, "0"},
        {prop::size, "19:13", 19, "19"},     {prop::numMoves, "", -1, "0"},
        {prop::numMoves, "250", 250, "250"}, {prop::format, "4", 4, "4"},
        {prop::format, "17", 1, "1"},        {prop::fileOffset, "-3", -3, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        RootNode::SetMemberText(root(), String8(c.value), c.id, kEncodingUTF8);
        if (c.id != prop::numMoves || c.stored != -1) {
            EXPECT_EQ(RootNode::GetInt(root(), c.id), c.stored) << "case " << i;
        }
        EXPECT_EQ(Text(c.id), c.text) << "case " << i;
    }
}

TEST_F(RootInfoTest, FieldWidths) {
    RootNode::SetInt(root(), prop::size, 300);
    EXPECT_EQ(RootNode::GetInt(root(), prop::size), 44);
    RootNode::SetInt(root(), prop::size, 200);
    EXPECT_EQ(RootNode::GetInt(root(), prop::size), -56);
    RootNode::SetInt(root(), prop::handicap, 9);
    RootNode::SetInt(root(), prop::game, 1);
    RootNode::SetInt(root(), prop::fileID, 123456);
    RootNode::SetInt(root(), prop::format, 4);
    RootNode::SetInt(root(), prop::komi, 1 << 20);
    EXPECT_EQ(RootNode::GetInt(root(), prop::handicap), 9) << "neighbouring fields untouched";
    EXPECT_EQ(RootNode::GetInt(root(), prop::fileID), 123456);
    EXPECT_EQ(RootNode::GetInt(root(), prop::format), 4);
    EXPECT_EQ(RootNode::GetInt(root(), prop::komi), 1 << 20);
    EXPECT_EQ(RootNode::GetInt(root(), prop::size), -56);

    // A long game saturates the move count instead of wrapping to "not counted".
    RootNode::SetInt(root(), prop::numMoves, 4095);
    EXPECT_EQ(RootNode::GetInt(root(), prop::numMoves), 2047);
}

TEST_F(RootInfoTest, BoardSizeStaysOnTheBoard) {
    struct Case {
        int stored;
        int size;
        bool fits;
    };
    const Case cases[] = {{0, 19, true},   {19, 19, true},  {9, 9, true},    {1, 2, true},
                          {25, 19, false}, {44, 19, false}, {-56, 2, false}, {2, 2, true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        RootNode::SetInt(root(), prop::size, cases[i].stored);
        AlertQueue::Clear();
        EXPECT_EQ(Node::BoardSize(root()), cases[i].size) << "case " << i;
        EXPECT_EQ(Node::BoardSizeFits(root()), cases[i].fits) << "case " << i;
        EXPECT_EQ(AlertQueue::Count(), cases[i].fits ? 0 : 1) << "case " << i;
    }
    AlertQueue::Clear();
    // SZ[25] from a file is kept for writing back, but nothing is sized from it.
    RootNode::SetMemberText(root(), String8("25"), prop::size, kEncodingUTF8);
    EXPECT_EQ(Written(prop::size), "25");
    EXPECT_EQ(Node::BoardSize(root()), 19);
}

TEST_F(RootInfoTest, TextMembers) {
    RootNode::SetText(root(), prop::playerBlack, String8("  \t"));
    EXPECT_FALSE(RootNode::HasMember(root(), prop::playerBlack));
    EXPECT_FALSE(RootNode::HasMember(root(), prop::nameRankB));
    RootNode::SetText(root(), prop::playerBlack, String8("Sakata Eio"));
    RootNode::SetText(root(), prop::playerWhite, String8("Hashimoto Utaro"));
    RootNode::SetText(root(), prop::result, String8("W+R"));
    EXPECT_TRUE(RootNode::HasMember(root(), prop::nameRankB));
    EXPECT_EQ(Text(prop::winner), "Hashimoto Utaro");
    EXPECT_EQ(Text(prop::loser), "Sakata Eio");
    EXPECT_EQ(Text(prop::score), "R");
    EXPECT_TRUE(RootNode::HasMember(root(), prop::winner));
    for (const char* draw : {"0", "Draw", ""}) {
        RootNode::SetText(root(), prop::result, String8(draw));
        EXPECT_EQ(Text(prop::winner), "false:") << draw;
        EXPECT_FALSE(RootNode::HasMember(root(), prop::loser)) << draw;
    }

    RootNode::SetText(root(), prop::gameName, String8("Final, game 1\tA"));
    EXPECT_EQ(Text(prop::gameName), "Final, game 1\tA") << "the game name is kept raw";
    EXPECT_EQ(Written(prop::gameName), "Final, game 1\tA");

    // A TAB in an SGF value would make a language variant; it is read as a blank.
    RootNode::SetMemberText(root(), String8("Round\t3"), prop::round, kEncodingUTF8);
    EXPECT_EQ(Text(prop::round), "Round 3");
    RootNode::SetMemberText(root(), String8("a]b"), prop::event, kEncodingUTF8);
    EXPECT_EQ(Written(prop::event), "a\\]b");

    RootNode::DeleteMember(root(), prop::score);
    EXPECT_FALSE(RootNode::HasMember(root(), prop::result));
    EXPECT_EQ(RootNode::GetString(root(), prop::komi), "");
}

TEST_F(RootInfoTest, SearchFindsEveryLanguageVariant) {
    StringStore* store = GetStringStore();
    ASSERT_NE(store, nullptr);
    const int index = store->Intern(String8("Go Seigen\t呉清源"));
    RootNode::SetText(root(), prop::playerWhite, String8("Go Seigen"));
    EXPECT_EQ(RootNode::StringIndex(root(), prop::playerWhite), index);
    EXPECT_EQ(Text(prop::playerWhite), "Go Seigen");
    EXPECT_EQ(Text(prop::playerWhite, true), "Go Seigen\t呉清源");
    EXPECT_TRUE(RootNode::MatchText(root(), String8("清源"), true));
    EXPECT_TRUE(RootNode::MatchText(root(), String8("seigen"), false));
    EXPECT_FALSE(RootNode::MatchText(root(), String8("seigen"), true));
    RootNode::SetText(root(), prop::gameName, String8("Jubango 1"));
    EXPECT_TRUE(RootNode::MatchText(root(), String8("jubango"), false));
    EXPECT_FALSE(RootNode::MatchText(root(), String8("Meijin"), false));
}

TEST_F(RootInfoTest, Tags) {
    const PropID opening = Property::TagId(String8("Opening:"));
    const PropID level = Property::TagId(String8("level:"));
    RootNode::SetTag(root(), opening, String8("Chinese"));
    EXPECT_EQ(Text(prop::tags), "Opening:Chinese");
    RootNode::SetTag(root(), level, String8("3"));
    EXPECT_EQ(Text(opening), "Chinese");
    EXPECT_EQ(Text(level), "3");
    EXPECT_TRUE(Node::Has(root(), level));
    RootNode::SetTag(root(), opening, String8());
    EXPECT_FALSE(RootNode::HasMember(root(), opening));
    EXPECT_EQ(Text(level), "3");
}

TEST_F(RootInfoTest, NotARootIsReported) {
    TextTree tree("R(A)", false);
    AlertQueue::Clear();
    String8 out("kept");
    EXPECT_FALSE(RootNode::GetText(tree["A"], prop::playerBlack, out, false));
    EXPECT_EQ(out, "kept");
    RootNode::SetInt(tree["A"], prop::size, 9);
    EXPECT_EQ(RootNode::GetInt(tree.root(), prop::size), 19);
    EXPECT_EQ(AlertQueue::Count(), 2) << "one for the read, one for the write";
    AlertQueue::Clear();
}

TEST_F(RootInfoTest, MemberIteratorOrder) {
    std::string ids;
    for (RootMemberIterator it; it.More(); it.Next()) {
        EXPECT_TRUE(RootNode::IsMember(it.Id()));
        String8 chars;
        Property::AppendChars(Property::IdText(it.Id(), 4), chars);
        ids += std::string(chars.Text()) + " ";
    }
    EXPECT_EQ(ids, "GM FF SZ AP CA GN PW WR PB BR EV RO DT PC HA KM RE CP US RU T FI FO NM ");
    for (PropID id : std::initializer_list<PropID>{prop::nameRankB, prop::winner, prop::score,
                                                   prop::player2, 300})
        EXPECT_TRUE(RootNode::IsMember(id)) << id;
    for (PropID id : {prop::comment, prop::move, prop::time, prop::gameComment})
        EXPECT_FALSE(RootNode::IsMember(id)) << id;
}

// Membership is looked up by table: every number, the ends of the table and beyond them
// included, answers as the member list and the virtual members say.
TEST_F(RootInfoTest, MembersAndStringMembersOverEveryNumber) {
    std::set<PropID> listed;
    for (RootMemberIterator it; it.More(); it.Next()) listed.insert(it.Id());
    for (PropID id : {prop::nameRankB, prop::nameRankW, prop::winner, prop::loser, prop::score,
                      prop::player1, prop::player2})
        listed.insert(id);
    int stringMembers = 0;
    for (PropID id = -3; id < prop::firstTag + 40; ++id) {
        const bool member = id >= prop::firstTag || listed.count(id) != 0;
        EXPECT_EQ(RootNode::IsMember(id), member) << id;
        if (!RootNode::IsStringMember(id)) continue;
        ++stringMembers;
        EXPECT_TRUE(member) << id;
        EXPECT_NE(id, prop::gameName);
        EXPECT_LT(id, prop::tableSize);
    }
    EXPECT_EQ(stringMembers, RootNode::kNumStringIndices);
}

}  // namespace
