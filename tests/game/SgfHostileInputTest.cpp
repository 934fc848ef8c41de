// The game reader on hostile and damaged files: huge values read in linear time, a damaged or
// refused compressed file keeps the games before the damage and says what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/InputLimits.h"
#include "game/GameTestEnv.h"
#include "support/CompressedBomb.h"
#include "support/ScratchFolder.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/PropertyList.h"
#include "tree/ScalarProperty.h"

namespace {

struct FileRead {
    std::vector<SgfTree> games;
    ReadFailure failure = ReadFailure::kNone;
    std::vector<std::string> problems;
};

FileRead ReadGameFile(const std::string& path) {
    EnsureGameEnvironment();
    FileRead read;
    GameFile file(String8(path.c_str()), FileStream::kRead, false);
    bool oldMarkup = false;
    file.ReadGames(read.games, oldMarkup);
    read.failure = file.InputFailure();
    for (const String8& problem : file.Problems()) read.problems.emplace_back(problem.Text());
    return read;
}

std::string Collection(int games) {
    std::string text;
    for (int i = 0; i < games; ++i) {
        text += "(;GM[1]FF[4]SZ[19]GN[Game " + std::to_string(i) + "]PB[Black " +
                std::to_string(i * 7919 % 1009) + "];B[pd];W[dp];B[pp]C[move " +
                std::to_string(i * 104729 % 100003) + "])\n";
    }
    return text;
}

// A 40 MB comment took 216 s (the value grew 5,000 bytes at a time, escapes byte by byte);
// it reads in linear time now, byte for byte.
TEST(SgfHostileInput, FortyMegabyteCommentsReadWhole) {
    const int size = 40 << 20;
    std::string plain(size_t(size), 'a');
    std::string escaped;
    escaped.reserve(size_t(size));
    for (int i = 0; i < size / 2; ++i) escaped += i % 3 == 0 ? "\\]" : "\\b";
    struct Case {
        const std::string& body;
        int valueLength;
    } cases[] = {{plain, size}, {escaped, size / 2}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<SgfTree> games =
            ReadSgfText("(;GM[1]FF[4]C[" + cases[i].body + "];B[pd])");
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        const std::string comment = games[0].FirstValue(0, "C");
        ASSERT_EQ(int(comment.size()), cases[i].valueLength) << "case " << i;
        EXPECT_EQ(comment.substr(0, 3), i == 0 ? "aaa" : "]bb") << "case " << i;
        EXPECT_EQ(games[0].NumNodes(), 2) << "case " << i;
    }
}

// The zlib stream of text, flushed but not ended, then damage inflate meets at once: a block of
// the reserved type, and bytes after it.
std::string ZlibDamagedAfter(const std::string& text) {
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
    std::string packed = compressedbomb::DeflateBlock(zs, text);
    deflateEnd(&zs);
    return packed + "\x07 these bytes come after the damage";
}

// A compressed collection cut in half used to give its first games with only "the file ends
// inside a property value"; not-zlib data after the header gave nothing and no error. Damage in
// the middle of a small one (its whole text within the first 32 KiB inflated) gave no game at
// all: what came out of the step that met the damage was dropped. The games before the damage
// are kept; the one it cuts is left out.
TEST(SgfHostileInput, DamagedCompressedCollectionsKeepTheGamesBefore) {
    const std::string text = Collection(1000);
    const std::string packed = compressedbomb::ZlibOfRepeated(text, ' ', 0, "");
    const std::string cut = "(;GM[1]FF[4]SZ[19]GN[Game 100]PB[Black];B[pd];W[dp]C[a comm";
    ScratchFolder folder;
    struct Case {
        std::string body;
        ReadFailure failure;
        size_t fewest, most;  // games kept
    } cases[] = {
        {packed, ReadFailure::kNone, 1000, 1000},
        {packed + std::string("\n\0 ", 3), ReadFailure::kNone, 1000, 1000},  // padding
        {packed.substr(0, packed.size() / 2), ReadFailure::kDamagedCompressed, 300, 700},
        {"these bytes are not zlib data", ReadFailure::kDamagedCompressed, 0, 0},
        {ZlibDamagedAfter(Collection(100)), ReadFailure::kDamagedCompressed, 100, 100},
        {ZlibDamagedAfter(Collection(100) + cut), ReadFailure::kDamagedCompressed, 100, 100},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = folder.Path("collection" + std::to_string(i) + ".sgf");
        ASSERT_TRUE(WriteWholeFile(path, "Data004 collection\n" + cases[i].body));
        const FileRead read = ReadGameFile(path);
        EXPECT_EQ(read.failure, cases[i].failure) << "case " << i;
        EXPECT_GE(read.games.size(), cases[i].fewest) << "case " << i;
        EXPECT_LE(read.games.size(), cases[i].most) << "case " << i;
        if (cases[i].failure == ReadFailure::kNone) {
            EXPECT_TRUE(read.problems.empty()) << "case " << i;
            continue;
        }
        ASSERT_FALSE(read.problems.empty()) << "case " << i;
        EXPECT_EQ(read.problems[0].rfind("damaged compressed data at byte ", 0), 0u)
            << "case " << i << ": " << read.problems[0];
        // Every game kept is one of the file's own, in order.
        for (size_t g = 0; g < read.games.size(); ++g) {
            EXPECT_EQ(read.games[g].FirstValue(0, "GN"), "Game " + std::to_string(g))
                << "case " << i << " game " << g;
        }
    }
}

TEST(SgfHostileInput, RefusedFilesSayWhy) {
    ScratchFolder folder;
    const std::string bomb = folder.Path("bomb.sgf");
    ASSERT_TRUE(WriteWholeFile(bomb, compressedbomb::DataFileOfRepeated(
                                         "(;GM[1]FF[4]GN[bomb]C[", 'a', int64_t{1} << 30, "])")));
    const std::string huge = folder.Path("huge.sgf");
    ASSERT_TRUE(WriteWholeFile(huge, "(;GM[1]FF[4]GN[huge])"));
    ASSERT_EQ(truncate(huge.c_str(), int64_t{3} << 30), 0);  // sparse
    // A second zlib stream after the first: its games were dropped without a word.
    const std::string two = folder.Path("two.sgf");
    const std::string first = compressedbomb::ZlibOfRepeated(Collection(2), ' ', 0, "");
    ASSERT_TRUE(WriteWholeFile(two, "Data004 two\n" + first + compressedbomb::ZlibOfRepeated(Collection(3), ' ', 0, "")));
    const std::string trailing = "more data follows the end of the compressed data at byte " +
                                 std::to_string(12 + first.size()) + ": refused";
    struct Case {
        const std::string& path;
        ReadFailure failure;
        size_t games;
        const char* problem;
    } cases[] = {
        // The bomb's one game is kept as far as it was read, its comment cut off.
        {bomb, ReadFailure::kInflatesTooMuch, 1, "compressed data expands more than 100 times"},
        {huge, ReadFailure::kTooLarge, 0, "file too large: more than 268435456 bytes"},
        {two, ReadFailure::kTrailingData, 2, trailing.c_str()},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FileRead read = ReadGameFile(cases[i].path);
        EXPECT_EQ(read.failure, cases[i].failure) << "case " << i;
        EXPECT_EQ(read.games.size(), cases[i].games) << "case " << i;
        ASSERT_FALSE(read.problems.empty()) << "case " << i;
        EXPECT_EQ(read.problems[0].rfind(cases[i].problem, 0), 0u)
            << "case " << i << ": " << read.problems[0];
    }
}

// Found by the fuzzer reading files: an Ishi Press comment holding NUL bytes was written with
// them, and the SGF read back ended at the first one, losing the rest of the game.
TEST(SgfHostileInput, NulBytesReadFromAFileAreNotWritten) {
    EnsureGameEnvironment();
    static const char kText[] =
        "EVENT Club Match\nBOARDSIZE 19\nBlack Kato 5 dan\n\nCOM\nOpening re\x01"
        "\0\0\0\0\0\0\x99 two lines.\n\nAnother paragraph.\nENDCOM\nB 1 Q16\nW 2 D4\nCOM\n"
        "Solid.\nENDCOM\nB 3 Q3\nVAR\nB 3 C16\nW 4 R3\nENDVAR\nW 4 C16\n";
    const std::string text(kText, sizeof kText - 1);
    ScratchFolder folder;
    const std::string path = folder.Path("ishi.txt");
    ASSERT_TRUE(WriteWholeFile(path, text));
    GameFile file(String8(path.c_str()), FileStream::kRead, true);
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    ASSERT_TRUE(file.ReadGames(games, oldMarkup));
    const std::string written = WriteSgfText(games);
    EXPECT_EQ(written.find('\0'), std::string::npos);
    const std::vector<SgfTree> again = ReadSgfText(written);
    ASSERT_EQ(again.size(), games.size());
    for (size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(again[i].NumNodes(), games[i].NumNodes()) << "game " << i;
    }
}

// A NUL after the first 64 KiB was dropped without a note (the openers refuse a file with one
// before, as binary data, unless it holds only a few). Wherever they are, in a plain, UTF-16 or
// compressed file, the NULs are left out and one note counts them; the text around them joins.
TEST(SgfHostileInput, NulBytesAreLeftOutWithOneNote) {
    using namespace std::string_literals;
    const std::string game = "(;GM[1]FF[4]SZ[19]GN[Enc];B[pd]C[A com\0ment];W[dp])\n"s;
    const std::string late = "(;GM[1]FF[4]GN[Long]C[" + std::string(70000, 'x') + "])\n" + game;
    std::string wide = "\xFF\xFE";
    for (const char c : game) wide += std::string{c, '\0'};
    const std::string three = "(;G\0M[1]FF[4]SZ[19]GN[Enc]\0;B[pd]C[A com\0ment];W[dp])\n"s;
    struct Case {
        std::string bytes;
        size_t games;
        const char* note;
    } cases[] = {
        {game, 1, "1 NUL byte was left out of the file's text"},
        {late, 2, "1 NUL byte was left out of the file's text"},
        {wide, 1, "1 NUL byte was left out of the file's text"},
        {"Data002 x\n" + compressedbomb::ZlibOfRepeated(late, ' ', 0, ""), 2,
         "1 NUL byte was left out of the file's text"},
        {three, 1, "3 NUL bytes were left out of the file's text"},
    };
    ScratchFolder folder;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = folder.Path("nul" + std::to_string(i) + ".sgf");
        ASSERT_TRUE(WriteWholeFile(path, cases[i].bytes));
        const FileRead read = ReadGameFile(path);
        ASSERT_EQ(read.games.size(), cases[i].games) << "case " << i;
        const SgfTree& last = read.games.back();
        EXPECT_EQ(last.FirstValue(0, "GN"), "Enc") << "case " << i;
        EXPECT_EQ(last.FirstValue(last.NumNodes() - 2, "C"), "A comment") << "case " << i;
        EXPECT_EQ(read.problems, std::vector<std::string>{cases[i].note}) << "case " << i;
    }
}

