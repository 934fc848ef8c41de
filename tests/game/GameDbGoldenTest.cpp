// The two files of a database of three small games, byte by byte, worked out by hand; reading
// them gives the games back and writing those gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameDbTestSupport.h"
#include "GameTestEnv.h"
#include "foundation/FileStream.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

// The games are kThreeGames.
// Tables are sorted by text. GN: Honinbo %Y (1), Meijin %YMD (2); PB and PW share one table:
// Cho Chikun (1), Kato Masao (2), Rin Kaiho (3); DT 2003-09-20 has the length of 2003-09-18 and
// shares its first 8 characters, so it is written as a TAB and "20"; KM "0|3" < "6.5|0" <
// "6.5|0|4" bytewise. No game has BR, RO, PC, RU, T or GC: no blocks for them.
const std::string kIndexText =
    "Data007 Game library index\n"
    "<strings>\n"
    "<GN>\n2\nHoninbo %Y\nMeijin %YMD\n</GN>\n"
    "<PB>\n3\nCho Chikun\nKato Masao\nRin Kaiho\n</PB>\n"
    "<EV>\n1\nMeijin\n</EV>\n"
    "<DT>\n2\n2003-09-18\n\t20\n</DT>\n"
    "<KM>\n3\n0|3\n6.5|0\n6.5|0|4\n</KM>\n"
    "<RE>\n1\nB+R\n</RE>\n"
    "</strings>\n";

// Records: three little-endian words each.
// Game 1: RE 1 (w0 bit 0), PB 1 (w0 bit 32): w0 = 1 + 2^32 = 0x0000000100000001.
//   GN 2 (w1 bit 13), PW 2 (w1 bit 32), DT 1 (w1 bit 46):
//   w1 = 2 * 2^13 + 2 * 2^32 + 2^46 = 0x4000 + 0x200000000 + 0x400000000000 = 0x0000400200004000.
//   KM 2 (w2 bit 0), FO delta 1 (w2 bit 8), EV 1 (w2 bit 32):
//   w2 = 2 + 2^8 + 2^32 = 0x0000000100000102.
// Game 2: PB 2: w0 = 2 * 2^32 = 0x0000000200000000.
//   GN 1, PW 1, DT 2: w1 = 2^13 + 2^32 + 2 * 2^46 = 0x0000800100002000.
//   KM 1, FO delta 7 - 1 = 6: w2 = 1 + 6 * 2^8 = 0x0000000000000601.
// Game 3: PB 3: w0 = 0x0000000300000000; w1 = 0; KM 3, FO delta 17 - 7 = 10: w2 = 3 + 10 * 2^8
//   = 0x0000000000000a03.
const unsigned char kRecords[72] = {
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // game 1 w0
    0x00, 0x40, 0x00, 0x00, 0x02, 0x40, 0x00, 0x00,  // game 1 w1
    0x02, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // game 1 w2
    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // game 2 w0
    0x00, 0x20, 0x00, 0x00, 0x01, 0x80, 0x00, 0x00,  // game 2 w1
    0x01, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // game 2 w2
    0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,  // game 3 w0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // game 3 w1
    0x03, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // game 3 w2
};

// Moves. A code's field, read as a little-endian number from its first bit, is: absolute
// 1 + 2 * code (10 bits); neighbour 4 * v (4 bits); near 2 + 4 * v (6 bits). The stream is the
// sum of field << position. Points: column + 20 * (row - 1).
// Game 1 at FO 1: pd 76 absolute (153 at 0); qd 77 = 76 + 1, neighbour v 2 (8 at 10); pe 96 =
//   77 + 19, near v 2 (10 at 14); pass 382 absolute (765 at 20). N = 30 bits.
//   153 + 8 * 2^10 + 10 * 2^14 + 765 * 2^20 = 802332825 = 0x2fd2a099.
// Game 2 at FO 1 + 2 + 4 = 7: 387 (775 at 0), pd 76 (153 at 10), dp 304 (609 at 20), pp 316
//   (633 at 30; 316 - 304 = 12 has no short form), 386 (773 at 40), White to play, so no 389:
//   dd 64 (129 at 50), de 84 = 64 + 20, neighbour v 3 (12 at 60). N = 64 bits.
//   775 + 153 * 2^10 + 609 * 2^20 + 633 * 2^30 + 773 * 2^40 + 129 * 2^50 + 12 * 2^60
//   = 0xc207_059e_6612_6707.
// Game 3 at FO 7 + 2 + 8 = 17: 389 (779 at 0), dd 64 (129 at 10), cc 43 = 64 - 21, near v 0
//   (2 at 20), bc 42 = 43 - 1, neighbour v 1 (4 at 26). N = 30 bits.
//   779 + 129 * 2^10 + 2 * 2^20 + 4 * 2^26 = 270665483 = 0x1022_070b.
const unsigned char kMoves[23] = {
    0x00,                                                        // before the first record
    0x00, 0x1e, 0x99, 0xa0, 0xd2, 0x2f,                          // game 1
    0x00, 0x40, 0x07, 0x67, 0x12, 0x66, 0x9e, 0x05, 0x07, 0xc2,  // game 2
    0x00, 0x1e, 0x0b, 0x07, 0x22, 0x10,                          // game 3
};

