// Texts that are not valid UTF-8 (a Latin-1 or Shift JIS file without CA read as UTF-8, or texts
// the named charset cannot read) are never destroyed: the reader keeps every byte, the game
// carries the warning, the display repairs what it shows, and the writer writes the bytes back
// as read without claiming a charset for them.
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "game/TextEncodingWarning.h"
#include "support/StdText.h"
#include "tree/Node.h"

namespace {

// The games of an SGF text as game trees.
void ReadText(const std::string& text, OwnedRoots& roots, std::vector<std::string>* problems) {
    GameFile file(text.c_str());
    ReadRoots(file, roots, problems);
}

TEST(SgfTextsKeptAsRead, BytesSurviveAndTheGameCarriesTheWarning) {
    struct Case {
        const char* sgf;
        const char* comment;  // C of the first node below the root, as stored
        bool warned;
        const char* charset;  // CA written, "" for none
    };
    const Case cases[] = {
        // Latin-1 without CA, read with the default encoding UTF-8.
        {"(;GM[1];C[caf\xE9])", "caf\xE9", true, ""},
        {"(;GM[1];C[caf\xC3\xA9])", "caf\xC3\xA9", false, "UTF-8"},
        {"(;GM[1];C[plain])", "plain", false, ""},
        // A named charset converts; a file whose bytes its CA cannot read keeps them.
        {"(;CA[ISO-8859-1];C[caf\xE9])", "caf\xC3\xA9", false, "UTF-8"},
        {"(;CA[UTF-8];C[caf\xE9])", "caf\xE9", true, ""},
        {"(;CA[EUC-KR];C[\xFF\xFF])", "\xFF\xFF", true, ""},
        // Game information, labels and figure titles alike.
        {"(;PB[Ren\xE9];C[x])", "x", true, ""},
        {"(;GN[\x93\xFA];C[x])", "x", true, ""},
        {"(;GM[1];LB[aa:\xE9]C[x])", "x", true, ""},
        {"(;GM[1];FG[1:\xE9]C[x])", "x", true, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        OwnedRoots roots;
        std::vector<std::string> problems;
        ReadText(cases[i].sgf, roots, &problems);
        ASSERT_EQ(roots.list.size(), 1u) << "case " << i;
        Node* root = roots.list[0];
        String8 comment;
        ASSERT_TRUE(Node::GetText(Node::FirstChild(root), prop::comment, comment)) << "case " << i;
        EXPECT_EQ(Str(comment), cases[i].comment) << "case " << i;

        String8 warning("unset");
        EXPECT_EQ(TextEncodingWarning(root, warning), cases[i].warned) << "case " << i;
        EXPECT_EQ(Str(warning), cases[i].warned ? Str(Translate(kStrWarningTextsNotUtf8)) : "")
            << "case " << i;
        EXPECT_EQ(HasProblem(problems, Translate(kStrWarningTextsNotUtf8).Text()), cases[i].warned)
            << "case " << i;

        // Written back: no CA over bytes that are not UTF-8, and every value byte for byte.
        const std::string written = WriteRootText(root);
        const size_t ca = written.find("CA[");
        const std::string charset =
            ca == std::string::npos ? "" : written.substr(ca + 3, written.find(']', ca) - ca - 3);
        EXPECT_EQ(charset, cases[i].charset) << "case " << i << ": " << written;
        const std::string value = std::string("C[") + cases[i].comment + "]";
        EXPECT_NE(written.find(value), std::string::npos) << "case " << i << ": " << written;

        // Read again, the game is the same and still carries the warning.
        OwnedRoots again;
        ReadText(written, again, nullptr);
        ASSERT_EQ(again.list.size(), 1u) << "case " << i;
        EXPECT_EQ(WriteRootText(again.list[0]), written) << "case " << i;
        EXPECT_EQ(TextEncodingWarning(again.list[0], warning), cases[i].warned) << "case " << i;
    }
}

TEST(SgfTextsKeptAsRead, TheInputBytesComeBackInEveryTextClass) {
    // Every byte from 0x80 to 0xFF, alone and after ASCII, in a comment, a label, a figure
    // title, a game-information text and an unknown property.
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
        bytes.push_back(char(b));
        bytes.push_back('a');
    }
    const std::string sgf = "(;GM[1]FF[4]SZ[19]EV[" + bytes + "]XQ[" + bytes + "];C[" + bytes +
                            "]LB[aa:" + bytes + "]FG[2:" + bytes + "])";
    OwnedRoots roots;
    ReadText(sgf, roots, nullptr);
    ASSERT_EQ(roots.list.size(), 1u);
    String8 warning;
    EXPECT_TRUE(TextEncodingWarning(roots.list[0], warning));
    const std::string written = WriteRootText(roots.list[0]);
    EXPECT_EQ(written.find("CA["), std::string::npos);
    for (const char* head : {"EV[", "XQ[", "C[", "LB[aa:", "FG[2:"}) {
        EXPECT_NE(written.find(head + bytes + "]"), std::string::npos) << head << " in " << written;
    }
}

// The flat game the reader fills is written the same way.
TEST(SgfTextsKeptAsRead, TheFlatGameNamesNoCharsetEither) {
    struct Case {
        const char* sgf;
        bool named;  // whether CA[UTF-8] is written
    };
    const Case cases[] = {
        {"(;C[\xE9])", false},
        {"(;CA[UTF-8]C[\xE9])", false},
        {"(;CA[EUC-KR]C[\xB0\xA1]GC[\xFF])", false},  // one text the charset cannot read
        {"(;C[\xC3\xA9])", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> problems;
        std::vector<SgfTree> games = ReadSgfText(cases[i].sgf, &problems);
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        EXPECT_EQ(games[0].HasInvalidUTF8(), !cases[i].named) << "case " << i;
        EXPECT_EQ(HasProblem(problems, Translate(kStrWarningTextsNotUtf8).Text()), !cases[i].named)
            << "case " << i;
        const std::string written = WriteSgfText(games);
        EXPECT_EQ(written.find("CA[") != std::string::npos, cases[i].named)
            << "case " << i << ": " << written;
    }
}

// A Shift JIS file without CA whose second bytes are '\' or ']' (0x5C, 0x5D) reads right once
// option DefaultEncoding names its encoding: the whole file is decoded before its syntax.
TEST(SgfTextsKeptAsRead, DefaultEncodingReadsAFileWithoutCharset) {
    EnsureGameEnvironment();
    // "表ソ" in Shift JIS: 0x95 0x5C and 0x83 0x5C.
    const std::string sgf = "(;GM[1];C[\x95\x5C\x83\x5C])";
    ScopedOption encoding(kOptDefaultEncoding, 0x0A01);
    OwnedRoots roots;
    std::vector<std::string> problems;
    ReadText(sgf, roots, &problems);
    ASSERT_EQ(roots.list.size(), 1u);
    String8 comment;
    ASSERT_TRUE(Node::GetText(Node::FirstChild(roots.list[0]), prop::comment, comment));
    EXPECT_EQ(Str(comment), "\xE8\xA1\xA8\xE3\x82\xBD");
    String8 warning;
    EXPECT_FALSE(TextEncodingWarning(roots.list[0], warning));
    EXPECT_TRUE(problems.empty()) << problems[0];
}

// The warning is a shown text: the shipped translations give it in English, and it names the
// option that reads such files right.
TEST(SgfTextsKeptAsRead, TheWarningHasItsEnglishText) {
    TranslationTable table(String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), 9);
    const std::string text = Str(table.Get(kStrWarningTextsNotUtf8, 9));
    EXPECT_EQ(text.rfind("TODO: ", 0), std::string::npos) << text;
    EXPECT_NE(text.find("not valid UTF-8"), std::string::npos) << text;
    EXPECT_NE(text.find("DefaultEncoding"), std::string::npos) << text;
}

// Values the program reads as numbers are written back as read while the user leaves them:
// time texts, milliseconds, an empty TM; a value its type cannot hold (a capture that is no
// point, a point off the board) is kept as written instead of dropped.
TEST(SgfTextsKeptAsRead, ValuesAreWrittenAsRead) {
    const struct {
        const char* sgf;
        std::vector<std::string> kept;  // as written back
    } cases[] = {
        {"(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[Black]PW[White]BL[8hr 59m]WL[0:20:20]TM[];B[pd]"
         "BL[1645.506];W[dd]WL[1636];B[qp])",
         {"BL[8hr 59m]", "WL[0:20:20]", "TM[]", "BL[1645.506]", "WL[1636]"}},
        {"(;GM[1]TM[1:30:00]OT[5x30 byo-yomi];B[pd]BL[0.001]OB[3];W[dd]WL[-2.5])",
         {"TM[1:30:00]", "BL[0.001]", "WL[-2.5]", "OB[3]"}},
        {"(;GM[1]TM[600];B[pd]BL[59 sec\\]])", {"TM[600]", "BL[59 sec\\]]"}},
        {"(;GM[1];B[pd]TC[5]TR[dd][zz])", {"TC[5]", "TR[dd][zz]"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        OwnedRoots roots;
        ReadText(cases[i].sgf, roots, nullptr);
        ASSERT_EQ(roots.list.size(), 1u) << "case " << i;
        const std::string written = WriteRootText(roots.list[0]);
        for (const std::string& kept : cases[i].kept)
            EXPECT_NE(written.find(kept), std::string::npos) << "case " << i << ": " << written;
        EXPECT_EQ(written.find("GN["), std::string::npos) << "case " << i << ": " << written;
        OwnedRoots again;
        ReadText(written, again, nullptr);
        ASSERT_EQ(again.list.size(), 1u) << "case " << i;
        EXPECT_EQ(WriteRootText(again.list[0]), written) << "case " << i;
    }
}

// A time the program sets is written in its own form; one it reads as a count of seconds
// gives that count.
TEST(SgfTextsKeptAsRead, AChangedTimeIsWrittenInSeconds) {
    OwnedRoots roots;
    ReadText("(;GM[1];B[pd]BL[1645.506])", roots, nullptr);
    ASSERT_EQ(roots.list.size(), 1u);
    Node* move = Node::FirstChild(roots.list[0]);
    EXPECT_EQ(Node::GetInt(move, prop::timeBlack), 1645506);
    Node::SetInt(move, prop::timeBlack, 1200000);
    const std::string written = WriteRootText(roots.list[0]);
    EXPECT_NE(written.find("BL[1200.0]"), std::string::npos) << written;
}

// Older files write move and position annotations without a value: each is the normal degree
// (a mark the program shows, counts and finds), written back empty as read; a degree the user
// changes is written as a number.
TEST(SgfTextsKeptAsRead, EmptyAnnotationsAreMarksOfTheNormalDegree) {
    const char* sgf =
        "(;FF[3]SZ[19];B[aa]TE[];W[bb]BM[];B[cc]DM[];W[dd]GB[];B[ee]GW[];W[ff]UC[];B[gg]HO[]"
        ";W[hh]DO[];B[ii]IT[];W[jj]TE[ ])";
    const PropID ids[] = {prop::goodMove,  prop::badMove, prop::evenPos, prop::goodBlack,
                          prop::goodWhite, prop::unclear, prop::hotSpot, prop::doubtful,
                          prop::interest,  prop::goodMove};
    OwnedRoots roots;
    ReadText(sgf, roots, nullptr);
    ASSERT_EQ(roots.list.size(), 1u);
    Node* n = roots.list[0];
    for (size_t i = 0; i < std::size(ids); ++i) {
        n = Node::FirstChild(n);
        ASSERT_NE(n, nullptr) << "node " << i + 1;
        EXPECT_TRUE(Node::HasProp(n, ids[i])) << "node " << i + 1;
        const bool valueless = ids[i] == prop::doubtful || ids[i] == prop::interest;
        if (!valueless) {
            EXPECT_EQ(Node::GetInt(n, ids[i]), 1) << "node " << i + 1;
        }
    }
    Node* good = Node::FirstChild(roots.list[0]);
    Node* bad = Node::FirstChild(good);
    EXPECT_TRUE(Node::HasGoodMoveMark(good));
    EXPECT_TRUE(Node::HasBadMoveMark(bad));
    const std::string written = WriteRootText(roots.list[0]);
    for (const char* kept :
         {"TE[]", "BM[]", "DM[]", "GB[]", "GW[]", "UC[]", "HO[]", "DO[]", "IT[]"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept << " in " << written;
    // A degree set by the user is written as its number.
    Node::SetInt(bad, prop::badMove, 2);
    EXPECT_NE(WriteRootText(roots.list[0]).find("BM[2]"), std::string::npos);
    OwnedRoots again;
    ReadText(written, again, nullptr);
    ASSERT_EQ(again.list.size(), 1u);
    EXPECT_EQ(WriteRootText(again.list[0]), written);
}

// A number property whose value is empty or no number holds no number: it is kept as it was
// written, never saved as a 0 nobody gave. A number given is written as its number.
TEST(SgfTextsKeptAsRead, AMissingNumberIsNotWrittenAsZero) {
    const struct {
        const char* sgf;
        const char* written;  // as written back
        const char* invented;  // what must not be written; null: nothing to check
    } cases[] = {
        {"(;GM[1]PM[];B[pd])", "PM[]", "PM[0]"},
        {"(;GM[1];B[pd]MN[])", "MN[]", "MN[0]"},
        {"(;GM[1];B[pd]V[])", "V[]", "V[0]"},
        {"(;GM[1];B[pd]OB[])", "OB[]", "OB[0]"},
        {"(;GM[1];B[pd]V[x])", "V[x]", "V[0]"},
        {"(;GM[1];B[pd]PM[two])", "PM[two]", "PM[0]"},
        {"(;GM[1];B[pd]OB[-])", "OB[-]", "OB[0]"},
        {"(;GM[1];B[pd]V[.])", "V[.]", "V[0]"},
        // Numbers given, zero among them, stay numbers.
        {"(;GM[1]PM[2];B[pd]MN[0]V[-0.5]OB[0])", "PM[2]", nullptr},
        {"(;GM[1];B[pd]MN[0]V[-0.5]OB[0])", "MN[0]", nullptr},
        {"(;GM[1];B[pd]V[-0.5]OB[0])", "V[-0.5]", nullptr},
        {"(;GM[1];B[pd]OB[0])", "OB[0]", nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        OwnedRoots roots;
        ReadText(cases[i].sgf, roots, nullptr);
        ASSERT_EQ(roots.list.size(), 1u) << "case " << i;
        const std::string written = WriteRootText(roots.list[0]);
        EXPECT_NE(written.find(cases[i].written), std::string::npos)
            << "case " << i << ": " << written;
        if (cases[i].invented != nullptr) {
            EXPECT_EQ(written.find(cases[i].invented), std::string::npos)
                << "case " << i << ": " << written;
        }
        OwnedRoots again;
        ReadText(written, again, nullptr);
        ASSERT_EQ(again.list.size(), 1u) << "case " << i;
        EXPECT_EQ(WriteRootText(again.list[0]), written) << "case " << i;
    }
}

// KM[0] is a komi given: other programs read a missing KM with a default of their own. It is
// kept through a save, in either form, while a game without KM stays without. A komi written
// with a fraction, as some older files do, keeps its half point. A komi that is no number is
// no komi of 0: it is not written at all.
TEST(SgfTextsKeptAsRead, AKomiOfZeroIsKept) {
    const struct {
        const char* sgf;
        const char* written;  // the KM written; null: none
    } cases[] = {
        {"(;GM[1]SZ[19]KM[0];B[pd])", "KM[0]"},
        {"(;GM[1]SZ[19]KM[0.0];B[pd])", "KM[0]"},
        {"(;GM[1]SZ[19]KM[0.00]HA[0];B[pd])", "KM[0]"},
        {"(;GM[1]SZ[19]KM[-0.5];B[pd])", "KM[-0.5]"},
        {"(;GM[1]SZ[19]KM[5 1/2];B[pd])", "KM[5.5]"},
        {"(;GM[1]SZ[19]KM[-6 1/2];B[pd])", "KM[-6.5]"},
        {"(;GM[1]SZ[19]KM[6.5 1/2];B[pd])", "KM[6.5]"},  // not a whole number and a fraction
        {"(;GM[1]SZ[19];B[pd])", nullptr},
        {"(;GM[1]SZ[19]KM[];B[pd])", nullptr},  // an empty value gives none
        {"(;GM[1]SZ[19]KM[?];B[pd])", nullptr},
        {"(;GM[1]SZ[19]KM[none];B[pd])", nullptr},
        {"(;GM[1]SZ[19]KM[-];B[pd])", nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        OwnedRoots roots;
        ReadText(cases[i].sgf, roots, nullptr);
        ASSERT_EQ(roots.list.size(), 1u) << "case " << i;
        Node* root = roots.list[0];
        EXPECT_EQ(RootNode::HasMember(root, prop::komi), cases[i].written != nullptr)
            << "case " << i;
        const std::string written = WriteRootText(root);
        if (cases[i].written == nullptr) {
            EXPECT_EQ(written.find("KM["), std::string::npos) << "case " << i << ": " << written;
            continue;
        }
        EXPECT_NE(written.find(cases[i].written), std::string::npos)
            << "case " << i << ": " << written;
        // A copy of the game keeps it too; deleting KM leaves none.
        Node* copy = Node::CopyTree(root);
        EXPECT_NE(WriteRootText(copy).find(cases[i].written), std::string::npos) << "case " << i;
        Node::DeleteTree(copy);
        RootNode::DeleteMember(root, prop::komi);
        EXPECT_EQ(WriteRootText(root).find("KM["), std::string::npos) << "case " << i;
    }
}

}  // namespace
