// The NGF reader: the first line decides, eleven field lines give the game information, "PM"
// lines the moves; handicap stones are placed; damaged files give no game or what they hold.
#include <string>
#include <vector>

#include "OlderFormatTestUtil.h"
#include "board/PointSet.h"
#include "game/OlderFormats.h"

namespace {

// An NGF text whose field lines are the defaults with field number `field` (0 board size ..
// 10) replaced by line, followed by moves.
std::string NgfText(int field, const char* line, const char* moves = "PMABBREER\nPMACWEEEE\n") {
    const char* fields[11] = {
        "19", "White 2d", "Black 1d",         "server", "0",
        "0",  "6",        "20170316 [09:37]", "5",      "White wins by resignation",
        "3"};
    if (field >= 0) fields[field] = line;
    std::string text = "Rated game\n";
    for (const char* f : fields) text += std::string(f) + "\n";
    return text + moves;
}

}  // namespace

TEST(NgfReader, FieldLinesGiveTheGameInformation) {
    struct Case {
        int field;
        const char* line;
        const char* ident;
        const char* value;
    } cases[] = {
        {6, "6", "KM", "6.5"},
        {6, "0", "KM", "(none)"},
        {6, "7", "KM", "7.5"},
        {6, "-5", "KM", "-5.5"},
        {7, "20040101", "DT", "2004-01-01"},
        {7, "2004-1-1", "DT", "2004-1-1"},  // not the server's form: kept as it is
        {1, "Lee 9d", "PW", "Lee"},
        {1, "Lee 9d", "WR", "9d"},
        {1, "Lee", "PW", "Lee"},
        {1, "Lee", "WR", "(none)"},
        {1, "Lee Chang Ho", "PW", "Lee Chang Ho"},
        {2, "LQC         9DP", "BR", "9p"},
        {2, "ace550      7D*", "BR", "7D*"},
        {2, "kim 3K", "BR", "3k"},
        {2, "\xEC\x9D\xB4 5D", "PB", "\xEC\x9D\xB4"},  // a name in another script keeps its rank
        {2, "\xEC\x9D\xB4 5D", "BR", "5d"},
        {3, "www.cyberoro.com", "SO", "www.cyberoro.com"},
        {4, "3", "HA", "3"},
        {0, "13", "SZ", "13"},
        {9, "Black loses on time", "RE", "W+T"},
        {9, "Black wins by resignation", "RE", "B+R"},
        {9, "White loses on time", "RE", "B+T"},
        {9, "White wins by resignation", "RE", "W+R"},
        {9, "Black wins by 0.5!", "RE", "B+0.5"},
        {9, "White wins by  resign!", "RE", "W+R"},
        {9, "White wins by 12 points", "RE", "W+12"},
        {9, "Jigo", "RE", "Jigo"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<SgfTree> games = ReadSgfText(NgfText(cases[i].field, cases[i].line));
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        EXPECT_EQ(Values(games[0], 0, cases[i].ident), cases[i].value) << "case " << i;
    }
}

TEST(NgfReader, MoveLinesGiveMovesAndPasses) {
    struct Case {
        const char* moves;
        const char* line;
    } cases[] = {
        {"PM01BDE01\n", "B cd"},
        {"PM02WAA02\n", "W pass"},
        {"PMABBREER\r\nPMACWEEEE\r\n", "B qd W dd"},
        {"PMABBREER\n\n\nPMACWEEEE\n", "B qd W dd"},    // empty lines between moves
        {"PMABBREE\nPMABBREERX\nPMACWEEEE\n", "W dd"},  // other lengths are skipped
        {"PMABBREER\nXX\nPMACWEEEE\n", "B qd"},         // the moves end; the rest is dropped
        {"PMABBUEER\n", "B pass"},                      // 'U' is off the board
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<SgfTree> games = ReadSgfText(NgfText(-1, nullptr, cases[i].moves));
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        EXPECT_EQ(MainLine(games[0], 9), cases[i].line) << "case " << i;
    }
    // What follows the moves is dropped with a report; line breaks alone are not reported.
    std::vector<std::string> problems;
    ReadSgfText(NgfText(-1, nullptr, "PMABBREER\nXX\nPMACWEEEE\n"), &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("left unread"), std::string::npos) << problems[0];
    ReadSgfText(NgfText(-1, nullptr, "PMABBREER\r\n\r\n \n"), &problems);
    EXPECT_TRUE(problems.empty());
    // On nine lines a letter beyond the board is a pass too.
    const std::vector<SgfTree> small = ReadSgfText(NgfText(0, "9", "PMABBKKKK\nPMACWJJJJ\n"));
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(MainLine(small[0], 9), "B pass W ii");
}

TEST(NgfReader, HandicapPlacesTheUsualStones) {
    const std::vector<SgfTree> games = ReadSgfText(NgfText(4, "2"));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(Values(games[0], 0, "AB"), "pd|dp");
    struct Case {
        int size;
        int count;
        const char* points;  // col,row pairs as SGF letters
    } cases[] = {
        {19, 3, "pd dp pp"},
        {19, 4, "pd dp pp dd"},
        {19, 5, "pd dp pp dd jj"},
        {19, 6, "pd dp pp dd dj pj"},
        {19, 7, "pd dp pp dd dj pj jj"},
        {19, 9, "pd dp pp dd dj pj jd jp jj"},
        {19, 12, "pd dp pp dd dj pj jd jp jj"},
        {13, 5, "jd dj jj dd gg"},
        {9, 2, "gc cg"},
        {8, 6, "fc cf ff cc"},  // even boards have no middle points
        {7, 5, "ec ce ee cc"},
        {6, 2, ""},
        {19, 1, ""},
        {19, 0, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        int cols[9];
        int rows[9];
        const int n = HandicapPoints(cases[i].size, cases[i].count, cols, rows);
        std::string points;
        for (int k = 0; k < n; ++k) {
            if (k > 0) points += ' ';
            points += char('a' + cols[k] - 1);
            points += char('a' + rows[k] - 1);
        }
        EXPECT_EQ(points, cases[i].points) << "case " << i;
    }
}

TEST(NgfReader, OnlyTheFourKindsOfFirstLineStartAGame) {
    struct Case {
        const char* text;
        size_t games;
    } cases[] = {
        {"Oro2000\n19\n", 1},
        {"Rating game\n19\n", 1},
        {"Free game\n", 1},
        {"Frees\nRated games are fun\n", 1},  // the second line starts one
        {"free game\n19\n", 0},               // case-sensitive
        {"Rated\n", 0},
        {"Oro", 0},
        // Before an SGF game such a line is the SGF file's preamble.
        {"Free game\n(;GM[1];B[aa])", 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<SgfTree> games = ReadSgfText(cases[i].text);
        EXPECT_EQ(games.size(), cases[i].games) << "case " << i;
    }
    const std::vector<SgfTree> preamble = ReadSgfText("Rated game\n19\n(;GM[1];B[aa])");
    ASSERT_EQ(preamble.size(), 1u);
    EXPECT_EQ(MainLine(preamble[0], 9), "B aa");
}

TEST(NgfReader, CutOffAndDamagedFilesAreReadWithoutHarm) {
    const std::string text = NgfText(4, "3");
    for (size_t length = 0; length <= text.size(); ++length) {
        const std::vector<SgfTree> games = ReadSgfText(text.substr(0, length));
        EXPECT_LE(games.size(), 1u) << "length " << length;
    }
    const std::vector<SgfTree> garbage = ReadSgfText(
        "Rated game\n19\n\xFF\xFE\n-3\n\n\n\x01\nPM\nPMPMPMPMP\nPM\xFF\xFF\xFF\xFF\xFF\xFF\xFF\n");
    ASSERT_EQ(garbage.size(), 1u);
    for (int n = 0; n < garbage[0].NumNodes(); ++n) EXPECT_LE(garbage[0].MoveText(n).size(), 2u);
    // Foreign bytes never stay as they are: the texts are UTF-8.
    EXPECT_EQ(Values(garbage[0], 0, "PW"), "\xC3\xBF\xC3\xBE");
}

// A size no board has is refused as SGF's SZ is (1 to 52) with a note naming it; the game is
// read on 19 lines with its moves.
TEST(NgfReader, ABoardSizeOutOfRangeIsRefusedWithANote) {
    struct Case {
        const char* size;
        bool refused;
    } cases[] = {
        {"999999999", true}, {"-5", true}, {"0", true}, {"53", true}, {"none", true}, {"19", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(SizeRefusalDifference(NgfText(0, cases[i].size), cases[i].size, cases[i].refused,
                                        "B qd W dd"),
                  "")
            << "case " << i;
    }
}

TEST(NgfReader, RealFilesGiveTheirGames) {
    std::vector<SgfTree> games;
    std::string path;
    if (!ReadCorpusGames("even.ngf", games, path)) GTEST_SKIP() << "corpus file missing: " << path;
    ASSERT_EQ(games.size(), 1u);
    const SgfTree& g = games[0];
    EXPECT_EQ(RootDifference(g, {{"SZ", "19"},
                                 {"KM", "7.5"},
                                 {"PW", "LQC"},
                                 {"WR", "9p"},
                                 {"PB", "CYY"},
                                 {"BR", "9p"},
                                 {"DT", "2017-03-16"},
                                 {"RE", "B+0.5"}}),
              "");
    EXPECT_EQ(MainLine(g, 4), "B qd W dd B pq W dp");

    std::vector<SgfTree> handicap;
    ASSERT_TRUE(ReadCorpusGames("handicap2.ngf", handicap, path));
    ASSERT_EQ(handicap.size(), 1u);
    EXPECT_EQ(RootDifference(handicap[0],
                             {{"HA", "2"}, {"AB", "pd|dp"}, {"KM", "(none)"}, {"RE", "W+R"}}),
              "");
    EXPECT_EQ(MainLine(handicap[0], 2), "W pq B dd");

    // A variant whose first line is not one of the four kinds is not read.
    std::vector<SgfTree> other;
    ASSERT_TRUE(ReadCorpusGames("gb2312.ngf", other, path));
    EXPECT_TRUE(other.empty());
}

TEST(NgfReader, GamesBecomeTreesAndComeBackFromSgf) {
    EXPECT_EQ(TreeRoundTrip(NgfText(4, "4")), "");
    const std::string path = std::string(FOLIANS_CORPUS_DIR) + "/older-formats/even.ngf";
    const std::string bytes = ReadFileBytes(path);
    if (bytes.empty()) GTEST_SKIP() << "corpus file missing: " << path;
    EXPECT_EQ(TreeRoundTrip(bytes), "");
}

TEST(NgfReader, GameTreesHoldKomiHandicapStonesAndRanks) {
    EnsureGameEnvironment();
    const std::string text = NgfText(4, "3");
    GameFile file(text.c_str());
    std::vector<Node*> roots;
    bool oldMarkup = false;
    ASSERT_TRUE(file.ReadGames(roots, oldMarkup));
    ASSERT_EQ(roots.size(), 1u);
    const Node* root = roots[0];
    EXPECT_EQ(RootNode::GetInt(root, prop::komi), 6 * 16 + 8);
    EXPECT_EQ(RootNode::GetInt(root, prop::handicap), 3);
    PointSet stones;
    ASSERT_TRUE(Node::GetPointSet(root, prop::addBlack, stones));
    EXPECT_EQ(stones.Count(), 3);
    String8 rank;
    ASSERT_TRUE(RootNode::GetText(root, prop::rankBlack, rank, false));
    EXPECT_STREQ(rank.Text(), "1d");
    int move = 0;
    Node::GetMove(move, Node::FirstChild(root));
    EXPECT_EQ(move, (17 + 20 * 3) | 1 << 10);  // black at column 17, row 4: "qd"
    for (Node* r : roots) Node::DeleteTree(r);
}
