// Writing a database: the texts each game contributes, the string blocks, and the games the
// writer refuses (the whole write, both files left as they were).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameDbTestSupport.h"
#include "GameTestEnv.h"
#include "foundation/FileStream.h"
#include "foundation/StringIds.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

class GameDbWriteTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureGameEnvironment(); }

    // Writes the games of sgf; the index file's text up to "</strings>" when written.
    bool Write(const std::string& sgf, std::string& strings, GameDb& db) {
        std::vector<Node*> games = RootsFromSgf(sgf);
        const bool written = db.WriteDatabase(String8(index.c_str()), games);
        DeleteRoots(games);
        const std::string bytes = ReadWholeFile(index);
        strings = bytes.substr(0, bytes.find("</strings>\n"));
        return written;
    }

    // The games of sgf as a database gives them back (moves not loaded yet).
    std::vector<Node*> WrittenThenRead(const std::string& sgf) {
        std::string strings;
        GameDb db;
        EXPECT_TRUE(Write(sgf, strings, db));
        return ReadIndexFile(index);
    }

    ScratchFolder folder;
    std::string index = folder.Path("w.index.kvd");
    std::string moves = folder.Path("w.moves.kvd");
};

TEST_F(GameDbWriteTest, BlocksHoldOneLinePerEntryAndDatesShareTheirStart) {
    // Three dates of one length (the third shares 9 characters with the second, not with the
    // first), one of another length, and texts with line breaks and language variants.
    const std::string sgf =
        "(;GM[1]SZ[19]DT[2001-03-04]GC[first line\nsecond   line  end]EV[Meijin\nfinal]PB[Cho])"
        "(;GM[1]SZ[19]DT[2001-03-15]PW[Cho])"
        "(;GM[1]SZ[19]DT[2001-03-16])"
        "(;GM[1]SZ[19]DT[2001-03-16,17])";
    std::string strings;
    GameDb db;
    ASSERT_TRUE(Write(sgf, strings, db));
    EXPECT_NE(strings.find("<DT>\n4\n2001-03-04\n\t15\n\t6\n2001-03-16,17\n</DT>\n"),
              std::string::npos)
        << strings;
    EXPECT_NE(strings.find("<GC>\n1\nfirst line second line end\n</GC>\n"), std::string::npos)
        << strings;
    EXPECT_NE(strings.find("<EV>\n1\nMeijin final\n</EV>\n"), std::string::npos) << strings;
    EXPECT_NE(strings.find("<PB>\n1\nCho\n</PB>\n"), std::string::npos)
        << "a name that played both colours, written once: " << strings;
    EXPECT_EQ(strings.find("<BR>"), std::string::npos) << "no block for a table without entries";

    MovesFileHook hook(moves);
    std::vector<Node*> games = ReadIndexFile(index);
    ASSERT_EQ(games.size(), 4u);
    const char* dates[4] = {"2001-03-04", "2001-03-15", "2001-03-16", "2001-03-16,17"};
    for (int i = 0; i < 4; ++i) {
        String8 date;
        (void)Node::GetText(games[size_t(i)], prop::date, date);
        EXPECT_EQ(Str(date), dates[i]) << "each shared date from the entry before it " << i;
    }
    String8 comment;
    (void)Node::GetText(games[0], prop::gameComment, comment);
    EXPECT_EQ(Str(comment), "first line second line end");
    DeleteRoots(games);
}

TEST_F(GameDbWriteTest, ANameWithLanguageVariantsIsStoredAsItsFirstVariant) {
    RootHolder holder;
    RootNode::SetText(holder.root(), prop::playerBlack, String8("Cho Chikun\tcho-ko"));
    String8 value;
    GameDb::ValueText(holder.root(), prop::playerBlack, value);
    EXPECT_EQ(Str(value), "Cho Chikun");
}