std::string IndexBytes() {
    return kIndexText + std::string(reinterpret_cast<const char*>(kRecords), sizeof kRecords);
}

std::string MovesBytes() {
    return std::string(reinterpret_cast<const char*>(kMoves), sizeof kMoves);
}

// Hex of bytes, for readable differences.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

class GameDbGoldenTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureGameEnvironment(); }
    ScratchFolder folder;
    std::string index = folder.Path("golden.index.kvd");
    std::string moves = folder.Path("golden.moves.kvd");
};

TEST_F(GameDbGoldenTest, WritingTheThreeGamesGivesTheHandMadeBytes) {
    std::vector<Node*> games = RootsFromSgf(kThreeGames);
    ASSERT_EQ(games.size(), 3u);
    GameDb db;
    ASSERT_TRUE(db.WriteDatabase(String8(index.c_str()), games)) << db.Problems().size();
    EXPECT_EQ(ReadWholeFile(index), IndexBytes());
    EXPECT_EQ(Hex(ReadWholeFile(moves)), Hex(MovesBytes()));
    if (const char* seeds = std::getenv("FOLIANS_GAMEDB_SEEDS")) {  // for the fuzz targets
        EXPECT_TRUE(WriteWholeFile(std::string(seeds) + "/golden.index.kvd", IndexBytes()));
        EXPECT_TRUE(WriteWholeFile(std::string(seeds) + "/golden.moves.kvd", MovesBytes()));
    }
    DeleteRoots(games);
}

TEST_F(GameDbGoldenTest, ReadingTheBytesGivesTheGamesAndWritingThemGivesTheBytesAgain) {
    ASSERT_TRUE(WriteWholeFile(index, IndexBytes()));
    ASSERT_TRUE(WriteWholeFile(moves, MovesBytes()));
    MovesFileHook hook(moves);
    std::vector<std::string> problems;
    std::vector<Node*> games = ReadIndexFile(index, &problems);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_TRUE(problems.empty()) << problems[0];

    struct Expected {
        const char* gn;
        const char* pb;
        const char* pw;
        const char* dt;
        int komi;
        int handicap;
        const char* oh;
        int fo;
        const char* moves;  // KeptMoves
    };
    const Expected expected[3] = {
        {"Meijin 2003-09-18", "Cho Chikun", "Kato Masao", "2003-09-18", 104, 0, "", 1,
         "AB \nAW \n1:76 2:77 1:96 2:382 "},
        {"Honinbo 2003", "Kato Masao", "Cho Chikun", "2003-09-20", 0, 3, "", 7,
         "AB 76 304 316 \nAW \n2:64 1:84 "},
        {"", "Rin Kaiho", "", "", 104, 0, "4", 17, "AB \nAW \n2:64 1:43 2:42 "},
    };
    for (int i = 0; i < 3; ++i) {
        Node* root = games[size_t(i)];
        const Expected& e = expected[i];
        String8 text;
        (void)Node::GetText(root, prop::gameName, text);
        EXPECT_EQ(Str(text), e.gn) << i;
        (void)Node::GetText(root, prop::playerBlack, text);
        EXPECT_EQ(Str(text), e.pb) << i;
        text.Clear();
        (void)Node::GetText(root, prop::playerWhite, text);
        EXPECT_EQ(Str(text), e.pw) << i;
        text.Clear();
        (void)Node::GetText(root, prop::date, text);
        EXPECT_EQ(Str(text), e.dt) << i;
        text.Clear();
        (void)Node::GetText(root, prop::oldHand, text);
        EXPECT_EQ(Str(text), e.oh) << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::komi), e.komi) << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::handicap), e.handicap) << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::size), 19) << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::fileOffset), e.fo) << i;
        EXPECT_FALSE(Node::HasProp(root, prop::gameComment)) << i;
        EXPECT_EQ(Node::FirstChild(root), nullptr) << "moves wait in their file " << i;
        ASSERT_TRUE(Node::LoadMoves(root, false)) << i;
        EXPECT_EQ(RootNode::GetInt(root, prop::fileOffset), -e.fo) << "marked loaded " << i;
        EXPECT_EQ(KeptMoves(root), e.moves) << i;
        EXPECT_NE(Node::FlagsOf(root) & kNodeLoaded, 0u) << i;
    }
    String8 result;
    (void)Node::GetText(games[0], prop::result, result);
    EXPECT_EQ(Str(result), "B+R");
    EXPECT_EQ(Node::GetInt(games[1], prop::player), 2) << "the handicap game has White to play";
    EXPECT_EQ(Node::GetInt(games[0], prop::player), 0);

    // Written again (the moves now loaded), the games give the same bytes.
    ScratchFolder again;
    const std::string index2 = again.Path("again.index.kvd");
    GameDb db;
    ASSERT_TRUE(db.WriteDatabase(String8(index2.c_str()), games));
    EXPECT_EQ(ReadWholeFile(index2), IndexBytes());
    EXPECT_EQ(Hex(ReadWholeFile(again.Path("again.moves.kvd"))), Hex(MovesBytes()));
    DeleteRoots(games);
}

}  // namespace