// An FO in a file made the game look like a library game whose moves lie in some other file: a
// save then refused it (or a later load read another file's bytes). The offset is not read.
TEST(SgfHostileInput, FileOffsetInAFileIsNotRead) {
    EnsureGameEnvironment();
    std::vector<Node*> roots;
    bool oldMarkup = false;
    {
        GameFile file("(;FO[4]GM[1]SZ[19]GN[stray])(;GM[1]FO[-9]SZ[9];B[cc])");
        ASSERT_TRUE(file.ReadGames(roots, oldMarkup));
    }
    ASSERT_EQ(roots.size(), 2u);
    GameFile out(String8("STRING"), FileStream::kWrite, false);
    for (Node* root : roots) {
        EXPECT_EQ(RootNode::GetInt(root, prop::fileOffset), 0);
        EXPECT_FALSE(Node::MovesNotLoaded(root));
        EXPECT_TRUE(out.WriteGame(root, 0, true, true, false, true));
        Node::DeleteTree(root);
    }
    out.Stream().Flush(true);
    const std::vector<SgfTree> again = ReadSgfText(out.Stream().OutputText().Text());
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].NumNodes(), 2);
}

// The properties of node with their identifiers (registered ones by their number's text) and
// the number of points of each point list.
struct NodeProps {
    std::vector<std::string> idents;
    std::vector<int> points;  // per property; -1 for a property that is not a point list
};

