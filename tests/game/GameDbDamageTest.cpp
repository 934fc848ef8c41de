// Damaged database files: each gives a clear error naming the file and the fault, or the games
// that can be read, never a crash; a moves record that fails leaves its root as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameDbTestSupport.h"
#include "GameTestEnv.h"
#include "foundation/FileStream.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

// Damage is done to the database of kThreeGames, as the writer writes it.
class GameDbDamageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        std::vector<Node*> games = RootsFromSgf(kThreeGames);
        GameDb db;
        ASSERT_TRUE(db.WriteDatabase(String8(index.c_str()), games));
        DeleteRoots(games);
        goodIndex = ReadWholeFile(index);
        goodMoves = ReadWholeFile(moves);
    }

    ScratchFolder folder;
    std::string index = folder.Path("games.index.kvd");
    std::string moves = folder.Path("games.moves.kvd");
    std::string goodIndex;
    std::string goodMoves;
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

bool Mentions(const std::vector<std::string>& problems, int stringId) {
    const std::string text = Str(Translate(stringId));
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(GameDbDamageTest, DamagedIndexFilesGiveAClearErrorOrTheReadableGames) {
    const size_t recordsAt = goodIndex.find("</strings>\n") + 11;
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        size_t games;              // games read
        int message;               // a problem that must be reported; 0 for none
        const char* blackOfFirst;  // PB of the first game read, when there is one
    };
    const Case cases[] = {
        {"cut in a block", [](const std::string& s) { return s.substr(0, s.find("Kato")); }, 0,
         kStrGameDbStringsNotClosed, ""},
        {"cut in a record", [&](const std::string& s) { return s.substr(0, recordsAt + 58); }, 2,
         kStrGameDbRecordCut, "Cho Chikun"},
        {"count huge",
         [](const std::string& s) { return Replaced(s, "<PB>\n3\n", "<PB>\n99999999999999\n"); }, 3,
         kStrGameDbCountDamaged, "Cho Chikun"},
        {"count beyond the bytes left",
         [](const std::string& s) { return Replaced(s, "<PB>\n3\n", "<PB>\n2000\n"); }, 3,
         kStrGameDbCountDamaged, "Cho Chikun"},
        {"count negative",
         [](const std::string& s) { return Replaced(s, "<PB>\n3\n", "<PB>\n-3\n"); }, 3,
         kStrGameDbFieldPastTable, ""},
        {"count 0", [](const std::string& s) { return Replaced(s, "<PB>\n3\n", "<PB>\n0\n"); }, 3,
         kStrGameDbCountDamaged, ""},
        {"count not numeric",
         [](const std::string& s) { return Replaced(s, "<PB>\n3\n", "<PB>\nthree\n"); }, 3,
         kStrGameDbCountDamaged, ""},
        {"long TAB line",
         [](const std::string& s) { return Replaced(s, "\n\t20\n", "\n\t2003-09-20 and more\n"); },
         3, kStrGameDbContinuationLong, "Cho Chikun"},
        {"field past its table",
         [&](const std::string& s) {
             std::string out = s;
             out[recordsAt + 4] = 9;  // game 1 PB: position 9 of a table of 4 entries
             return out;
         },
         3, kStrGameDbFieldPastTable, ""},
        {"unknown and out-of-range tags skipped",
         [](const std::string& s) {
             return Replaced(s, "</strings>\n",
                             "<ZZ>\n2\nx\ny\n</ZZ>\n<AB>\n1\ndd\n</AB>\n</strings>\n");
         },
         3, 0, "Cho Chikun"},
        {"nothing at all", [](const std::string&) { return std::string(); }, 0,
         kStrGameDbStringsNotClosed, ""},
        {"binary garbage",
         [](const std::string&) { return std::string("\0<\n\xff\t\n<PB\n\t\t\t\n", 14); }, 0,
         kStrGameDbStringsNotClosed, ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWholeFile(index, c.damage(goodIndex))) << c.what;
        std::vector<std::string> problems;
        std::vector<Node*> games = ReadIndexFile(index, &problems);
        EXPECT_EQ(games.size(), c.games) << c.what;
        if (c.message != 0) {
            EXPECT_TRUE(Mentions(problems, c.message)) << c.what;
            ASSERT_FALSE(problems.empty()) << c.what;
            EXPECT_NE(problems[0].find("games.index.kvd"), std::string::npos)
                << c.what << ": the file is named: " << problems[0];
        } else {
            EXPECT_TRUE(problems.empty()) << c.what << ": " << problems[0];
        }
        if (!games.empty()) {
            String8 black;
            (void)Node::GetText(games[0], prop::playerBlack, black);
            EXPECT_EQ(Str(black), c.blackOfFirst) << c.what;
        }
        DeleteRoots(games);
    }
}

TEST_F(GameDbDamageTest, ALongTabLineNeverWritesBeforeItsEntry) {
    ASSERT_TRUE(
        WriteWholeFile(index, Replaced(goodIndex, "\n\t20\n", "\n\t2003-09-20 and more\n")));
    std::vector<Node*> games = ReadIndexFile(index);
    ASSERT_EQ(games.size(), 3u);
    String8 date;
    (void)Node::GetText(games[1], prop::date, date);
    EXPECT_EQ(Str(date), "2003-09-20 and more") << "the line's text is the entry";
    DeleteRoots(games);
}

