// Game trees written in the file formats 1, 3 and 4: every property class read from a file
// of each format and written in each format has that format's syntax (point lists compressed
// and letter-and-number points only in format 4, tt passes only in format 3 and only where tt
// is no point, the view window of older formats as two corners), ':' stays escaped in
// composed values, and the game read back is the game written. Moves written as letter and
// number read back whole, and after a save the root holds what the file says.
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameTestEnv.h"
#include "GameTreeCompare.h"
#include "board/PointCode.h"
#include "game/SgfRootMembers.h"
#include "game/SgfTreeNodes.h"
#include "support/StdText.h"
#include "tree/Property.h"
#include "tree/PropertyList.h"
#include "tree/PropertyValueText.h"

namespace {

constexpr int kWriteCompressed = kOptionWriteCompressed;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A game holding a property of every class the writer writes, as a file of format ff has it:
// format 4 with compressed lists, the view window as a rectangle and empty passes; formats 1
// and 3 with plain lists, two view corners and tt passes (format 1 with its long identifiers
// and SC for SQ).
std::string Fixture(int ff) {
    std::string text =
        "(;FF[@FF]GM[1]SZ[19]GN[Formats]PB[Black]BR[3d]PW[White]WR[2k]EV[Event]RO[1]"
        "DT[2026-12-12]PC[Place]HA[2]KM[6.5]RE[W+R]CP[copy]US[user]RU[Japanese]T[level:5]\n"
        "GC[game comment]ST[2]TM[5400]OT[5x30 byo-yomi]PM[2]XX[a][b]KGSDE[x]\n"
        "@AB[aa][ab][ba][bb]AW@AWPL[W]\n"
        ";B[pd]C[a\\]b\\\\c:d]N[name]TE[2]V[2.5]MN[5]WL[30.5]BL[90]OB[3]OW[4]TU[1.5]\n"
        "MA[cc][cd]TR[ce]CR[cf]@SQ[cg]SL[ch]DD[]TB[]TW[ss]VW@VWIL[jj]LN[aa:bb]AR[cc:dd]\n"
        "L[ee][ef]M[gg]\n"
        ";W[dp]AE[aa]LB[aa:x\\:y][bb:z]FG[3:fig\\:title]KO[]DO[]IT[]GB[1]GW[2]DM[1]HO[1]UC[1]"
        "BM[1]\n"
        ";B@PASS\n"
        "(;W[qq]EG[1:2:3])\n"
        "(;W[cc];RB@PASS))\n";
    const bool old = ff < 4;
    text = ReplaceAll(text, "@FF", std::to_string(ff));
    text = ReplaceAll(text, "@AB", ff == 1 ? "AddBlack" : "AB");
    text = ReplaceAll(text, "@AW", old ? "[dd][ed][de][ee]" : "[dd:ee]");
    text = ReplaceAll(text, "@SQ", old ? "SC" : "SQ");
    text = ReplaceAll(text, "@VW", old ? "[aa][cc]" : "[aa:cc]");
    return ReplaceAll(text, "@PASS", old ? "[tt]" : "[]");
}

// The bytes WriteGame gives for root in format ff (0: the game's own), AP left out unless
// writeAP.
std::string WriteNodeGame(Node* root, int ff, bool writeAP = false) {
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    EXPECT_TRUE(file.WriteGame(root, ff, false, writeAP, false, true));
    file.Stream().Flush(true);
    const String8& out = file.Stream().OutputText();
    return std::string(out.Text(), size_t(out.Length()));
}

bool NotInFormat3(PropID id) {
    return (Property::Flags(id) & propflag::notFF3) != 0;
}

bool IsMoveNumber(PropID id) {
    return id >= prop::moveBlack && id <= prop::rsgnWhite;
}

// The classes of the properties that a node of a game can hold and the writer writes: every
// registered number with an identifier and a prototype, but the moves (kept in the node
// word) and the game information (kept in the root record).
std::set<std::string> WrittenClasses() {
    std::set<std::string> classes;
    for (PropID n = prop::unknown + 1; n < prop::tableSize; ++n) {
        const Property* prototype = Property::Prototype(n);
        if (prototype == nullptr || Property::IdText(n, 4) == 0 || IsMoveNumber(n) ||
            RootNode::IsMember(n) || (Property::Flags(n) & propflag::dontWrite) != 0)
            continue;
        classes.insert(typeid(*prototype).name());
    }
    return classes;
}

std::set<std::string> ClassesInTree(Node* root) {
    std::set<std::string> classes;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        if (!Node::HasProps(n)) continue;
        for (PropertyIterator it(Node::FullNodeOf(n)->props); it; ++it)
            classes.insert(typeid(**it).name());
    }
    return classes;
}

}  // namespace