TEST_F(GameDbWriteTest, GameNamesKeepTheirDatesAsPlaceholders) {
    struct Case {
        const char* gn;
        const char* dt;
        const char* stored;
        const char* readBack;
    };
    const Case cases[] = {
        {"Meijin 2003-09-18", "2003-09-18", "Meijin %YMD", "Meijin 2003-09-18"},
        {"Meijin 2003", "2003-09-18", "Meijin %Y", "Meijin 2003"},
        {"Kisei 2003-09", "2003-09", "Kisei %YM", "Kisei 2003-09"},  // DT read as 2003-09-00
        {"Cup", "2003-09-18", "Cup", "Cup"},
        {"Name\twith\nbreaks", "", "Name with breaks", "Name with breaks"},
    };
    for (const Case& c : cases) {
        std::string sgf = std::string("(;GM[1]SZ[19]GN[") + c.gn + "]";
        if (*c.dt != '\0') sgf += std::string("DT[") + c.dt + "]";
        sgf += ")";
        std::string strings;
        GameDb db;
        ASSERT_TRUE(Write(sgf, strings, db)) << c.gn;
        EXPECT_NE(strings.find(std::string("<GN>\n1\n") + c.stored + "\n"), std::string::npos)
            << c.gn << ": " << strings;
        std::vector<Node*> games = ReadIndexFile(index);
        ASSERT_EQ(games.size(), 1u);
        String8 name;
        (void)Node::GetText(games[0], prop::gameName, name);
        EXPECT_EQ(Str(name), c.readBack) << c.gn;
        DeleteRoots(games);
    }
}

TEST_F(GameDbWriteTest, KomiHandicapAndOHShareOneEntry) {
    struct Case {
        const char* props;
        const char* entry;
        int komi;
        int handicap;
        const char* oh;
    };
    const Case cases[] = {
        {"KM[6.5]", "6.5|0", 104, 0, ""},
        {"KM[0]HA[3]", "0|3", 0, 3, ""},
        {"KM[6.5]OH[4]", "6.5|0|4", 104, 0, "4"},
        {"KM[5.75]", "5.75|0", 92, 0, ""},
        {"KM[-7]", "-7|0", -112, 0, ""},
        // A sixteenth that two places would round away is written with four.
        {"KM[0.0625]", "0.0625|0", 1, 0, ""},
        {"KM[6.0625]", "6.0625|0", 97, 0, ""},
    };
    for (const Case& c : cases) {
        std::string strings;
        GameDb db;
        ASSERT_TRUE(Write(std::string("(;GM[1]SZ[19]") + c.props + ")", strings, db)) << c.props;
        EXPECT_NE(strings.find(std::string("<KM>\n1\n") + c.entry + "\n"), std::string::npos)
            << c.props << ": " << strings;
        std::vector<Node*> games = ReadIndexFile(index);
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(RootNode::GetInt(games[0], prop::komi), c.komi) << c.props;
        EXPECT_EQ(RootNode::GetInt(games[0], prop::handicap), c.handicap) << c.props;
        String8 oh;
        (void)Node::GetText(games[0], prop::oldHand, oh);
        EXPECT_EQ(Str(oh), c.oh) << c.props;
        DeleteRoots(games);
    }
}

// SGF of n moves, all by Black on points far apart (each needs a colour flip and an absolute
// code) or alternating on neighbouring points.
std::string Moves(int n, bool allBlack) {
    std::string sgf;
    for (int i = 0; i < n; ++i) {
        const char col = char('a' + (allBlack ? (i * 7) % 19 : i % 19));
        const char row = char('a' + (allBlack ? (i * 11) % 19 : (i / 19) % 19));
        sgf += std::string(";") + (allBlack || i % 2 == 0 ? "B[" : "W[") + col + row + "]";
    }
    return sgf;
}