TEST_F(GameDbDamageTest, AnOffsetBeyondWhatARootHoldsIsRefusedNotCut) {
    // 65,600 records each 2,047 bytes after the one before: game k has FO k * 2,047, which
    // passes 2^27 - 1 = 134,217,727 from game 65,569 on (65,568 * 2,047 = 134,217,696 fits).
    std::string bytes = goodIndex.substr(0, goodIndex.find("</strings>\n") + 11);
    const int count = 65600;
    unsigned char record[24] = {};
    record[17] = 0xff;  // w2 bits 8..18: the delta 2047 = 0x7ff
    record[18] = 0x07;
    for (int i = 0; i < count; ++i) bytes.append(reinterpret_cast<const char*>(record), 24);
    ASSERT_TRUE(WriteWholeFile(index, bytes));
    std::vector<std::string> problems;
    std::vector<Node*> games = ReadIndexFile(index, &problems);
    ASSERT_EQ(games.size(), size_t(count)) << "every game is kept";
    EXPECT_EQ(RootNode::GetInt(games[65567], prop::fileOffset), 65568 * 2047);
    EXPECT_EQ(RootNode::GetInt(games[65568], prop::fileOffset), 0) << "no moves, not another's";
    EXPECT_EQ(RootNode::GetInt(games[count - 1], prop::fileOffset), 0);
    EXPECT_TRUE(Mentions(problems, kStrGameDbOffsetTooLarge));
    ASSERT_EQ(problems.size(), 1u) << "one report for the whole run";
    EXPECT_NE(problems[0].find("game 65569"), std::string::npos) << problems[0];
    DeleteRoots(games);
}

// A root with a move line of its own, read over by a damaged record.
TEST_F(GameDbDamageTest, AFailedMovesRecordLeavesTheRootAsItWas) {
    struct Case {
        const char* what;
        std::string record;  // the moves file after byte 0
        int message;
    };
    const Case cases[] = {
        {"cut short", goodMoves.substr(7, 5), kStrGameDbMovesCut},  // game 2: 3 of 8 bytes
        {"no count", std::string(1, '\0'), kStrGameDbMovesCut},
        {"N = 65535", std::string("\xff\xff", 2) + std::string(700, '\x55'),
         kStrGameDbMovesTooLong},
        {"N = 5025", std::string("\x13\xa1", 2) + std::string(700, '\0'), kStrGameDbMovesTooLong},
        // A neighbour step of -20 from the starting 0.
        {"a code below 0", std::string("\x00\x04\x00", 3), kStrGameDbMovesBadCode},
        // 511 absolute (1 + 2 * 511 = 1023 at 0), then a near step of +41 (2 + 4 * 15 = 62 at
        // 10): 1023 + 62 * 1024 = 64511 = 0xfbff; N = 16.
        {"a code above 511", std::string("\x00\x10\xff\xfb", 4), kStrGameDbMovesBadCode},
        // Setup 387 (775), then 380 (761 at 10): 775 + 761 * 1024 = 780039 = 0x0be707; N = 20.
        {"a setup stone off the board", std::string("\x00\x14\x07\xe7\x0b", 5),
         kStrGameDbMovesOffBoard},
        // A move at 20, column 0 (41): N = 10.
        {"a move off the board", std::string("\x00\x0a\x29\x00", 4), kStrGameDbMovesOffBoard},
        // A move at 76 (153), then an absolute code cut after 5 of its 10 bits: N = 15.
        {"a code cut by N", std::string("\x00\x0f\x99\x04", 4), kStrGameDbMovesCut},
        // Game 1's four moves, then an absolute 0 (field 1 at bit 30, so byte 3 is 0x2f | 0x40):
        // N = 40. Nothing of the good moves is kept.
        {"good moves then a bad code", std::string("\x00\x28\x99\xa0\xd2\x6f\x00", 7),
         kStrGameDbMovesBadCode},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWholeFile(moves, std::string(1, '\0') + c.record)) << c.what;
        std::vector<Node*> roots = RootsFromSgf("(;GM[1]SZ[19]AB[aa];B[dd];W[pp])");
        Node* root = roots[0];
        RootNode::SetInt(root, prop::fileOffset, 1);
        const std::string before = KeptMoves(root);
        const NodeFlags flags = Node::FlagsOf(root);
        for (bool preview : {true, false}) {
            FileStream stream(String8(moves.c_str()), FileStream::kRead);
            GameDbProblem problem;
            EXPECT_EQ(GameDb::ReadGameMoves(stream, 1, root, true, preview, &problem), nullptr)
                << c.what;
            EXPECT_EQ(problem.stringId, c.message) << c.what;
            EXPECT_EQ(KeptMoves(root), before) << c.what;
            EXPECT_EQ(Node::FlagsOf(root), flags) << c.what;
        }
        DeleteRoots(roots);
    }
}

TEST_F(GameDbDamageTest, AMovesFileThatCannotBeOpenedFailsTheLoad) {
    ASSERT_EQ(std::remove(moves.c_str()), 0);
    MovesFileHook hook(moves);
    std::vector<Node*> games = ReadIndexFile(index);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_FALSE(Node::LoadMoves(games[0], false));
    EXPECT_TRUE(Node::MovesNotLoaded(games[0])) << "may be tried again";
    DeleteRoots(games);
}

}  // namespace
