// The level ladder: columns and defaults, entries, results, game settings and texts as tables;
// a random walk of results checked against the level bounds and the stored option; damaged
// ladder texts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TabsTestEnv.h"
#include "board/PointCode.h"
#include "foundation/Options.h"
#include "tabs/LevelLadder.h"

namespace {

class LevelLadderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureTabsEnvironment();
        Options::SetText(kOptPlayers, "");
    }
    void TearDown() override {
        Options::SetText(kOptPlayers, "");
        Options::SetText(kOptPlayer, "");
    }
    // A ladder loaded from text through the option.
    static LevelLadder FromText(const char* text) {
        Options::SetText(kOptPlayers, text);
        LevelLadder ladder;
        ladder.Load();
        return ladder;
    }
    static std::string Stored() { return Options::GetText(kOptPlayers).Text(); }
};

TEST_F(LevelLadderTest, ColumnsAndDefaultsBySize) {
    struct Case { int size, column, value; };
    const Case cases[] = {{2, 1, 66},  {8, 1, 66},  {9, 1, 66},  {10, 1, 66}, {11, 2, 86},
                          {12, 2, 86}, {13, 3, 106}, {14, 3, 106}, {15, 4, 106}, {16, 4, 106},
                          {17, 5, 106}, {18, 5, 106}, {19, 6, 106}, {25, 6, 106}};
    for (const Case& c : cases) {
        EXPECT_EQ(LadderColumnOfBoardSize(c.size), c.column) << c.size;
        EXPECT_EQ(DefaultLevelValue(c.size), c.value) << c.size;
    }
}

TEST_F(LevelLadderTest, EmptyLadderHasNoEntriesAndDefaultValues) {
    LevelLadder ladder = FromText("");
    EXPECT_EQ(ladder.EntryCount(), 0);
    EXPECT_EQ(ladder.FindPlayer("Human"), -1);
    EXPECT_EQ(ladder.FindPlayer(""), -1);
    EXPECT_EQ(ladder.Value(0, 9), 66);
    EXPECT_EQ(ladder.Value(0, 11), 86);
    EXPECT_EQ(ladder.Value(0, 19), 106);
    // Writing to an entry that does not exist changes nothing.
    ladder.SetLevel(0, 9, 5, 0);
    ladder.RecordResult(3, 9, true);
    EXPECT_EQ(Stored(), "");
}

TEST_F(LevelLadderTest, AddPlayerAndColumnsAppendedOnDemand) {
    LevelLadder ladder = FromText("");
    ladder.AddPlayer("Human");
    EXPECT_EQ(Stored(), "Human|66|66|66");
    EXPECT_EQ(ladder.EntryCount(), 1);
    EXPECT_EQ(ladder.Value(0, 11), 66);  // the entry's own field, not the default 86
    EXPECT_EQ(ladder.Value(0, 13), 66);
    ladder.SetLevel(0, 19, 7, 6);
    EXPECT_EQ(Stored(), "Human|66|66|66|106|106|76");
    // Levels are clamped to 1..32.
    ladder.SetLevel(0, 9, 0, 3);
    ladder.SetLevel(0, 11, 40, -1);
    EXPECT_EQ(Stored(), "Human|13|319|66|106|106|76");
}

TEST_F(LevelLadderTest, NamesAreCutCleanedAndRefused) {
    LevelLadder ladder = FromText("");
    ladder.AddPlayer("   ");
    ladder.AddPlayer("kirVANO 2");
    EXPECT_EQ(ladder.EntryCount(), 0);
    ladder.AddPlayer("Ann|3d");
    ladder.AddPlayer("Bob\tSmith");  // a TAB would split the ladder into two entries
    EXPECT_EQ(Stored(), "Ann|66|66|66\tBob Smith|66|66|66");
    EXPECT_EQ(ladder.EntryCount(), 2);
    EXPECT_EQ(ladder.FindPlayer("ANN|whatever"), 0);
    EXPECT_EQ(ladder.FindPlayer("bob smith"), 1);
    EXPECT_EQ(ladder.FindPlayer("Bo"), -1);

    ladder.SetPlayerName(1, "Carl\tD|x");
    String8 name;
    ladder.PlayerName(1, name);
    EXPECT_STREQ(name, "Carl D");
    ladder.RemovePlayer("ann");
    EXPECT_EQ(Stored(), "Carl D|66|66|66");
    ladder.RemovePlayer("nobody");
    EXPECT_EQ(Stored(), "Carl D|66|66|66");

    Options::SetText(kOptPlayer, "Dora");
    ladder.EnsurePlayer(0);
    ladder.EnsurePlayer(0);
    ladder.EnsurePlayer(7);
    EXPECT_EQ(Stored(), "Carl D|66|66|66\tDora|66|66|66");
}