NodeProps PropsOf(Node* node) {
    NodeProps props;
    for (PropertyIterator it(Node::PropList(node)); it; ++it) {
        const Property* p = *it;
        String8 ident;
        if (const auto* unknown = dynamic_cast<const UnknownProperty*>(p)) {
            ident = unknown->Identifier();
        } else {
            Property::AppendChars(Property::IdText(p->ID(), 4), ident);
        }
        props.idents.emplace_back(ident.Text());
        const auto* list = dynamic_cast<const ListProperty*>(p);
        props.points.push_back(list != nullptr ? list->Points().Length() : -1);
    }
    return props;
}

// One node with 40,000 different unregistered identifiers took 10.8 s (each identifier was
// looked up in the node's list and in the list of unregistered identifiers, and each property
// in the game tree's list). Every one is kept, in file order, and written back; a name given
// again adds its value to the first.
TEST(SgfHostileInput, NodeOfManyUnknownIdentifiersReadsWhole) {
    constexpr int kNames = 60000;
    std::string text = "(;GM[1]FF[4]SZ[19]";
    for (int i = 0; i < kNames; ++i) text += "QX" + std::to_string(i) + "[" + std::to_string(i) + "]";
    text += "QX17[again];B[pd])";
    EnsureGameEnvironment();
    GameFile file(text.c_str());
    OwnedRoots roots;
    std::vector<std::string> problems;
    ReadRoots(file, roots, &problems);
    ASSERT_EQ(roots.list.size(), 1u);
    EXPECT_TRUE(problems.empty()) << problems.front();
    const NodeProps props = PropsOf(roots.list[0]);
    ASSERT_EQ(props.idents.size(), size_t(kNames));
    for (int i : {0, 17, kNames / 2, kNames - 1}) EXPECT_EQ(props.idents[size_t(i)], "QX" + std::to_string(i));
    // The list of identifiers read names the first ones only.
    const String8& listed = file.UnregisteredIdentifiers();
    EXPECT_EQ(std::count(listed.Text(), listed.Text() + listed.Length(), ' '),
              int(GameFile::kListedIdentifiers) - 1);

    const std::string written = WriteRootText(roots.list[0]);
    EXPECT_NE(written.find("QX17[17][again]"), std::string::npos);
    EXPECT_NE(written.find("QX" + std::to_string(kNames - 1) + "["), std::string::npos);
    const std::vector<SgfTree> again = ReadSgfText(written);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(Values(again[0], 0, "QX59999"), "59999");
    EXPECT_EQ(again[0].NumNodes(), 2);
}

