// Writing SGF: the exact bytes of small games (order, line ends, wrapping), AP, FF, GM and CA,
// and what is never written.
#include <string>
#include <vector>

#include "GameTestEnv.h"

namespace {

std::string Roundtrip(const char* sgf) {
    std::vector<SgfTree> games = ReadSgfText(sgf);
    return WriteSgfText(games);
}

TEST(SgfWriter, BytesOfSmallGames) {
    struct Case {
        const char* sgf;
        const char* expected;
    } cases[] = {
        {"(;GM[1]FF[4]SZ[19]PB[Black]PW[White]KM[6.5];B[pd];W[dd];B[pp];W[dp];B[qf];W[fc];"
         "B[nc];W[cn];B[jd];W[jp];B[qj];W[pq];B[oq];W[pr])",
         "(;GM[1]FF[4]SZ[19]AP[Folians:1.0.0]CA[UTF-8]\r\nPW[White]\r\nPB[Black]\r\nKM[6.5];"
         "B[pd];W[dd];B[pp];W[dp];B[qf];W[fc];B[nc];W[cn];B[jd];W[jp];B[qj]\r\n;W[pq];B[oq];"
         "W[pr])\r\n\r\n"},
        // Variations and comments start on a new line; the move comes first in its node.
        {"(;CA[UTF-8];C[a]B[aa](;W[bb])(;W[cc]C[x\\]y]))",
         "(;GM[1]FF[4]SZ[19]AP[Folians:1.0.0]CA[UTF-8];B[aa]\r\nC[a]\r\n(;W[bb])\r\n(;W[cc]\r\n"
         "C[x\\]y]))\r\n\r\n"},
        // File format 3: passes as tt, SQ as SC; what the file held is kept.
        {"(;FF[3]CA[UTF-8]SQ[aa]MA[bb];B[];W[tt]OB[3])",
         "(;GM[1]FF[3]SZ[19]AP[Folians:1.0.0]CA[UTF-8]SC[aa]MA[bb];B[tt];W[tt]OB[3]\r\n)\r\n\r\n"},
        // A file offset is never written; unregistered identifiers keep their whole name.
        {"(;CA[UTF-8]FO[1234]KGSDE[x];B[aa])",
         "(;GM[1]FF[4]SZ[19]AP[Folians:1.0.0]CA[UTF-8]KGSDE[x];B[aa])\r\n\r\n"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Roundtrip(cases[i].sgf), cases[i].expected) << "case " << i;
    }
}

TEST(SgfWriter, CharsetNamesUtf8WheneverATextNeedsIt) {
    struct Case {
        const char* sgf;
        const char* expectedCA;
    } cases[] = {
        {"(;CA[ISO-8859-1]GN[Caf\xE9])", "UTF-8"},          // game name only
        {"(;CA[ISO-8859-1]C[plain])", "ISO-8859-1"},        // ASCII keeps its charset
        {"(;CA[Shift_JIS];C[\x88\xCD\x8C\xE9])", "UTF-8"},  // a comment below the root
        {"(;CA[UTF-16]C[plain])", "UTF-8"},                 // the bytes written are not UTF-16
        {"(;CA[ISO-2022-JP]C[plain])", "UTF-8"},            // nor a stateful 7-bit form
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<SgfTree> games = ReadSgfText(cases[i].sgf);
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        const std::string out = WriteSgfText(games);
        EXPECT_NE(out.find(std::string("CA[") + cases[i].expectedCA + "]"), std::string::npos)
            << "case " << i << ": " << out;
        const std::vector<SgfTree> again = ReadSgfText(out);
        EXPECT_EQ(TreeDifference(games[0], again[0]), "") << "case " << i;
    }
}

TEST(SgfWriter, OptionsLeaveOutUnknownAndCaptureProperties) {
    {
        ScopedOption skip(95, 1);
        EXPECT_EQ(Roundtrip("(;CA[UTF-8]XX[1])").find("XX"), std::string::npos);
    }
    EXPECT_NE(Roundtrip("(;CA[UTF-8]XX[1])").find("XX[1]"), std::string::npos);
}

TEST(SgfWriter, WritingDownToFormat3LeavesOutWhatItLacks) {
    std::vector<SgfTree> games = ReadSgfText("(;FF[4]CA[UTF-8];B[aa]OB[3])");
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    ASSERT_TRUE(file.WriteGame(games[0], 3, false, true));
    file.Stream().Flush(true);
    EXPECT_EQ(std::string(file.Stream().OutputText().Text()),
              "(;GM[1]FF[3]SZ[19]AP[Folians:1.0.0]CA[UTF-8];B[aa])\r\n\r\n");
}

std::string WriteCompact(std::vector<SgfTree>& games) {
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    for (SgfTree& game : games) EXPECT_TRUE(file.WriteGame(game, 0, true, true));
    file.Stream().Flush(true);
    return std::string(file.Stream().OutputText().Text());
}

TEST(SgfWriter, CompactFormWritesRunsOfPlainMovesAsOneValue) {
    struct Case {
        const char* sgf;
        const char* expected;
    } cases[] = {
        {"(;CA[UTF-8];B[aa];W[bb];B[cc];W[dd])",
         "(;GM[1]FF[4]SZ[19]AP[Folians:1.0.0]CA[UTF-8];S[aabbccdd])\r\n\r\n"},
        // A comment and a variation end a run; one starts only at a black move.
        {"(;CA[UTF-8];B[aa];W[bb];B[cc]C[x];W[dd];B[ee](;W[ff])(;W[gg]))",
         "(;GM[1]FF[4]SZ[19]AP[Folians:1.0.0]CA[UTF-8];S[aabb];B[cc]\r\nC[x];W[dd];B[ee]\r\n(;W[ff]"
         ")"
         "\r\n(;W[gg]))\r\n\r\n"},
        {"(;CA[UTF-8];W[aa];B[bb])",
         "(;GM[1]FF[4]SZ[19]AP[Folians:1.0.0]CA[UTF-8];W[aa];B[bb])\r\n\r\n"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<SgfTree> games = ReadSgfText(cases[i].sgf);
        const std::string out = WriteCompact(games);
        EXPECT_EQ(out, cases[i].expected) << "case " << i;
        const std::vector<SgfTree> again = ReadSgfText(out);
        ASSERT_EQ(again.size(), 1u) << "case " << i;
        EXPECT_EQ(TreeDifference(games[0], again[0]), "") << "case " << i;
    }
    // A long run breaks its line inside the value and reads back the same.
    std::string line = "(;CA[UTF-8]";
    for (int i = 0; i < 60; ++i) line += i % 2 == 0 ? ";B[aa]" : ";W[bb]";
    std::vector<SgfTree> games = ReadSgfText(line + ")");
    const std::string out = WriteCompact(games);
    const size_t value = out.find("S[");
    ASSERT_NE(value, std::string::npos);
    EXPECT_LT(out.find("\r\n", value), out.find(']', value)) << out;
    EXPECT_EQ(TreeDifference(games[0], ReadSgfText(out)[0]), "");
}

TEST(SgfWriter, MoveJudgementsAsMarksAfterTheMove) {
    ScopedOption annotate(94, 1);
    struct Case {
        const char* sgf;
        const char* expected;
    } cases[] = {
        {"(;CA[UTF-8];B[pd]TE[1])", ";B[pd!])"},
        {"(;CA[UTF-8];B[pd]TE[2])", ";B[pd]TE[2])"},
        {"(;CA[UTF-8];W[dd]BM[1]TE[1])", ";W[dd!])"},  // one judgement of a move: the last
        {"(;CA[UTF-8];B[dd?])", ";B[dd?])"},
        {"(;CA[UTF-8];TE[1])", ";)"},  // no move to carry it
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string out = Roundtrip(cases[i].sgf);
        EXPECT_NE(out.find(cases[i].expected), std::string::npos) << "case " << i << ": " << out;
    }
}

TEST(SgfWriter, WithoutAPTheApplicationIsRemoved) {
    std::vector<SgfTree> games = ReadSgfText("(;AP[Other:2]CA[UTF-8])");
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    ASSERT_TRUE(file.WriteGame(games[0], 0, false, false));
    file.Stream().Flush(true);
    EXPECT_EQ(std::string(file.Stream().OutputText().Text()),
              "(;GM[1]FF[4]SZ[19]CA[UTF-8])\r\n\r\n");
}

}  // namespace
