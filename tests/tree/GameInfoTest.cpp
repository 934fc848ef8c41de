// Game-information helpers over the game information of real game records (Debian's collection
// of classic professional games), read raw from the root node of each file.
#include <fstream>
#include <map>
#include <sstream>

#include "PropTestSupport.h"
#include "foundation/List.h"
#include "foundation/TranslationTable.h"
#include "tree/GameInfo.h"

namespace {

constexpr const char* kGameDir = "/usr/share/goban/";

// The first value of each property of the first node of an SGF file; empty when unreadable.
std::map<std::string, std::string> ReadRootValues(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::map<std::string, std::string> values;
    size_t pos = text.find('(');
    if (pos == std::string::npos) return values;
    pos = text.find_first_not_of(" \t\r\n", pos + 1);
    if (pos == std::string::npos || text[pos] != ';') return values;
    ++pos;
    std::string id;
    while (pos < text.size() && text[pos] != ';' && text[pos] != '(') {
        const char c = text[pos];
        if (c >= 'A' && c <= 'Z') {
            id += c;
            ++pos;
        } else if (c == '[') {
            std::string value;
            for (++pos; pos < text.size() && text[pos] != ']'; ++pos) {
                if (text[pos] == '\\' && pos + 1 < text.size()) ++pos;
                value += text[pos];
            }
            ++pos;
            if (!id.empty() && !values.count(id)) values[id] = value;
            id.clear();
        } else {
            if (c >= 'a' && c <= 'z') id.clear();
            ++pos;
        }
    }
    return values;
}

// One real game: its file and what the helpers should make of its game information.
struct RealGame {
    const char* file;
    const char* resultText;  // nullptr: no winner
    const char* sortDate;    // nullptr: false
    int year;
    int blackLevel;  // PlayerLevel (black, no pro assumed)
    int komi;        // sixteenths
};

const RealGame kGames[] = {
    // RE[B+R (199 moves)] DT[1951-4-14,15] WR[Honinbo]
    {"Hon-51-1.sgf", "Sakata Eio wins by resignation", "1951-04-14", 1951, 0, 0},
    // RE[W+0.5] DT[1962-] KM[4.5] BR[9 dan]
    {"Hon-62-5.sgf", "Sakata Eio wins by ½ point", "1962-00-00", 1962, 9, 72},
    // RE[B+R] DT[1945-11-] KM[0] BR[7 dan]
    {"Hon-45--5.sgf", "Hashimoto Utaro wins by resignation", "1945-11-00", 1945, 7, 0},
    // RE[W+J] DT[1968/Sep/21,22] KM[5] BR[Meijin]
    {"M-68-4.sgf", "Takagawa Shukaku wins", "1968-00-00", 1968, 0, 80},
    // RE[B+1] DT[1962-] KM[5] BR[9 dan]
    {"M-62-l17.sgf", "Handa Dogen wins by 1 point", "1962-00-00", 1962, 9, 80},
};

class GameInfoTest : public PropTest {
  protected:
    void SetUp() override {
        PropTest::SetUp();
        SetTexts(9, {{64, "^ wins by # point"},
                     {65, "^ wins by # points"},
                     {66, "^ wins by resignation"},
                     {3631, "^ wins"},
                     {3122, "Black"},
                     {3123, "White"}});
    }
    void TearDown() override {
        for (Node* root : m_roots) Node::DeleteTree(root);
        PropTest::TearDown();
    }
    static void SetTexts(int language, std::initializer_list<std::pair<int, const char*>> texts) {
        ASSERT_NE(GetTranslationTable(), nullptr);
        for (const auto& [id, text] : texts)
            GetTranslationTable()->Set(id, String8(text), language);
    }
    // A root holding the game information of a real file; null (test skipped) when missing.
    Node* LoadGame(const char* file) {
        const auto values = ReadRootValues(std::string(kGameDir) + file);
        if (values.empty()) return nullptr;
        Node* root = Node::NewRoot();
        m_roots.push_back(root);
        for (const auto& [id, value] : values) {
            const PropID number =
                Property::IdFromChars(MakePropChars(id[0], id.size() > 1 ? id[1] : 0));
            if (number != 0) Node::SetFromText(root, number, 19, String8(value.c_str()));
        }
        return root;
    }
    // A root with the given members set from text.
    Node* MakeGame(std::initializer_list<std::pair<PropID, const char*>> members) {
        Node* root = Node::NewRoot();
        m_roots.push_back(root);
        for (const auto& [id, text] : members) Node::SetFromText(root, id, 19, String8(text));
        return root;
    }