// n short unknown properties of different identifiers: "QXA[]QXB[]...QXAB[]...".
std::string UnknownProperties(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += "QX";
        for (int k = i; k > 0 || text.back() == 'X'; k /= 26) text += char('A' + k % 26);
        text += "[]";
    }
    return text;
}

// A node of 8 million unknown properties (87 MB) took 2.3 GB and ended in std::bad_alloc
// under a 2 GB cap. Their memory is counted (some 145 bytes each for one node's, while its
// game is read): a file's may take eight times its size, at least 32 MiB; past that the game
// holding them is left out with a message naming the limit, and reading stops. A large file
// (here a long comment) has room for the same properties.
TEST(SgfHostileInput, UnknownPropertiesPastTheirBudgetAreRefused) {
    constexpr int kMany = 300000;  // some 43 MB counted: past 32 MiB
    const std::string many = UnknownProperties(kMany);
    const std::string clean = "(;GM[1]FF[4]GN[clean];B[pd])";
    const std::string bigComment(size_t(12) << 20, 'c');  // a budget of 96 MiB
    struct Case {
        std::string text;
        size_t games;  // kept
        bool refused;
    } cases[] = {
        {"(;GM[1]FF[4]" + many + ";B[pd])", 0, true},
        {clean + "(;GM[1]FF[4];B[pd]" + many + ")" + clean, 1, true},
        {"(;GM[1]FF[4]C[" + bigComment + "]" + many + ";B[pd])", 1, false},
        {"(;GM[1]FF[4]" + UnknownProperties(kMany / 2) + ";B[pd])", 1, false},
    };
    const std::string limit =
        "properties with unknown identifiers need more than " +
        std::to_string(inputlimits::kMinUnknownPropertyBudget) + " bytes of memory (the limit: " +
        std::to_string(inputlimits::kMaxUnknownPropertyRatio) + " times the file's size";
    for (size_t i = 0; i < std::size(cases); ++i) {
        EnsureGameEnvironment();
        GameFile file(cases[i].text.c_str());
        std::vector<SgfTree> games;
        bool oldMarkup = false;
        (void)file.ReadGames(games, oldMarkup);
        ASSERT_EQ(games.size(), cases[i].games) << "case " << i;
        if (!cases[i].refused) {
            EXPECT_EQ(file.InputFailure(), ReadFailure::kNone) << "case " << i;
            EXPECT_TRUE(file.Problems().empty()) << "case " << i;
            // Every property is kept.
            int props = 0;
            const SgfTree& game = games[0];
            for (int p = game.NodeAt(0).firstProp; p != SgfTree::kNone; p = game.PropAt(p).next)
                ++props;
            EXPECT_GE(props, kMany / 2) << "case " << i;
            continue;
        }
        EXPECT_EQ(file.InputFailure(), ReadFailure::kUnknownProperties) << "case " << i;
        String8 failure;
        file.AppendFailureText(failure);
        EXPECT_EQ(std::string(failure.Text()).rfind(limit, 0), 0u) << failure.Text();
        ASSERT_EQ(file.Problems().size(), 1u) << "case " << i;
        const std::string problem = file.Problems()[0].Text();
        EXPECT_EQ(problem, "game " + std::to_string(cases[i].games + 1) + ": " + failure.Text());
        for (const SgfTree& game : games) EXPECT_EQ(game.FirstValue(0, "GN"), "clean");
    }
}

