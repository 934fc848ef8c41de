// The UGF reader: header keys into game information, moves of the data section with rows
// counted from the bottom, the header's encoding, other sections, and damaged files.
#include <string>
#include <vector>

#include "OlderFormatTestUtil.h"

namespace {

const char* const kSmallGame =
    "[Header]\r\nTitle=Game\r\nSize=9\r\nHdcp=2,0.5\r\nWinner=B,C\r\n"
    "PlayerB=Anna,3d,x,Team\r\n[Data]\r\nAA,B1,1,0\r\nCG,W1,2,0\r\n";

}  // namespace

TEST(UgfReader, HeaderKeysGiveTheGameInformation) {
    const std::vector<SgfTree> games = ReadSgfText(kSmallGame);
    ASSERT_EQ(games.size(), 1u);
    const SgfTree& g = games[0];
    EXPECT_EQ(RootDifference(g, {{"GN", "Game"},
                                 {"SZ", "9"},
                                 {"HA", "2"},
                                 {"KM", "0.5"},  // 8 sixteenths
                                 {"RE", "B+R"},
                                 {"PB", "Anna"},
                                 {"BR", "3d"},
                                 {"BT", "Team"}}),
              "");
    // On nine lines 'A' is the bottom row (9 from the top) and 'G' the third from the top.
    EXPECT_EQ(MainLine(g, 5), "B ai W cc");
}