TEST_F(GameDbWriteTest, AGameTheFilesCannotHoldRefusesTheWholeWrite) {
    std::string manyRules;
    for (int i = 0; i < 128; ++i)
        manyRules += "(;GM[1]SZ[19]RU[Rules " + std::to_string(1000 + i) + "])";
    struct Case {
        const char* what;
        std::string sgf;
        int message;
        int game;
        PropID property;
    };
    const Case cases[] = {
        {"a 13x13 game", "(;GM[1]SZ[19])(;GM[1]SZ[13];B[cc])", kStrGameDbWriteBoardSize, 2,
         prop::size},
        {"501 moves", "(;GM[1]SZ[19]" + Moves(501, false) + ")", kStrGameDbWriteMainLine, 1,
         prop::move},
        {"300 black moves of 20 bits each", "(;GM[1]SZ[19]" + Moves(300, true) + ")",
         kStrGameDbWriteRecordFull, 1, prop::move},
        {"128 rules in a 7-bit field", manyRules, kStrGameDbWriteTableFull, 128, prop::rules},
        {"a name holding %Y", "(;GM[1]SZ[19]GN[Cup %Y]DT[2001-02-03])", kStrGameDbWriteGameName, 1,
         prop::gameName},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWholeFile(index, "old index"));
        ASSERT_TRUE(WriteWholeFile(moves, "old moves"));
        std::vector<Node*> games = RootsFromSgf(c.sgf);
        GameDb db;
        db.SetFileName(String8("w.index.kvd"));
        EXPECT_FALSE(db.WriteDatabase(String8(index.c_str()), games)) << c.what;
        ASSERT_EQ(db.Problems().size(), 1u) << c.what;
        const GameDbProblem& p = db.Problems()[0];
        EXPECT_EQ(p.stringId, c.message) << c.what;
        EXPECT_EQ(p.game, c.game) << c.what;
        EXPECT_EQ(p.property, c.property) << c.what;
        EXPECT_NE(Str(db.ProblemText(p)).find("game " + std::to_string(c.game)), std::string::npos)
            << Str(db.ProblemText(p));
        EXPECT_EQ(ReadWholeFile(index), "old index") << c.what;
        EXPECT_EQ(ReadWholeFile(moves), "old moves") << c.what;
        EXPECT_EQ(folder.Entries().size(), 2u) << c.what << ": no temporary file left";
        DeleteRoots(games);
    }
}

TEST_F(GameDbWriteTest, The500MovesAndTheLargestTablePositionStillFit) {
    std::string rules;
    for (int i = 0; i < 127; ++i)
        rules += "(;GM[1]SZ[19]RU[Rules " + std::to_string(1000 + i) + "])";
    std::string strings;
    GameDb db;
    ASSERT_TRUE(Write("(;GM[1]SZ[19]" + Moves(500, false) + ")" + rules, strings, db));
    MovesFileHook hook(moves);
    std::vector<Node*> games = ReadIndexFile(index);
    ASSERT_EQ(games.size(), 128u);
    ASSERT_TRUE(Node::LoadMoves(games[0], false));
    EXPECT_EQ(Node::MainLineLength(games[0]), 500);
    String8 rule;
    (void)Node::GetText(games[127], prop::rules, rule);
    EXPECT_EQ(Str(rule), "Rules 1126") << "position 127, the last a 7-bit field holds";
    DeleteRoots(games);
}

TEST_F(GameDbWriteTest, RecordsRefuseAnOffsetDistanceOutsideTheirField) {
    std::vector<Node*> games = RootsFromSgf("(;GM[1]SZ[19])(;GM[1]SZ[19])(;GM[1]SZ[19])");
    const int offsets[3] = {1, 2048, 4096};  // 2047 fits, 2048 does not
    for (int i = 0; i < 3; ++i) RootNode::SetInt(games[size_t(i)], prop::fileOffset, offsets[i]);
    GameDb db;
    db.BuildStrings(games);
    FileStream stream(String8("STRING"), FileStream::kWrite);
    EXPECT_FALSE(db.WriteIndex(stream, games));
    EXPECT_EQ(stream.OutputText().Length(), 0) << "nothing written";
    ASSERT_EQ(db.Problems().size(), 1u);
    EXPECT_EQ(db.Problems()[0].stringId, kStrGameDbWriteOffset);
    EXPECT_EQ(db.Problems()[0].game, 3);
    DeleteRoots(games);
}