// The table of round trips: the fixture read in each format, written in each format with and
// without letter-and-number points, has the syntax of the format written and reads back as
// the same game (what format 3 lacks left out when a game is written down to it).
TEST(SgfFormats, EveryPropertyClassRoundTripsBetweenFormats1And3And4) {
    EnsureGameEnvironment();
    ScopedOption compressed(kWriteCompressed, 1);
    const std::set<std::string> wanted = WrittenClasses();
    for (int source : {1, 3, 4}) {
        TreeOwner tree(ReadOneTree(Fixture(source)));
        ASSERT_NE(tree.root, nullptr) << "format " << source;
        ASSERT_EQ(CountNodes(tree.root), 7) << "format " << source;
        const std::set<std::string> held = ClassesInTree(tree.root);
        for (const std::string& name : wanted)
            EXPECT_EQ(held.count(name), 1u) << "format " << source << " lacks class " << name;
        for (int target : {1, 3, 4}) {
            for (int coordinates : {0, 1}) {
                ScopedOption coords(kOptionGoCoordsInFile, coordinates);
                // A save sets the root's FF: each write starts from the game as read.
                TreeOwner read(ReadOneTree(Fixture(source)));
                const std::string label = "from " + std::to_string(source) + " to " +
                                          std::to_string(target) + " coordinates " +
                                          std::to_string(coordinates);
                const std::string text = WriteNodeGame(read.root, target);
                EXPECT_TRUE(Has(text, "FF[" + std::to_string(target) + "]")) << label;
                const bool letterNumber = target == 4 && coordinates == 1;
                // Point lists: rectangles and letter-and-number points in format 4 only.
                const char* stones = target < 4      ? "AB[aa][ab][ba][bb]"
                                     : letterNumber ? "AB[A19:B18]"
                                                    : "AB[aa:bb]";
                EXPECT_TRUE(Has(text, stones)) << label << "\n" << text;
                EXPECT_TRUE(Has(text, target < 4     ? "VW[aa][cc]"
                                      : letterNumber ? "VW[A19:C17]"
                                                     : "VW[aa:cc]"))
                    << label << "\n"
                    << text;
                EXPECT_TRUE(Has(text, letterNumber ? "MA[C17:C16]"
                                      : target < 4 ? "MA[cc][cd]"
                                                   : "MA[cc:cd]"))
                    << label << "\n"
                    << text;
                EXPECT_TRUE(Has(text, letterNumber ? ";B[Q16]" : ";B[pd]")) << label;
                EXPECT_TRUE(Has(text, target < 4 ? "SC[" : "SQ[")) << label;
                // Passes and resignations: tt in format 3, empty otherwise, never a word.
                const std::string pass = target == 3 ? "[tt]" : "[]";
                EXPECT_TRUE(Has(text, ";B" + pass)) << label << "\n" << text;
                EXPECT_TRUE(Has(text, ";RB" + pass)) << label << "\n" << text;
                // ':' inside the text of a composed value stays escaped; in a plain text not.
                EXPECT_TRUE(Has(text, letterNumber ? "LB[A19:x\\:y][B18:z]" : "LB[aa:x\\:y][bb:z]"))
                    << label << "\n"
                    << text;
                EXPECT_TRUE(Has(text, "FG[3:fig\\:title]")) << label;
                EXPECT_TRUE(Has(text, "C[a\\]b\\\\c:d]")) << label;
                TreeOwner back(ReadOneTree(text));
                ASSERT_NE(back.root, nullptr) << label;
                const bool downTo3 = target == 3 && source != 3;
                EXPECT_EQ(NodeTreeDifference(tree.root, back.root,
                                             downTo3 ? NotInFormat3 : nullptr),
                          "")
                    << label << "\n" << text;
            }
        }
    }
}