TEST_F(LevelLadderTest, ResultsMoveLevelAndGrade) {
    // value before, won -> level and grade proposed
    struct Case { int value; bool won; int level, grade; };
    const Case cases[] = {
        {66, true, 10, 6},  {66, false, 5, 5},                      // default: level 6 grade 6
        {55, true, 8, 5},   {44, true, 6, 4},   {33, true, 5, 3},   // provisional wins
        {55, false, 4, 4},  {44, false, 3, 3},  {33, false, 2, 2},  // provisional losses
        {122, true, 13, 1}, {112, true, 12, 2}, {32, true, 4, 2},   // grade 2 win
        {97, true, 10, 1},  {100, true, 10, 1}, {101, true, 10, 2}, // grades -3..1 win
        {98, true, 10, 1},
        {97, false, 9, 0},  {98, false, 9, 0},                      // grades -3, -2 loss
        {99, false, 10, -2}, {100, false, 10, -1}, {101, false, 10, -1}, {102, false, 10, -1},
    };
    for (const Case& c : cases) {
        const std::string text = "P|" + std::to_string(c.value);
        LevelLadder ladder = FromText(text.c_str());
        int level = 0;
        int grade = 0;
        ladder.ProposedLevel(0, 9, c.won, level, grade);
        EXPECT_EQ(level, c.level) << c.value << (c.won ? " win" : " loss");
        EXPECT_EQ(grade, c.grade) << c.value << (c.won ? " win" : " loss");
        ladder.RecordResult(0, 9, c.won);
        EXPECT_EQ(ladder.Value(0, 9), 10 * c.level + c.grade) << c.value;
        EXPECT_EQ(Stored(), "P|" + std::to_string(10 * c.level + c.grade));
    }
}

TEST_F(LevelLadderTest, GameSettingsTable) {
    struct Row { int handicap; double komi; bool black; };
    // Levels 2..32 on 9, 11 and 13.
    const Row rows[31] = {
        {8, 0.5, false}, {7, 0.5, false}, {6, 0.5, false}, {5, 0.5, false}, {4, 0.5, false},
        {3, 0.5, false}, {2, 0.5, false}, {2, 2.5, false}, {2, 4.5, false}, {0, 0.5, false},
        {0, 2.5, false}, {0, 4.5, false}, {0, 6.5, false}, {0, 6.5, true},  {0, 4.5, true},
        {0, 2.5, true},  {0, 0.5, true},  {2, 4.5, true},  {2, 2.5, true},  {2, 0.5, true},
        {3, 4.5, true},  {3, 2.5, true},  {3, 0.5, true},  {4, 4.5, true},  {4, 2.5, true},
        {4, 0.5, true},  {5, 0.5, true},  {6, 0.5, true},  {7, 0.5, true},  {8, 0.5, true},
        {9, 0.5, true}};
    for (int size : {9, 11, 13}) {
        for (int level = 1; level <= 33; ++level) {
            const std::string text = "P|" + std::to_string(10 * level) + "|" +
                                     std::to_string(10 * level) + "|" + std::to_string(10 * level);
            LevelLadder ladder(String8(text.c_str()));
            int handicap = -1;
            double komi = -1;
            bool black = true;
            ladder.GameSettings(0, size, handicap, komi, black);
            const Row expected = level >= 2 && level <= 32 ? rows[level - 2] : Row{9, 0.5, false};
            EXPECT_EQ(handicap, expected.handicap) << size << " level " << level;
            EXPECT_DOUBLE_EQ(komi, expected.komi) << size << " level " << level;
            EXPECT_EQ(black, expected.black) << size << " level " << level;
        }
    }
    // Other sizes: even game, komi 6.5, the engine takes white.
    for (int size : {7, 10, 15, 19}) {
        LevelLadder ladder(String8("P|10|10|10|10|10|10"));
        int handicap = -1;
        double komi = -1;
        bool black = true;
        ladder.GameSettings(0, size, handicap, komi, black);
        EXPECT_EQ(handicap, 0) << size;
        EXPECT_DOUBLE_EQ(komi, 6.5) << size;
        EXPECT_FALSE(black) << size;
    }
}