TEST_F(GameDbWriteTest, ALibraryGameIsWrittenWithItsMovesOrNotAtAll) {
    std::vector<Node*> games = WrittenThenRead("(;GM[1]SZ[19];B[dd];W[pp])");
    ASSERT_EQ(games.size(), 1u);
    ScratchFolder other;
    const std::string copy = other.Path("copy.index.kvd");
    {
        GameDb db;  // no file store: the moves cannot be read
        EXPECT_FALSE(db.WriteDatabase(String8(copy.c_str()), games));
        ASSERT_EQ(db.Problems().size(), 1u);
        EXPECT_EQ(db.Problems()[0].stringId, kStrGameDbWriteMovesNotLoaded);
        EXPECT_TRUE(other.Entries().empty());
    }
    {
        MovesFileHook hook(moves);
        GameDb db;
        ASSERT_TRUE(db.WriteDatabase(String8(copy.c_str()), games));
        EXPECT_EQ(ReadWholeFile(other.Path("copy.moves.kvd")), ReadWholeFile(moves));
    }
    DeleteRoots(games);
}

// Only a file whose own name ends in ".index.kvd" is an index: a folder's ".index." names no
// moves file, and one beside the index is written in the index's own folder.
TEST_F(GameDbWriteTest, APathWithoutIndexIsRefused) {
    std::vector<Node*> games = RootsFromSgf("(;GM[1]SZ[19])");
    std::filesystem::create_directory(folder.Path("backup.index.kvd.d"));
    for (const char* name : {"plain.kvd", "backup.index.kvd.d/plain.kvd", "lib.index.kvd.sgf"}) {
        GameDb db;
        EXPECT_FALSE(db.WriteDatabase(String8(folder.Path(name).c_str()), games)) << name;
    }
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"backup.index.kvd.d"}));
    GameDb db;
    EXPECT_TRUE(db.WriteDatabase(String8(folder.Path("backup.index.kvd.d/lib.index.kvd").c_str()),
                                 games));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("backup.index.kvd.d/lib.moves.kvd")));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"backup.index.kvd.d"}));
    DeleteRoots(games);
}

TEST_F(GameDbWriteTest, TheSgfWriterLoadsALibraryGameOrRefusesIt) {
    std::vector<Node*> games = WrittenThenRead("(;GM[1]SZ[19]GN[Lib];B[dd];W[pp])");
    ASSERT_EQ(games.size(), 1u);
    const std::string sgfPath = folder.Path("out.sgf");
    ASSERT_TRUE(WriteWholeFile(sgfPath, "old"));
    {
        GameFile file(String8(sgfPath.c_str()), FileStream::kWrite, false);
        EXPECT_FALSE(file.WriteGame(games[0], 0, false, true, false, true));
        ASSERT_EQ(file.Problems().size(), 1u);
        EXPECT_NE(Str(file.Problems()[0]).find("Lib"), std::string::npos);
    }
    EXPECT_EQ(ReadWholeFile(sgfPath), "old") << "not saved as an empty game";
    {
        MovesFileHook hook(moves);
        GameFile file(String8(sgfPath.c_str()), FileStream::kWrite, false);
        EXPECT_TRUE(file.WriteGame(games[0], 0, false, true, false, true));
    }
    const std::string written = ReadWholeFile(sgfPath);
    EXPECT_NE(written.find(";B[dd]"), std::string::npos) << written;
    EXPECT_NE(written.find(";W[pp]"), std::string::npos) << written;
    DeleteRoots(games);
}

}  // namespace

namespace {

TEST(GameDbGroupCounts, GroupsReceiveTheCountsOfTheirMembers) {
    EnsureGameEnvironment();
    std::vector<int> counts(520, 0);
    counts[prop::cross] = 2;
    counts[260 + prop::cross] = 5;
    counts[prop::triangle] = 1;
    counts[prop::comment] = 7;  // no markup
    SumGroupPropertyCounts(counts.data());
    EXPECT_EQ(counts[prop::marks], 3) << "cross and triangle are board markup";
    EXPECT_EQ(counts[260 + prop::marks], 5);
    EXPECT_EQ(counts[prop::cross], 2) << "members keep their own counts";
    EXPECT_EQ(counts[prop::setup], 0);
}

}  // namespace