// Games as analysis programs write them: after every move a short value of an identifier
// nobody registered. 2,363 real games (6.6 MB) with SBKV[55.32] on each move kept 1,173: the
// budget counted some 200 bytes for each such property and the rest of the file was refused.
// Every game is read now, with every value, and written back as it was.
TEST(SgfHostileInput, AnalysedCollectionsReadWhole) {
    constexpr int kGames = 1000;
    constexpr int kMoves = 240;  // 240,000 moves in all, each with its values
    struct Case {
        std::vector<std::string> values;  // after every move
    } cases[] = {
        {{"SBKV[55.32]"}},
        {{"SBKV[55.32]", "XWR[0.51]"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string text;
        for (int g = 0; g < kGames; ++g) {
            text += "(;GM[1]FF[4]SZ[19]GN[Game " + std::to_string(g) + "]";
            for (int m = 0; m < kMoves; ++m) {
                const int point = (m * 7 + g) % 361;
                text += std::string(m % 2 == 0 ? ";B[" : ";W[") + char('a' + point % 19) +
                        char('a' + point / 19) + "]";
                for (const std::string& value : cases[i].values) text += value;
            }
            text += ")\n";
        }
        EnsureGameEnvironment();
        GameFile file(text.c_str());
        OwnedRoots roots;
        std::vector<std::string> problems;
        ReadRoots(file, roots, &problems);
        ASSERT_EQ(roots.list.size(), size_t(kGames)) << "case " << i;
        EXPECT_EQ(file.InputFailure(), ReadFailure::kNone) << "case " << i;
        EXPECT_TRUE(problems.empty()) << "case " << i << ": " << problems.front();
        for (const size_t g : {size_t(0), size_t(kGames - 1)}) {
            const std::string written = WriteRootText(roots.list[g]);
            EXPECT_NE(written.find("GN[Game " + std::to_string(g) + "]"), std::string::npos);
            for (const std::string& value : cases[i].values) {
                size_t kept = 0;
                for (size_t at = written.find(value); at != std::string::npos;
                     at = written.find(value, at + 1))
                    ++kept;
                EXPECT_EQ(kept, size_t(kMoves)) << "case " << i << " game " << g << " " << value;
            }
        }
    }
}

// AB[aa:ss] a million times took 99 s and 5.7 GB: every rectangle added its 361 points again.
// A rectangle adds only the points its list does not hold yet; single points given twice stay
// twice, as they always were.
TEST(SgfHostileInput, RepeatedRectanglesHoldEachPointOnce) {
    std::string repeated;
    for (int i = 0; i < 20000; ++i) repeated += "[aa:ss]";
    struct Case {
        std::string node;
        std::vector<int> points;  // of each property of the node, in order
    } cases[] = {
        {"AB" + repeated, {361}},
        {"AB[cc]" + repeated, {361}},  // a single point first, then the rectangles
        {"AB[aa:bb][bb:cc]", {7}},     // the corner shared by the two rectangles once
        {"AB[cc][cc]AB[aa:dd]", {17}},  // two single cc, then the 15 other points
        {"CR[ab][ab:ba]TR[cc:cc]TR[cc:cc]", {4, 1}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string text = "(;GM[1]FF[4]SZ[19];" + cases[i].node + "C[kept])";
        GameFile file(text.c_str());
        OwnedRoots roots;
        ReadRoots(file, roots);
        ASSERT_EQ(roots.list.size(), 1u) << "case " << i;
        Node* node = Node::FirstChild(roots.list[0]);
        ASSERT_NE(node, nullptr) << "case " << i;
        NodeProps props = PropsOf(node);
        ASSERT_EQ(props.points.size(), cases[i].points.size() + 1) << "case " << i;
        for (size_t k = 0; k < cases[i].points.size(); ++k)
            EXPECT_EQ(props.points[k], cases[i].points[k]) << "case " << i << " property " << k;
        EXPECT_EQ(props.idents.back(), "C") << "case " << i;
    }
}

// SZ[99999999999] was read as -1 (the number wrapped in the game information's byte), drawn on
// a 2x2 board and saved as SZ[-1]. A size or handicap out of range is refused with a message
// naming the range; the game is read on 19 lines and keeps its moves.
TEST(SgfHostileInput, OutOfRangeSizeAndHandicapAreRefused) {
    const std::string sizeRange = "(1 to " + std::to_string(inputlimits::kMaxBoardSize) + ")";
    const std::string handicapRange = "(0 to " + std::to_string(inputlimits::kMaxHandicap) + ")";
    struct Case {
        const char* root;
        int size;          // the game tree's board size
        const char* said;  // a part of the problem reported; empty: none
        const char* range;
    } cases[] = {
        {"SZ[99999999999]", 19, "SZ[99999999999]", sizeRange.c_str()},
        {"SZ[-1]", 19, "SZ[-1]", sizeRange.c_str()},
        {"SZ[0]", 19, "SZ[0]", sizeRange.c_str()},
        {"SZ[53]", 19, "SZ[53]", sizeRange.c_str()},
        {"SZ[9]", 9, "", ""},
        {"SZ[19]HA[300]", 19, "HA[300]", handicapRange.c_str()},
        {"SZ[19]HA[99999999999999999999]", 19, "HA[99999999999999999999]", handicapRange.c_str()},
        {"SZ[19]HA[4]", 19, "", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string text =
            std::string("(;GM[1]FF[4]") + cases[i].root + "PB[Kept];B[cc];W[dd]C[kept])";
        GameFile file(text.c_str());
        OwnedRoots roots;
        std::vector<std::string> problems;
        ReadRoots(file, roots, &problems);
        ASSERT_EQ(roots.list.size(), 1u) << "case " << i;
        Node* root = roots.list[0];
        EXPECT_EQ(Node::BoardSize(root), cases[i].size) << "case " << i;
        EXPECT_EQ(Node::MainLineLength(root), 2) << "case " << i;
        const std::string written = WriteRootText(root);
        EXPECT_NE(written.find("SZ[" + std::to_string(cases[i].size) + "]"), std::string::npos)
            << "case " << i << ": " << written;
        EXPECT_NE(written.find("PB[Kept]"), std::string::npos) << "case " << i;
        EXPECT_NE(written.find("C[kept]"), std::string::npos) << "case " << i;
        if (*cases[i].said == 0) {
            EXPECT_TRUE(problems.empty()) << "case " << i << ": " << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << "case " << i;
        EXPECT_NE(problems[0].find(cases[i].said), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(cases[i].range), std::string::npos) << problems[0];
        EXPECT_EQ(written.find(std::string(cases[i].said)), std::string::npos) << written;
    }
}

// A plain file is read in place, and its bytes are not followed by a NUL: a file that ends
// on a page boundary inside a value reads exactly as the same text in memory, game by game.
TEST(SgfHostileInput, FileEndingOnAPageBoundaryInsideAValue) {
    ScratchFolder folder;
    const std::string path = folder.Path("page.sgf");
    std::string text = "(;GM[1]FF[4]SZ[19];B[pd];W[dp])\n(;GM[1]FF[4];B[pp]C[";
    text.resize(2 * 4096, 'x');
    ASSERT_TRUE(WriteWholeFile(path, text));
    const FileRead fromFile = ReadGameFile(path);
    GameFile memory(text.c_str());
    std::vector<SgfTree> fromMemory;
    bool oldMarkup = false;
    memory.ReadGames(fromMemory, oldMarkup);
    ASSERT_EQ(fromFile.games.size(), 2u);
    ASSERT_EQ(fromMemory.size(), 2u);
    const std::string comment = fromFile.games[1].FirstValue(1, "C");
    EXPECT_EQ(comment.size(), text.size() - text.find("C[") - 2);
    EXPECT_EQ(comment, fromMemory[1].FirstValue(1, "C"));
    EXPECT_EQ(fromFile.failure, ReadFailure::kNone);
    std::vector<std::string> memoryProblems;
    for (const String8& problem : memory.Problems()) memoryProblems.emplace_back(problem.Text());
    EXPECT_EQ(fromFile.problems, memoryProblems);

    // Handed over one game at a time, the same games come in the same order.
    GameFile again(String8(path.c_str()), FileStream::kRead, false);
    std::vector<int> moves;
    EXPECT_TRUE(again.ReadGames(
        [&moves](Node* root) {
            moves.push_back(Node::MainLineLength(root));
            Node::DeleteTree(root);
        },
        oldMarkup));
    EXPECT_EQ(moves, (std::vector<int>{2, 1}));
}

// A long value read from a mapped file gives its pages back once read, and the game takes
// over its bytes: the values after it, in the same game and the next ones, and the long ones
// themselves, read as from memory, byte for byte, into the games' trees.
TEST(SgfHostileInput, LongValuesOfAMappedFileReadWhole) {
    ScratchFolder folder;
    const std::string path = folder.Path("long.sgf");
    const auto longText = [](int seed, size_t bytes) {
        std::string out;
        for (int i = 0; out.size() < bytes; ++i) out += "w" + std::to_string(i * seed % 9973) + " ";
        return out;
    };
    const std::vector<std::string> comments = {longText(7, 300000), "short", longText(13, 70000),
                                               longText(31, 500000)};
    const std::string text = "(;GM[1]FF[4]SZ[19]GC[" + comments[0] + "]C[" + comments[1] +
                             "];B[pd]C[" + comments[2] + "];W[dp])\n(;GM[1]FF[4];B[pp]C[" +
                             comments[3] + "];W[dd]C[" + comments[1] + "])\n";
    ASSERT_TRUE(WriteWholeFile(path, text));
    EnsureGameEnvironment();
    std::vector<std::string> read;
    GameFile file(String8(path.c_str()), FileStream::kRead, false);
    bool oldMarkup = false;
    ASSERT_TRUE(file.ReadGames(
        [&read](Node* root) {
            String8 value;
            if (Node::GetText(root, prop::gameComment, value)) read.emplace_back(value.Text());
            for (Node* n = root; n != nullptr; n = Node::Navigate(n, kNavFirstChild)) {
                if (Node::GetText(n, prop::comment, value)) read.emplace_back(value.Text());
            }
            Node::DeleteTree(root);
        },
        oldMarkup));
    EXPECT_EQ(file.InputFailure(), ReadFailure::kNone);
    const std::vector<std::string> expected = {comments[0], comments[1], comments[2],
                                               comments[3], comments[1]};
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(read[i] == expected[i]) << "value " << i;
}

}  // namespace