TEST_F(LevelLadderTest, SizeLocksAndSuggestedSize) {
    struct Case { const char* text; bool locked11, locked13; int suggested; };
    const Case cases[] = {
        {"P", true, true, 9},                // defaults 66, 86, 106
        {"P|86|106|66", true, true, 9},
        {"P|87|106|66", false, true, 11},    // 13 stays locked at 11x11 value 106
        {"P|87|107|66", false, false, 13},
        {"P|120|100|66", false, true, 11},
    };
    for (const Case& c : cases) {
        LevelLadder ladder(c.text);
        EXPECT_FALSE(ladder.IsSizeLocked(0, 9)) << c.text;
        EXPECT_FALSE(ladder.IsSizeLocked(0, 5)) << c.text;
        EXPECT_EQ(ladder.IsSizeLocked(0, 11), c.locked11) << c.text;
        EXPECT_EQ(ladder.IsSizeLocked(0, 13), c.locked13) << c.text;
        EXPECT_TRUE(ladder.IsSizeLocked(0, 10)) << c.text;
        EXPECT_TRUE(ladder.IsSizeLocked(0, 19)) << c.text;
        EXPECT_EQ(ladder.SuggestedBoardSize(0), c.suggested) << c.text;
    }
}

TEST_F(LevelLadderTest, LevelAndGradeTexts) {
    struct Case { int value; const char* levelText; const char* gradeText; };
    const Case cases[] = {
        {97, "10-", "10"},     {98, "10-", "10 - -"}, {99, "10", "10 -"},  {100, "10", "10"},
        {101, "10", "10 +"},   {102, "10+", "10 + +"}, {103, "10", "10 + +"}, {66, "6", "6 + +"},
    };
    for (const Case& c : cases) {
        const std::string text = "P|" + std::to_string(c.value);
        LevelLadder ladder(String8(text.c_str()));
        String8 out;
        ladder.LevelText(0, 9, out);
        EXPECT_STREQ(out, c.levelText) << c.value;
        GradeText(c.value, out);
        EXPECT_STREQ(out, c.gradeText) << c.value;
    }
    struct Parse { const char* text; int value; };
    const Parse parses[] = {{"12", 12}, {"  12++", 14}, {"12--+", 11}, {"-3+", -2},
                            {"7 +", 7}, {"x", 0},       {"", 0}};
    for (const Parse& p : parses) EXPECT_EQ(ParseGradeSuffix(p.text), p.value) << p.text;
}

TEST_F(LevelLadderTest, CodedMoveTexts) {
    String8 out;
    CodedMoveText((1 << 10) | MakePoint(3, 3), out, true, 9, 9);
    EXPECT_STREQ(out, "B.C7");
    CodedMoveText(0x800 | MakePoint(1, 1), out, true, 19, 9);
    EXPECT_STREQ(out, "W.A19");
    CodedMoveText(MakePoint(1, 1), out, false, 19, 9);
    EXPECT_STREQ(out, "A19");
    // The special moves are translated texts, never a coordinate.
    for (int point : {PassPoint, PassPoint2, NullPoint, ResignPoint}) {
        CodedMoveText(point, out, true, 19, 9);
        EXPECT_FALSE(out.StartsWith("B.", true)) << point;
    }
}

TEST_F(LevelLadderTest, RandomResultsKeepLevelsInRangeAndReadBack) {
    std::mt19937 random(42);
    LevelLadder ladder = FromText("Ann|66|66|66\tHuman|66");
    const int sizes[] = {9, 11, 13, 19};
    for (int i = 0; i < 500; ++i) {
        const int size = sizes[random() % 4];
        const bool won = random() % 2 == 0;
        ladder.RecordResult(1, size, won);
        int grade = 0;
        const int level = ladder.Level(1, size, grade);
        ASSERT_GE(level, 1) << i;
        ASSERT_LE(level, 32) << i;
        ASSERT_GE(grade, -3) << i;
        ASSERT_LE(grade, 6) << i;
        LevelLadder reread;
        reread.Load();
        ASSERT_STREQ(reread.Text(), ladder.Text()) << i;
        ASSERT_EQ(reread.Value(1, size), ladder.Value(1, size)) << i;
        ASSERT_EQ(reread.EntryCount(), 2) << i;
    }
    String8 name;
    ladder.PlayerName(0, name);
    EXPECT_STREQ(name, "Ann");
    EXPECT_EQ(ladder.Value(0, 9), 66);  // the other entry is untouched
}