// A few games whose bytes were worked out by hand from the rules of each format.
TEST(SgfFormats, BytesOfSmallGamesInEachFormat) {
    EnsureGameEnvironment();
    ScopedOption compressed(kWriteCompressed, 1);
    struct Case {
        const char* input;
        int format;       // written in this format
        int coordinates;  // GoCoordsInFile
        const char* written;
    };
    const Case cases[] = {
        {"(;FF[3]SZ[19]AB[aa][ab][ba][bb]MA[cc][cd];B[])", 3, 0,
         "(;GM[1]FF[3]SZ[19]\r\nAB[aa][ab][ba][bb]MA[cc][cd];B[tt])\r\n\r\n"},
        {"(;FF[3]SZ[19]AB[aa][ab][ba][bb]MA[cc][cd];B[])", 1, 0,
         "(;GM[1]FF[1]SZ[19]\r\nAB[aa][ab][ba][bb]MA[cc][cd];B[])\r\n\r\n"},
        {"(;FF[3]SZ[19]AB[aa][ab][ba][bb]MA[cc][cd];B[])", 4, 0,
         "(;GM[1]FF[4]SZ[19]\r\nAB[aa:bb]MA[cc:cd];B[])\r\n\r\n"},
        {"(;FF[3]SZ[19]VW[aa][cc])", 0, 0, "(;GM[1]FF[3]SZ[19]VW[aa][cc])\r\n\r\n"},
        {"(;FF[3]SZ[19]VW[aa][cc])", 4, 0, "(;GM[1]FF[4]SZ[19]VW[aa:cc])\r\n\r\n"},
        {"(;FF[3]SZ[19]AB[aa][ab][ba][bb];B[pd])", 0, 1,
         "(;GM[1]FF[3]SZ[19]\r\nAB[aa][ab][ba][bb];B[pd])\r\n\r\n"},
        {"(;FF[3]SZ[19]AB[aa][ab][ba][bb];B[pd];W[])", 4, 1,
         "(;GM[1]FF[4]SZ[19]\r\nAB[A19:B18];B[Q16];W[])\r\n\r\n"},
        {"(;FF[3]SZ[9]AB[aa];B[ee];W[ii])", 4, 1,
         "(;GM[1]FF[4]SZ[9]\r\nAB[A9];B[E5];W[J1])\r\n\r\n"},
        // On a board above 19, tt is a point: a pass stays empty in format 3.
        {"(;FF[3]SZ[25];B[];W[tt])", 0, 0, "(;GM[1]FF[3]SZ[25];B[];W[tt])\r\n\r\n"},
        {"(;FF[4]LB[aa:x\\:y\\:z][bb:\\]]FG[3:fig\\:title])", 0, 0,
         "(;GM[1]FF[4]SZ[19]LB[aa:x\\:y\\:z][bb:\\]]\r\nFG[3:fig\\:title])\r\n\r\n"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ScopedOption coords(kOptionGoCoordsInFile, cases[i].coordinates);
        TreeOwner tree(ReadOneTree(cases[i].input));
        ASSERT_NE(tree.root, nullptr) << "case " << i;
        EXPECT_EQ(WriteNodeGame(tree.root, cases[i].format), cases[i].written) << "case " << i;
    }
}

// ':' escapes of labels and figure titles survive the flat form as well: read and written back
// without the game tree in between.
TEST(SgfFormats, ColonEscapesOfComposedValuesSurviveTheFlatForm) {
    const char* const texts[] = {
        "(;GM[1]FF[4]SZ[19]CA[UTF-8]LB[aa:x\\:y][cc:a\\:b\\:c])\r\n\r\n",
        "(;GM[1]FF[4]SZ[19]CA[UTF-8]\r\nFG[3:fig\\:title])\r\n\r\n",
        "(;GM[1]FF[4]SZ[19]CA[UTF-8]\r\nFG[]\r\nC[plain: no escape])\r\n\r\n",
    };
    for (size_t i = 0; i < std::size(texts); ++i) {
        std::vector<SgfTree> games = ReadSgfText(texts[i]);
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        std::string written = WriteSgfText(games);
        // AP is added by the writer; the rest is as read.
        const size_t ap = written.find("AP[");
        ASSERT_NE(ap, std::string::npos) << "case " << i;
        written.erase(ap, written.find(']', ap) + 1 - ap);
        EXPECT_EQ(written, texts[i]) << "case " << i;
    }
}

// Moves written as letter and number are read as the points they name, with their marks;
// what names no point of the board is left out with a problem noted.
TEST(SgfFormats, MovesWrittenAsLetterAndNumberAreRead) {
    struct Case {
        const char* text;
        int point;  // of the first move; 0: no move
        const char* mark;
    };
    const Case cases[] = {
        {"(;SZ[19];B[Q16])", MakePoint(16, 4), nullptr},
        {"(;SZ[19];W[D4])", MakePoint(4, 16), nullptr},  // the five-byte form read at once
        {"(;SZ[19];B[T19])", MakePoint(19, 1), nullptr},
        {"(;SZ[19];B[J10])", MakePoint(9, 10), nullptr},  // no letter I
        {"(;SZ[9];B[E5])", MakePoint(5, 5), nullptr},
        {"(;SZ[19];B[Q16!])", MakePoint(16, 4), "TE"},
        {"(;SZ[19];B[C3?])", MakePoint(3, 17), "BM"},
        {"(;SZ[9];B[K5])", 0, nullptr},  // beyond the ninth column
        {"(;SZ[19];B[Z1])", 0, nullptr},
        {"(;SZ[19];B[A20])", 0, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> problems;
        std::vector<SgfTree> games = ReadSgfText(cases[i].text, &problems);
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        TreeOwner tree(SgfTreeToNode(games[0]));
        Node* first = Node::FirstChild(tree.root);
        ASSERT_NE(first, nullptr) << "case " << i;
        int move = 0;
        if (Node::IsMove(first)) Node::GetMove(move, first);
        EXPECT_EQ(move & 0x3ff, cases[i].point) << "case " << i;
        EXPECT_EQ(HasProblem(problems, "a move off the board was ignored"), cases[i].point == 0)
            << "case " << i;
        if (cases[i].mark != nullptr) {
            const PropID id = cases[i].mark[0] == 'T' ? prop::goodMove : prop::badMove;
            EXPECT_TRUE(Node::HasProp(first, id)) << "case " << i;
        }
    }
}

// Random games on 9, 13 and 19 lines, with passes and variations, written with
// letter-and-number points come back with every move.
TEST(SgfFormats, GamesWrittenWithLetterAndNumberPointsReadBackWithEveryMove) {
    EnsureGameEnvironment();
    ScopedOption coords(kOptionGoCoordsInFile, 1);
    std::mt19937 random(20261212);
    for (int size : {9, 13, 19}) {
        for (int game = 0; game < 4; ++game) {
            std::string text = "(;FF[4]GM[1]SZ[" + std::to_string(size) + "]";
            int moves = 0;
            int passes = 0;
            for (int line = 0; line < 2; ++line) {
                text += line == 0 ? "(" : ")(;C[variation]";
                for (int i = 0; i < 60; ++i) {
                    text += i % 2 == 0 ? ";B[" : ";W[";
                    if (random() % 15 == 0) {
                        ++passes;
                    } else {
                        text += char('a' + random() % unsigned(size));
                        text += char('a' + random() % unsigned(size));
                        ++moves;
                    }
                    text += "]";
                }
            }
            text += "))";
            TreeOwner tree(ReadOneTree(text));
            ASSERT_NE(tree.root, nullptr);
            const std::string written = WriteNodeGame(tree.root, 0);
            // Every move on a point is written as letter and number, every pass empty.
            size_t letterNumber = 0;
            size_t empty = 0;
            for (size_t at = written.find(";B["); at != std::string::npos;
                 at = written.find(";B[", at + 1)) {
                const char c = written[at + 3];
                letterNumber += c >= 'A' && c <= 'T' ? 1 : 0;
                empty += c == ']' ? 1 : 0;
            }
            for (size_t at = written.find(";W["); at != std::string::npos;
                 at = written.find(";W[", at + 1)) {
                const char c = written[at + 3];
                letterNumber += c >= 'A' && c <= 'T' ? 1 : 0;
                empty += c == ']' ? 1 : 0;
            }
            EXPECT_EQ(letterNumber, size_t(moves)) << "size " << size << " game " << game;
            EXPECT_EQ(empty, size_t(passes)) << "size " << size << " game " << game;
            std::vector<std::string> problems;
            std::vector<SgfTree> back = ReadSgfText(written, &problems);
            ASSERT_EQ(back.size(), 1u);
            EXPECT_TRUE(problems.empty()) << problems.front();
            TreeOwner again(SgfTreeToNode(back[0]));
            EXPECT_EQ(NodeTreeDifference(tree.root, again.root), "")
                << "size " << size << " game " << game << "\n" << written;
        }
    }
}

// After a save the root holds the FF, GM, AP and CA of the file written; a failed write and a
// file of changes only leave it as it was.
TEST(SgfFormats, TheRootSaysWhatTheFileSaysAfterASave) {
    EnsureGameEnvironment();
    const auto rootText = [](Node* root, PropID id) {
        String8 text;
        return RootNode::GetText(root, id, text, false) ? std::string(text.Text()) : std::string();
    };
    // The value of the root's ident as written (empty when it is not written).
    const auto fileText = [](const std::string& written, const std::string& ident) {
        const size_t at = written.find(ident + "[");
        if (at == std::string::npos) return std::string();
        const size_t start = at + ident.size() + 1;
        return written.substr(start, written.find(']', start) - start);
    };
    struct Case {
        const char* input;
        int format;
        bool writeAP;
    };
    const Case cases[] = {
        {"(;FF[3]GM[1]AP[Other:1.0]CA[ISO-8859-1]C[caf\xe9];B[aa])", 4, true},
        {"(;FF[3]GM[1]AP[Other:1.0]CA[ISO-8859-1]C[plain];B[aa])", 1, true},
        {"(;FF[4]GM[1]AP[Other:1.0]C[plain];B[aa])", 0, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        TreeOwner tree(ReadOneTree(cases[i].input));
        ASSERT_NE(tree.root, nullptr) << "case " << i;
        const std::string written = WriteNodeGame(tree.root, cases[i].format, cases[i].writeAP);
        const int format = cases[i].format == 0 ? 4 : cases[i].format;
        EXPECT_EQ(RootNode::GetInt(tree.root, prop::format), format) << "case " << i;
        EXPECT_EQ(RootNode::GetInt(tree.root, prop::game), 1) << "case " << i;
        EXPECT_EQ(rootText(tree.root, prop::applic), fileText(written, "AP")) << "case " << i;
        EXPECT_EQ(rootText(tree.root, prop::encoding), fileText(written, "CA")) << "case " << i;
        EXPECT_EQ(rootText(tree.root, prop::applic).empty(), !cases[i].writeAP) << "case " << i;
        // A game just written has no changes to show.
        EXPECT_EQ(Node::LastChanged(tree.root), nullptr) << "case " << i;
    }
    // Nothing changes when the file cannot be written, nor for a file of changes only.
    TreeOwner tree(ReadOneTree("(;FF[3]GM[1]AP[Other:1.0]CA[ISO-8859-1]C[x];B[aa])"));
    ASSERT_NE(tree.root, nullptr);
    {
        GameFile file(String8("/nonexistent-folder-of-folians/out.sgf"), FileStream::kWrite, false);
        EXPECT_FALSE(file.WriteGame(tree.root, 4, false, true, false, true));
    }
    {
        Node::AddMarks(tree.root, kNodeUserChanged);
        GameFile file(String8("STRING"), FileStream::kWrite, false);
        EXPECT_TRUE(file.WriteGame(tree.root, 4, false, true, true, true));
    }
    EXPECT_EQ(RootNode::GetInt(tree.root, prop::format), 3);
    EXPECT_EQ(rootText(tree.root, prop::applic), "Other:1.0");
    EXPECT_EQ(rootText(tree.root, prop::encoding), "ISO-8859-1");
}