TEST(UgfReader, EachKeyTakesItsFields) {
    struct Case {
        const char* line;
        const char* ident;
        const char* value;  // "(none)" when nothing is set
    } cases[] = {
        {"Size=25", "SZ", "19"},
        {"Size=1", "SZ", "2"},
        {"Size=13,13", "SZ", "13"},
        {"Hdcp=0,-5.50", "KM", "-5.5"},
        {"Hdcp=0,-5.50", "HA", "(none)"},
        {"Hdcp=3,0", "HA", "3"},
        {"Hdcp=3,0", "KM", "(none)"},
        {"Hdcp=0,6.53", "KM", "6.5"},  // sixteenths, truncated
        {"Winner=W,C", "RE", "W+R"},
        {"Winner=B,7.50", "RE", "B+7.5"},
        {"Winner=W,12", "RE", "W+12"},
        {"Winner=D,0", "RE", "(none)"},
        {"Date=2019/03/08,22:09:00,2019/03/09,07:16:59", "DT", "2019-03-08"},
        {"Date=2020/6/3", "DT", "2020-06-03"},
        {"Date=summer", "DT", "summer"},
        {"PlayerW=Bob,2k", "PW", "Bob"},
        {"PlayerW=Bob,2k", "WR", "2k"},
        {"PlayerW=Bob,2k", "WT", "(none)"},
        {"PlayerW=Bob,2k,,Club,more,fields", "WT", "Club"},
        {"Title=2019,PANDA-NET,", "GN", "2019,PANDA-NET,"},
        {"Place=Tokyo", "PC", "Tokyo"},
        {"Rule=JPN", "RU", "JPN"},
        {"Comment=nice game", "GC", "nice game"},
        {"Writer=EGG 9", "AP", "EGG 9"},
        {"Copyright=someone", "CP", "someone"},
        {"tItLe=lower", "GN", "lower"},  // keys in any case
        {"=Title", "GN", "(none)"},      // no key
        {"Unknown=1", "GN", "(none)"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string text = std::string("[Header]\n") + cases[i].line + "\n";
        const std::vector<SgfTree> games = ReadSgfText(text);
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        EXPECT_EQ(Values(games[0], 0, cases[i].ident), cases[i].value) << "case " << i;
    }
}

TEST(UgfReader, DataLinesAreMovesCountedFromTheBottom) {
    struct Case {
        const char* data;
        const char* moves;
    } cases[] = {
        {"AA,B1,1,0", "B as"},
        {"AA,W2,2,0", "W as"},
        {"SS,B1\nQP,W1", "B sa W qd"},
        {"AA,x", "B as"},                         // anything but 'W' is black
        {"TA,B1\naa,B1\nA,B1\n\nAA,W1", "W as"},  // off the letters, lower case, short
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string text = std::string("[Header]\nSize=19\n[Data]\n") + cases[i].data;
        const std::vector<SgfTree> games = ReadSgfText(text);
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        EXPECT_EQ(MainLine(games[0], 9), cases[i].moves) << "case " << i;
    }
    // On a small board a letter beyond its lines would be a point off the board: left out.
    const std::vector<SgfTree> small = ReadSgfText("[Header]\nSize=9\n[Data]\nJA,B\nAJ,B\nII,W\n");
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(MainLine(small[0], 9), "W ia");
}

TEST(UgfReader, SectionsBetweenAndAfterAreSkippedAndGamesFollowEachOther) {
    const std::string text =
        "junk before\n[Header]\nTitle=One\n[Figure]\nAA,B1\n[data]\nBB,B1\n[ReviewNode]\nCC,W\n"
        "[Header]\nTitle=Two\n[Data]\nDD,W1\n";
    const std::vector<SgfTree> games = ReadSgfText(text);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(Values(games[0], 0, "GN"), "One");
    EXPECT_EQ(MainLine(games[0], 9), "B br");
    EXPECT_EQ(Values(games[1], 0, "GN"), "Two");
    EXPECT_EQ(MainLine(games[1], 9), "W dp");
    // A UGF game after an SGF game is a game of its own.
    const std::vector<SgfTree> mixed = ReadSgfText("(;GM[1]GN[S];B[aa])\n[Header]\nTitle=U\n");
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(Values(mixed[0], 0, "GN"), "S");
    EXPECT_EQ(Values(mixed[1], 0, "GN"), "U");
}

TEST(UgfReader, HeaderValuesAreConvertedFromTheFileEncoding) {
    // "日本" in Shift-JIS; the key Lang=SJIS applies to the values after it.
    const std::string text =
        "[Header]\nPlayerB=\x93\xFA\x96\x7B,1d\nLang=SJIS\nPlayerW=\x93\xFA\x96\x7B,2d\n"
        "Lang=JPN\nTitle=\x93\xFA\x96\x7B\n";
    const std::vector<SgfTree> games = ReadSgfText(text);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(Values(games[0], 0, "PW"), "\xE6\x97\xA5\xE6\x9C\xAC");
    // Before the key the values are in the default encoding, and what does not fit it is
    // still turned into UTF-8 (as ISO Latin-1), never kept as foreign bytes.
    EXPECT_EQ(Values(games[0], 0, "PB"), "\xC2\x93\xC3\xBA\xC2\x96{");
    // Mac Japanese, which the platform does not convert, is read as Shift-JIS.
    EXPECT_EQ(Values(games[0], 0, "GN"), "\xE6\x97\xA5\xE6\x9C\xAC");
}

TEST(UgfReader, DamagedInputGivesNoGameOrWhatCanBeRead) {
    struct Case {
        const char* text;
        size_t games;
        int nodes;
    } cases[] = {
        {"[Header", 0, 0},
        {"[Head]\nSize=9\n", 0, 0},
        {"[Header]", 1, 1},
        {"[Header]\n[Data]", 1, 1},
        {"[Header]\n[Data]\nAA", 1, 2},
        {"[\n[]\n[Header\n]", 0, 0},
        {"[Header]\nSize=\nHdcp=,\nWinner=\nPlayerB=\n", 1, 1},
        {"[Header]\n\x01\x02\xFF=\xFF\n[Data]\n,,,,\n\xFF\xFF,B\n", 1, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<SgfTree> games = ReadSgfText(cases[i].text);
        ASSERT_EQ(games.size(), cases[i].games) << "case " << i;
        if (!games.empty()) {
            EXPECT_EQ(games[0].NumNodes(), cases[i].nodes) << "case " << i;
        }
    }
}

// A size no board has is refused as SGF's SZ is (1 to 52): one note names it and the game is
// read on 19 lines with its moves (Size=0 once gave a board of 2 lines and dropped every move).
TEST(UgfReader, ABoardSizeOutOfRangeIsRefusedWithANote) {
    struct Case {
        const char* size;
        bool refused;
    } cases[] = {
        {"0", true}, {"-5", true},  {"99999999999", true}, {"53", true},
        {"", true},  {"52", false},  // a board size, read on the 19 lines of this format
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string text =
            std::string("[Header]\nSize=") + cases[i].size + "\n[Data]\nAA,B1\nSS,W2\n";
        EXPECT_EQ(SizeRefusalDifference(text, cases[i].size, cases[i].refused, "B as W sa"), "")
            << "case " << i;
    }
}

TEST(UgfReader, RealFilesGiveTheirGames) {
    std::vector<SgfTree> games;
    std::string path;
    if (!ReadCorpusGames("amateur.ugf", games, path))
        GTEST_SKIP() << "corpus file missing: " << path;
    ASSERT_EQ(games.size(), 1u);
    const SgfTree& g = games[0];
    EXPECT_EQ(RootDifference(g, {{"SZ", "19"},
                                 {"KM", "-5.5"},
                                 {"PW", "YINNI"},
                                 {"WR", "8d"},
                                 {"PB", "kaziwami"},
                                 {"BR", "7d"},
                                 {"DT", "2019-03-08"},
                                 {"RE", "B+7.5"}}),
              "");
    EXPECT_EQ(MainLine(g, 4), "B qd W dd B pq W dq");

    std::vector<SgfTree> review;
    ASSERT_TRUE(ReadCorpusGames("review.ugi", review, path));
    ASSERT_EQ(review.size(), 1u);
    EXPECT_EQ(MainLine(review[0], 4), "B qd W dc B pq W dp");
    EXPECT_EQ(Values(review[0], 0, "GN"), "2020,PANDA-NET Review,apetresc-ken03110(B) IGS");
    EXPECT_EQ(Values(review[0], 0, "WR"), "2k?");
    EXPECT_EQ(Values(review[0], 0, "KM"), "6.5");
    EXPECT_GT(review[0].NumNodes(), 200);
}

TEST(UgfReader, GamesBecomeTreesAndComeBackFromSgf) {
    EXPECT_EQ(TreeRoundTrip(kSmallGame), "");
    const std::string path = std::string(FOLIANS_CORPUS_DIR) + "/older-formats/amateur.ugf";
    const std::string bytes = ReadFileBytes(path);
    if (bytes.empty()) GTEST_SKIP() << "corpus file missing: " << path;
    EXPECT_EQ(TreeRoundTrip(bytes), "");
}

TEST(UgfReader, EveryCutOffFileIsReadWithoutHarm) {
    const std::string path = std::string(FOLIANS_CORPUS_DIR) + "/older-formats/amateur.ugf";
    std::string bytes = ReadFileBytes(path);
    if (bytes.empty()) bytes = kSmallGame;
    for (size_t length = 0; length <= bytes.size(); length += 7) {
        const std::vector<SgfTree> games = ReadSgfText(bytes.substr(0, length));
        EXPECT_LE(games.size(), 1u) << "length " << length;
    }
}

TEST(UgfReader, TextBeforeTheFirstGameIsKept) {
    EnsureGameEnvironment();
    const char* text = "notes [x]\n[Header]\nTitle=One\n";
    GameFile file(text);
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    String8 before;
    ASSERT_TRUE(file.ReadGames(games, oldMarkup, &before));
    EXPECT_STREQ(before.Text(), "notes [x]\n");
    EXPECT_EQ(Values(games[0], 0, "GN"), "One");
}