    std::vector<Node*> m_roots;  // roots made by the test, deleted at the end
};

TEST_F(GameInfoTest, RealGames) {
    for (const RealGame& g : kGames) {
        SCOPED_TRACE(g.file);
        Node* root = LoadGame(g.file);
        if (root == nullptr) GTEST_SKIP() << "the classic game records are not installed";
        String8 text("garbage");
        EXPECT_EQ(Node::ResultText(root, text), g.resultText != nullptr);
        EXPECT_EQ(text, g.resultText != nullptr ? g.resultText : "");
        String8 date;
        EXPECT_EQ(Node::GetSortDate(root, date), g.sortDate != nullptr);
        if (g.sortDate != nullptr) {
            EXPECT_EQ(date, g.sortDate);
        }
        EXPECT_EQ(Node::GameYear(root), g.year);
        EXPECT_EQ(Node::PlayerLevel(root, 1, false), g.blackLevel);
        EXPECT_EQ(RootNode::GetInt(root, prop::komi), g.komi);
        EXPECT_FALSE(Node::TreeHasNonAscii(root));
    }
}

TEST_F(GameInfoTest, RealGamesInOrder) {
    std::vector<Node*> games;
    for (const RealGame& g : kGames) {
        Node* root = LoadGame(g.file);
        if (root == nullptr) GTEST_SKIP() << "the classic game records are not installed";
        games.push_back(root);
    }
    Node* undated = MakeGame({{prop::playerBlack, "Nobody"}});
    // By date: the undated game first, then 1945, 1951, 1962 (two), 1968.
    EXPECT_LT(Node::CompareGames(undated, games[0], prop::date, true, 0), 0);
    EXPECT_GT(Node::CompareGames(undated, games[0], prop::date, false, 0), 0);
    EXPECT_LT(Node::CompareGames(games[2], games[0], prop::date, true, 0), 0);
    EXPECT_LT(Node::CompareGames(games[0], games[1], prop::date, true, 0), 0);
    EXPECT_GT(Node::CompareGames(games[3], games[1], prop::date, true, 0), 0);
    EXPECT_EQ(Node::CompareGames(undated, undated, prop::date, true, 0), 0);
    // By komi: 0 sorts as no komi at all.
    EXPECT_LT(Node::CompareGames(games[2], games[1], prop::komi, true, 0), 0);
    EXPECT_LT(Node::CompareGames(games[1], games[4], prop::komi, true, 0), 0);
    // By black player, and black against white names.
    EXPECT_LT(Node::CompareGames(games[4], games[2], prop::playerBlack, true, 0), 0);
    EXPECT_EQ(
        Node::CompareGamesRoot(games[0], games[1], prop::playerBlack, prop::playerWhite, true), 0)
        << "the same player, Sakata Eio";

    List keys;
    keys.Append(prop::komi);
    keys.Append(-prop::date);
    EXPECT_GT(Node::CompareBySortKeys(games[4], games[3], keys), 0) << "equal komi, later first";
    EXPECT_LT(Node::CompareBySortKeys(games[3], games[4], keys), 0);
}

TEST_F(GameInfoTest, ResultTexts) {
    struct Case {
        const char* re;
        const char* pb;
        const char* pw;
        const char* text;
    };
    const Case cases[] = {
        {"B+R", "Alpha", "Beta", "Alpha wins by resignation"},
        {"W+6.5", "Alpha", "Beta", "Beta wins by 6½ points"},
        {"W+1", "Alpha", "Beta", "Beta wins by 1 point"},
        {"B+0.5", "Alpha", "", "Alpha wins by ½ point"},
        {"W+6.5", "Alpha", "", "White wins by 6½ points"},
        {"W+T", "Same", "Same", "White wins"},
        {"0", "Alpha", "Beta", nullptr},
        {"Draw", "Alpha", "Beta", nullptr},
        {"", "Alpha", "Beta", nullptr},
        {"?", "Alpha", "Beta", nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Node* root = MakeGame({{prop::result, cases[i].re},
                               {prop::playerBlack, cases[i].pb},
                               {prop::playerWhite, cases[i].pw}});
        String8 text("garbage");
        EXPECT_EQ(Node::ResultText(root, text), cases[i].text != nullptr) << "case " << i;
        EXPECT_EQ(text, cases[i].text ? cases[i].text : "") << "case " << i;
    }
}

TEST_F(GameInfoTest, RussianPluralForms) {
    SetTexts(25, {{64, "one #"}, {65, "many #"}, {311, "few #"}});
    GetTranslationTable()->SetLanguage(25, String8());
    ASSERT_EQ(CurrentLanguage(), 25);
    struct Case {
        const char* re;
        const char* text;
    };
    const Case cases[] = {{"B+1", "one 1"},    {"B+21", "one 21"},  {"B+2", "few 2"},
                          {"B+3", "few 3"},    {"B+4", "few 4"},    {"B+22", "few 22"},
                          {"B+5", "many 5"},   {"B+11", "many 11"}, {"B+12", "many 12"},
                          {"B+13", "many 13"}, {"B+14", "many 14"}, {"B+2.5", "few 2½"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Node* root = MakeGame({{prop::result, cases[i].re}});
        String8 text;
        EXPECT_TRUE(Node::ResultText(root, text)) << "case " << i;
        EXPECT_EQ(text, cases[i].text) << "case " << i;
    }
    GetTranslationTable()->SetLanguage(9, String8());
}

TEST_F(GameInfoTest, DatesAndYears) {
    struct Case {
        const char* dt;  // nullptr: no DT
        const char* gn;
        int year;
        const char* sortDate;  // nullptr: false
    };
    const Case cases[] = {
        {"1987-05-03", "", 1987, "1987-05-03"},
        {nullptr, "Game 5 of 1987", 0, nullptr},
        {"987", "", 987, "0987-00-00"},
        {"987 AD", "", 0, nullptr},
        {"2001-3-7", "", 2001, "2001-03-07"},
        {"2001-13", "", 2001, nullptr},
        {"2001-13-01", "", 2001, "2001-13-01"},
        {"April 1987", "", 1987, "1987-00-00"},
        {"2001-05-06 evening", "", 2001, "2001-05-06"},
        {"2001-05-40", "", 2001, "2001-05-40"},  // the ISO form is taken as it stands
        {"2001-5-40", "", 2001, nullptr},
        {"20010506", "", 0, nullptr},
        {nullptr, "Meijin 1962", 1962, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Node* root = MakeGame({{prop::gameName, cases[i].gn}});
        if (cases[i].dt != nullptr) Node::SetFromText(root, prop::date, 19, String8(cases[i].dt));
        EXPECT_EQ(Node::GameYear(root), cases[i].year) << "case " << i;
        String8 date("kept");
        EXPECT_EQ(Node::GetSortDate(root, date), cases[i].sortDate != nullptr) << "case " << i;
        if (cases[i].sortDate != nullptr) {
            EXPECT_EQ(date, cases[i].sortDate) << "case " << i;
        }
        EXPECT_EQ(Node::DateOrNameId(root, prop::date),
                  cases[i].dt != nullptr ? prop::date : prop::gameName)
            << "case " << i;
    }
}

TEST_F(GameInfoTest, PlayerLevels) {
    struct Case {
        const char* rank;
        int level, proLevel;
    };
    const Case cases[] = {{"5k", -5, -5},  {"3 dan", 3, 7},  {"3d ama", 3, 3}, {"9d pro", 9, 9},
                          {"4 pro", 7, 7}, {"2p", 7, 7},     {"6p", 8, 8},     {"Honinbo", 0, 7},
                          {"", 0, 7},      {"7  dan", 0, 7}, {"1 Dan", 1, 7}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Node* root = MakeGame({{prop::rankWhite, cases[i].rank}});
        EXPECT_EQ(Node::PlayerLevel(root, 2, false), cases[i].level) << "case " << i;
        EXPECT_EQ(Node::PlayerLevel(root, 2, true), cases[i].proLevel) << "case " << i;
    }
}

TEST_F(GameInfoTest, PlayersAndMarks) {
    Node* root = MakeGame({{prop::playerBlack, "Kirvano 2.1"}, {prop::playerWhite, "Alpha"}});
    EXPECT_EQ(Node::EnginePlayers(root), 1);
    EXPECT_EQ(Node::PlayersMatching(root, String8("ALPHA")), 2);
    EXPECT_EQ(Node::PlayersMatching(root, String8("a")), 3);
    EXPECT_EQ(Node::MarkLevel(root), 0);
    Node::SetFromText(root, prop::check, 19, String8("2"));
    Node::SetFromText(root, prop::hotSpot, 19, String8("1"));
    EXPECT_EQ(Node::MarkLevel(root), 5);
    Node* plain = MakeGame({});
    EXPECT_GT(Node::CompareGames(root, plain, prop::number, true, 0), 0);
}

TEST_F(GameInfoTest, TextOutsideAscii) {
    Node* root = MakeGame({{prop::gameName, "第1局"}});
    EXPECT_FALSE(Node::TreeHasNonAscii(root)) << "the game name does not count";
    Node* child = Node::AppendChild(root, true);
    Node::SetText(child, prop::comment, String8("好手"));
    EXPECT_TRUE(Node::TreeHasNonAscii(root));
    EXPECT_FALSE(Node::HasNonAscii(root));
    Node::SetFromText(root, prop::place, 19, String8("東京"));
    EXPECT_TRUE(Node::HasNonAscii(root));
    EXPECT_TRUE(RootNode::MemberHasNonAscii(root, prop::place));
    EXPECT_FALSE(RootNode::MemberHasNonAscii(root, prop::gameName));
}

TEST_F(GameInfoTest, StatisticsOfATree) {
    Node* root = MakeGame({{prop::playerBlack, "Alpha"}, {prop::komi, "6.5"}});
    Node* a = Node::AppendChild(root, true);
    Node::SetMove(a, 1 << 10 | 61, false);
    Node* b = Node::AppendChild(a, true);
    Node::SetMove(b, 2 << 10 | 62, false);
    Node::SetText(b, prop::comment, String8("ok"));
    PropertyStatistics stats;
    stats.AddTree(root, true, 4);
    EXPECT_EQ(stats.Count(prop::moveBlack), 1u);
    EXPECT_EQ(stats.Size(prop::moveWhite), 5u);
    EXPECT_EQ(stats.Count(prop::playerBlack), 1u);
    EXPECT_EQ(stats.Size(prop::playerBlack), 9u);  // PB[Alpha]
    EXPECT_EQ(stats.Size(prop::komi), 7u);         // KM[6.5]
    EXPECT_EQ(stats.Size(prop::comment), 5u);      // C[ok]
    EXPECT_EQ(stats.Count(prop::size), 1u);
    stats.Clear();
    EXPECT_EQ(stats.Count(prop::moveBlack), 0u);
    List nodes;
    nodes.Append(reinterpret_cast<int64_t>(b));
    stats.AddNodes(nodes, false, 4);
    EXPECT_EQ(stats.Count(prop::comment), 1u);
    EXPECT_EQ(stats.Size(prop::comment), 0u);

    int count = 0;
    for (RootTextIterator it; it.More(); it.Next()) count += RootNode::IsMember(it.Id()) ? 1 : 0;
    EXPECT_EQ(count, RootTextIterator::kCount);
}

TEST_F(GameInfoTest, ListFieldsNeverSplit) {
    String8 name("Final, game 1\tround 2\r\n");
    EXPECT_TRUE(MakeListFieldSafe(name));
    EXPECT_EQ(name, "Final  game 1 round 2  ");
    EXPECT_FALSE(MakeListFieldSafe(name));
}

}  // namespace

namespace {

// Komi is kept in sixteenths of a point and written with four decimals: every value written
// reads back the same, through the root's KM and through a komi property, while a value
// between two sixteenths still counts as the lower one.
TEST_F(GameInfoTest, KomiWrittenInSixteenthsReadsBackTheSame) {
    for (int sixteenths = -160; sixteenths <= 160; ++sixteenths) {
        Property* written = Property::Create(prop::komi, 0);
        ASSERT_NE(written, nullptr);
        ASSERT_TRUE(written->ReadValue(String8(std::to_string(sixteenths / 16.0).c_str()), 4, 19,
                                       String8::kEncodingUTF8));
        String8 text;
        ASSERT_TRUE(written->WriteValue(text, 4, 19, String8::kEncodingUTF8));
        Property* read = Property::Create(prop::komi, 0);
        ASSERT_TRUE(read->ReadValue(text, 4, 19, String8::kEncodingUTF8));
        String8 again;
        ASSERT_TRUE(read->WriteValue(again, 4, 19, String8::kEncodingUTF8));
        EXPECT_EQ(std::string(again.Text()), std::string(text.Text())) << sixteenths;
        Node* root = MakeGame({{prop::komi, text.Text()}});
        EXPECT_EQ(RootNode::GetInt(root, prop::komi), sixteenths) << text.Text();
        delete written;
        delete read;
    }
    Node* between = MakeGame({{prop::komi, "5.19"}});
    EXPECT_EQ(RootNode::GetInt(between, prop::komi), 83);  // 5.1875 and a little
}

}  // namespace