TEST_F(LevelLadderTest, DamagedTextsReadAndRecover) {
    const char* texts[] = {"|",
                           "a|x|99999",
                           "a||||",
                           "a|1|2|3|4|5|6|7|8|9|10|11",
                           "\t\t",
                           "a|-99999|-5",
                           "a|99999999999999|-99999999999999",
                           "a|7x|  12"};
    for (const char* text : texts) {
        for (bool won : {true, false}) {
            LevelLadder ladder = FromText(text);
            const int entries = ladder.EntryCount();
            for (int size : {9, 11, 13, 19}) {
                int grade = 0;
                (void)ladder.Level(0, size, grade);
                EXPECT_GE(grade, -3) << text;
                EXPECT_LE(grade, 6) << text;
                String8 out;
                ladder.LevelText(0, size, out);
                int handicap = 0;
                double komi = 0;
                bool black = false;
                ladder.GameSettings(0, size, handicap, komi, black);
                EXPECT_GE(handicap, 0) << text;
                EXPECT_LE(handicap, 9) << text;
                ladder.RecordResult(0, size, won);
                const int level = ladder.Level(0, size, grade);
                EXPECT_GE(level, 1) << text << " size " << size;
                EXPECT_LE(level, 32) << text << " size " << size;
            }
            EXPECT_EQ(ladder.EntryCount(), entries) << text;
        }
    }
    // Fields past the sixth column survive a result.
    LevelLadder ladder = FromText("a|1|2|3|4|5|6|7|8|9|10|11");
    ladder.RecordResult(0, 19, true);
    EXPECT_EQ(Stored(), "a|1|2|3|4|5|46|7|8|9|10|11");  // level 0 grade 6 won: level 4
}

// Random texts of ladder characters (as a damaged settings file could hold): every query
// answers within its bounds, and a result keeps the entries and leaves a level in 1..32.
TEST_F(LevelLadderTest, RandomDamagedTextsKeepTheirBounds) {
    std::mt19937 random(7);
    const char alphabet[] = "0123456789||||\t\t- x+";
    const int sizes[] = {2, 9, 11, 13, 19, 25};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
        LevelLadder ladder = FromText(text.c_str());
        const int entries = ladder.EntryCount();
        for (int index = -1; index <= entries; ++index) {
            for (int size : sizes) {
                int grade = 0;
                (void)ladder.Level(index, size, grade);
                ASSERT_GE(grade, -3) << text;
                ASSERT_LE(grade, 6) << text;
                int handicap = -1;
                double komi = -1;
                bool black = false;
                ladder.GameSettings(index, size, handicap, komi, black);
                ASSERT_TRUE(handicap >= 0 && handicap <= 9 && komi >= 0.5 && komi <= 6.5) << text;
                String8 out;
                ladder.LevelText(index, size, out);
                (void)ladder.IsSizeLocked(index, size);
            }
            const int suggested = ladder.SuggestedBoardSize(index);
            ASSERT_TRUE(suggested == 9 || suggested == 11 || suggested == 13) << text;
        }
        if (entries == 0) continue;
        const int index = int(random() % unsigned(entries));
        const int size = sizes[random() % 6];
        String8 name;
        ladder.PlayerName(index, name);
        ladder.RecordResult(index, size, random() % 2 == 0);
        String8 after;
        ladder.PlayerName(index, after);
        ASSERT_STREQ(after, name) << text;
        int grade = 0;
        const int level = ladder.Level(index, size, grade);
        ASSERT_GE(level, 1) << text;
        ASSERT_LE(level, 32) << text;
        ASSERT_EQ(ladder.EntryCount(), entries) << text;
        LevelLadder reread;
        reread.Load();
        ASSERT_STREQ(reread.Text(), ladder.Text()) << text;
    }
}

}  // namespace
