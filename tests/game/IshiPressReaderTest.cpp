// Reading Ishi Press text: game information, moves, comments, variations, markup and setup;
// several games in one text; recognising the text without swallowing SGF; damaged texts stop
// with a clear report and keep what was read; games read become game trees and SGF.
#include <random>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "foundation/AlertQueue.h"
#include "foundation/ProgressDialog.h"
#include "foundation/TextModule.h"
#include "game/IshiPressReader.h"
#include "game/SgfTreeNodes.h"
#include "support/ScratchFolder.h"
#include "tree/Node.h"

namespace {

struct IshiRead {
    std::vector<SgfTree> games;
    std::vector<std::string> problems;
    std::string path;
};

// Reads text as a file that allows Ishi Press text.
IshiRead ReadIshiText(const std::string& text, ProgressDialog* progress = nullptr) {
    EnsureGameEnvironment();
    ScratchFolder folder;
    IshiRead out;
    out.path = folder.Path("game.txt");
    EXPECT_TRUE(WriteWholeFile(out.path, text));
    GameFile file(String8(out.path.c_str()), FileStream::kRead, true);
    bool oldMarkup = false;
    file.ReadGames(out.games, oldMarkup, nullptr, false, progress);
    for (const String8& line : file.Problems()) out.problems.emplace_back(line.Text());
    return out;
}

std::string AllProblems(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& line : problems) all += line + "; ";
    return all;
}

// Every node in creation order as "parent:move", moves as B or W and their letters.
std::string Shape(const SgfTree& game) {
    std::string out;
    for (int n = 1; n < game.NumNodes(); ++n) {
        out += std::to_string(game.NodeAt(n).parent) + ":";
        const PropID id = game.MoveId(n);
        if (id == prop::moveBlack) out += "B";
        if (id == prop::moveWhite) out += "W";
        if (id == prop::rsgnBlack) out += "RB";
        if (id == prop::rsgnWhite) out += "RW";
        out += std::string(game.MoveText(n)) + " ";
    }
    return out;
}

// The same for the nodes in tree order (depth first, children first to last), each as its
// depth and move: equal for equal trees whatever order their nodes were made in.
std::string TreeShape(const SgfTree& game) {
    std::string out;
    if (game.NumNodes() == 0) return out;
    std::vector<std::pair<int, int>> stack{{0, 0}};  // node, depth
    while (!stack.empty()) {
        const auto [n, depth] = stack.back();
        stack.pop_back();
        if (n != 0) {
            out += std::to_string(depth);
            const PropID id = game.MoveId(n);
            out += id == prop::moveBlack ? "B" : id == prop::moveWhite ? "W" : id == 0 ? "" : "R";
            out += std::string(game.MoveText(n)) + " ";
        }
        std::vector<int> children;
        for (int c = game.NodeAt(n).firstChild; c != SgfTree::kNone; c = game.NodeAt(c).nextSibling)
            children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({*it, depth + 1});
    }
    return out;
}

constexpr const char* kIshiGame =
    "EVENT Kisei Title Match\n"
    "BOARDSIZE 19\n"
    "Black Player Name 9 dan\n"
    "White Other Name, Honinbo\n"
    "Komi 5 1/2\n"
    "Date 1987-01-14\n"
    "Place Tokyo\n"
    "Result B+R\n"
    "COM\n"
    "This is the opening comment\n"
    "over two lines.\n"
    "\n"
    "Second paragraph.\n"
    "ENDCOM\n"
    "B 1 Q16\n"
    "W 2 D4\n"
    "COM\n"
    "A good move.\n"
    "ENDCOM\n"
    "B 3 Q3\n"
    "VAR\n"
    "B 3 C16\n"
    "W 4 R3\n"
    "ENDVAR\n"
    "W 4 C16\n"
    "MARK \\T@Q16 A@D4\n";

// What the sample game holds, whichever order its nodes are numbered in: markedNode is the
// last move (W C16), which carries the markup.
void ExpectSampleGame(const SgfTree& g, int markedNode) {
    EXPECT_EQ(Values(g, 0, "EV"), "Kisei Title Match");
    EXPECT_EQ(Values(g, 0, "SZ"), "19");
    EXPECT_EQ(Values(g, 0, "PB"), "Player Name");
    EXPECT_EQ(Values(g, 0, "BR"), "9 dan");
    EXPECT_EQ(Values(g, 0, "PW"), "Other Name");
    EXPECT_EQ(Values(g, 0, "WR"), "Honinbo");
    EXPECT_EQ(Values(g, 0, "KM"), "5.5");
    EXPECT_EQ(Values(g, 0, "DT"), "1987-01-14");
    EXPECT_EQ(Values(g, 0, "PC"), "Tokyo");
    EXPECT_EQ(Values(g, 0, "RE"), "B+R");
    EXPECT_EQ(Values(g, 0, "GC"), "This is the opening comment over two lines.\nSecond paragraph.");
    // Q3 is replaced by the variation C16 R3 below D4; play goes on after Q3.
    EXPECT_EQ(TreeShape(g), "1Bpd 2Wdp 3Bpq 4Wcd 3Bcd 4Wqq ");
    EXPECT_EQ(Values(g, 2, "C"), "A good move.");
    EXPECT_EQ(Values(g, markedNode, "TR"), "pd");
    EXPECT_EQ(Values(g, markedNode, "LB"), "dp:A");
}

TEST(IshiPressReader, ReadsAGameWithInformationCommentsAndVariations) {
    const IshiRead read = ReadIshiText(kIshiGame);
    ASSERT_EQ(read.games.size(), 1u) << AllProblems(read.problems);
    EXPECT_TRUE(read.problems.empty()) << AllProblems(read.problems);
    // Nodes are numbered as they were read.
    EXPECT_EQ(Shape(read.games[0]), "0:Bpd 1:Wdp 2:Bpq 2:Bcd 4:Wqq 3:Wcd ");
    ExpectSampleGame(read.games[0], 6);
}

TEST(IshiPressReader, LinesOfAGameTable) {
    struct Case {
        const char* text;
        int node;
        const char* ident;
        const char* values;
    } cases[] = {
        {"B 23 Q16\n", 1, "B", "pd"},
        {"b 23 q16\n", 1, "B", "pd"},  // keywords and points ignore case
        {"W 2 pass\n", 1, "W", ""},
        {"B 9 resign\n", 1, "RB", ""},
        {"Komi 5 1/2\n", 0, "KM", "5.5"},
        {"Komi 6.25\n", 0, "KM", "6.25"},
        {"Komi 0\n", 0, "KM", "(none)"},
        {"Komi seven\n", 0, "KM", "(none)"},
        {"Handicap 3 stones\n", 0, "HA", "3"},
        {"Black Player Name 9 dan\n", 0, "PB", "Player Name"},
        {"Black Player Name 9 dan\n", 0, "BR", "9 dan"},
        {"COM\nBlack: Other Player, Meijin\nENDCOM\n", 0, "PB", "Other Player"},
        {"COM\nBlack: Other Player, Meijin\nENDCOM\n", 0, "BR", "Meijin"},
        {"COM\nWhite wins by resignation\nENDCOM\n", 0, "RE", "White wins by resignation"},
        {"COM\nWhite wins by resignation\nENDCOM\n", 0, "GC", "(none)"},
        {"COM\nRecorded by A. Scribe\nENDCOM\n", 0, "US", "A. Scribe"},
        {"COM\nPlayed 3rd May 1990\nSource: Go Review\nENDCOM\n", 0, "DT", "3rd May 1990"},
        {"COM\nPlayed 3rd May 1990\nSource: Go Review\nENDCOM\n", 0, "SO", "Go Review"},
        {"Place Tokyo\nPlace Osaka\n", 0, "PC", "Tokyo"},  // the first one stays
        {"COM\nBefore any move\nENDCOM\nB 1 Q16\n", 0, "GC", "Before any move"},
        {"B 1 Q16\nCOM\nAfter the move\nENDCOM\n", 1, "C", "After the move"},
        {"B 1 Q16\nCOM\nBlack is thick\nENDCOM\n", 1, "C", "Black is thick"},
        {"B 1 Q16\nCOM\none\nENDCOM\nCOM\ntwo\nENDCOM\n", 1, "C", "one\ntwo"},
        {"COM\r\nline one\r\nline two\r\n\r\nnext\r\nENDCOM\r\n", 0, "GC",
         "line one line two\nnext"},
        {"COM\rold Mac\rline ends\rENDCOM\r", 0, "GC", "old Mac line ends"},
        {"MARK \\T@Q16 A@D4\n", 0, "TR", "pd"},
        {"MARK \\T@Q16 A@D4\n", 0, "LB", "dp:A"},
        {"MARK \\C@Q16 \\d@D4 \\S@C3 \\X@Q4 AB@K10 Z@pass q@Z9\n", 0, "MA", "pd"},
        {"MARK \\C@Q16 \\d@D4 \\S@C3 \\X@Q4 AB@K10 Z@pass q@Z9\n", 0, "RG", "dp"},
        {"MARK \\C@Q16 \\d@D4 \\S@C3 \\X@Q4 AB@K10 Z@pass q@Z9\n", 0, "SQ", "cq"},
        {"MARK \\C@Q16 \\d@D4 \\S@C3 \\X@Q4 AB@K10 Z@pass q@Z9\n", 0, "LB", "jj:AB"},
        {"MARK A@D4 B@Q16\nMARK C@D4\n", 0, "LB", "dp:C|pd:B"},  // labels add up per point
        {"MARK \\T@Q16 \\T@Q16\n", 0, "TR", "pd"},
        {"SETUP B D4 Q16 W D16\n", 0, "AB", "dp|pd"},
        {"SETUP B D4 Q16 W D16\n", 0, "AW", "dd"},
        {"SETUP D4\n", 0, "AB", "(none)"},
        {"SETUP b D4 pass resign D4\n", 0, "AB", "dp"},
        {"HIDE D4 xx Q16 D4\n", 0, "AE", "dp|pd"},
        {"BOARDSIZE 9\nB 1 E5\n", 1, "B", "ee"},
        {"BOARDSIZE 9\nB 1 E5\n", 0, "SZ", "9"},
        {"BOARDSIZE 0\nB 1 Q16\n", 0, "SZ", "19"},
        {"BOARDSIZE 900\n", 0, "SZ", "(none)"},
        // A size after the first move would leave the moves read off the board: it is ignored.
        {"B 1 Q16\nBOARDSIZE 9\nW 2 D16\n", 0, "SZ", "19"},
        {"B 1 Q16\nBOARDSIZE 9\nW 2 D16\n", 2, "W", "dd"},
        {"EVENT\nBOARDSIZE 13\nBOARDSIZE 9\nB 1 E5\n", 0, "SZ", "9"},
        {"USER\nB 1 Q16\nENDUSER\nB 2 D4\n", 1, "B", "dp"},
        {"Remark B 1 Q16\nDIAGRAM\n", 1, "B", "(none)"},
        {"EVENT\nUnknown words\nB 1 Q16\n", 1, "B", "pd"},
        {"EVENT\nB 1 Q1", 1, "B", "ps"},  // the last line has no line end
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const IshiRead read = ReadIshiText(cases[i].text);
        if (std::string(cases[i].values) == "(none)" && read.games.empty()) continue;
        ASSERT_EQ(read.games.size(), 1u) << "case " << i << ": " << AllProblems(read.problems);
        ASSERT_LT(cases[i].node, read.games[0].NumNodes()) << "case " << i;
        EXPECT_EQ(Values(read.games[0], cases[i].node, cases[i].ident), cases[i].values)
            << "case " << i;
        EXPECT_TRUE(read.problems.empty()) << "case " << i << ": " << AllProblems(read.problems);
    }
}

TEST(IshiPressReader, CommentLinesAreKeptWhole) {
    const std::string longLine(300, 'x');
    const IshiRead read = ReadIshiText("B 1 Q16\nCOM\n" + longLine + "\nENDCOM\n");
    ASSERT_EQ(read.games.size(), 1u);
    EXPECT_EQ(Values(read.games[0], 1, "C"), longLine);
}

TEST(IshiPressReader, EachEventStartsAGame) {
    const IshiRead read = ReadIshiText(
        "EVENT First\nB 1 Q16\nW 2 D4\nEVENT Second\nBOARDSIZE 13\nB 1 D4\nEVENT Third\n");
    ASSERT_EQ(read.games.size(), 3u);
    EXPECT_EQ(Values(read.games[0], 0, "EV"), "First");
    EXPECT_EQ(Shape(read.games[0]), "0:Bpd 1:Wdp ");
    EXPECT_EQ(Values(read.games[1], 0, "SZ"), "13");
    EXPECT_EQ(Shape(read.games[1]), "0:Bdj ");
    EXPECT_EQ(Values(read.games[2], 0, "SZ"), "19");  // each game starts on 19 lines
    EXPECT_EQ(read.games[2].NumNodes(), 1);
}

TEST(IshiPressReader, RecognisesOnlyTextThatStartsWithAKeyword) {
    struct Case {
        const char* text;
        size_t games;
    } cases[] = {
        {"COM\nhello\nENDCOM\n", 1},  // "COM" may start the text
        {"  \tEVENT\n", 1},
        {"B 1 Q16", 1},
        {"ENDCOM\nB 1 Q16\n", 0},  // only a comment's keywords: not Ishi Press
        {"Played 1990\nB 1 Q16\n", 0},
        {"Hello there\nB 1 Q16\n", 0},  // the first letters decide for the whole file
        {"12 34\nB 1 Q16\n", 1},        // digits are no letters: the line after decides
        {"", 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const IshiRead read = ReadIshiText(cases[i].text);
        EXPECT_EQ(read.games.size(), cases[i].games) << "case " << i;
    }
}

TEST(IshiPressReader, APreambleLineNeverSwallowsAnSgfGame) {
    const IshiRead read = ReadIshiText("Black Player Name\nB 1 Q16\n(;GM[1]PB[Real];B[aa])\n");
    ASSERT_EQ(read.games.size(), 1u);
    EXPECT_EQ(Values(read.games[0], 0, "PB"), "Real");
    EXPECT_EQ(Shape(read.games[0]), "0:Baa ");
    // Without Ishi Press allowed the same text is plain text before the game.
    const std::vector<SgfTree> plain = ReadSgfText("EVENT\nB 1 Q16\n");
    EXPECT_TRUE(plain.empty());
}

TEST(IshiPressReader, DamagedTextStopsWithAReportAndKeepsWhatWasRead) {
    struct Case {
        const char* text;
        size_t games;
        const char* shapeOfLast;  // null: no game
        const char* problem;
    } cases[] = {
        {"B 1 Q16\nENDVAR\nW 2 D4\n", 1, "0:Bpd ", "line 2: ENDVAR without VAR; the rest"},
        {"EVENT\nVAR\nENDVAR\n", 1, "", "line 3: ENDVAR without VAR"},  // VAR at a root: nothing
        {"B 1 Q16\nW 2 D4\nVAR\nW 2 C16\n", 1, "0:Bpd 1:Wdp 1:Wcd ", "variation is not closed"},
        {"B 1 Q16\nCOM\nunfinished", 1, "0:Bpd ", "comment is not closed"},
        // Inside a comment only ENDCOM counts: the second COM and the move are comment text.
        {"B 1 Q16\nCOM\nCOM\nB 2 D4\n", 1, "0:Bpd ", "a comment is not closed"},
        {"B 1 Q16\nUSER\nUSER\n", 1, "0:Bpd ", "a USER section is not closed"},
        {"B 1 Q16\nUSER\n", 1, "0:Bpd ", "USER section is not closed"},
        {"B 1 Q16\nENDUSER\n", 1, "0:Bpd ", "ENDUSER without USER"},
        {"B 1 Q16\nB Q4\nW 3 D4\n", 1, "0:Bpd ", "line 2: a move without a board point"},
        {"B 1 Q16\nW 2\n", 1, "0:Bpd ", "move without a board point"},
        {"B 1 Q16\nW 2 Z99\n", 1, "0:Bpd ", "move without a board point"},
        {"BOARDSIZE 9\nB 1 Q16\n", 1, "", "move without a board point"},  // off the board
        {"ENDUSER\n", 0, nullptr, "line 1: ENDUSER without USER"},
        {"\n\nB Q16\n", 0, nullptr, "line 3: a move without a board point"},
        // A text in error that made nothing lets the reading go on after its line.
        {"ENDVAR\nB 1 Q16\n", 1, "0:Bpd ", "line 1: ENDVAR without VAR"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const IshiRead read = ReadIshiText(cases[i].text);
        ASSERT_EQ(read.games.size(), cases[i].games) << "case " << i;
        if (cases[i].shapeOfLast != nullptr) {
            EXPECT_EQ(Shape(read.games.back()), cases[i].shapeOfLast) << "case " << i;
        }
        EXPECT_TRUE(HasProblem(read.problems, cases[i].problem))
            << "case " << i << ": " << AllProblems(read.problems);
    }
}

TEST(IshiPressReader, AnErrorIsToldByOneAlertOnlyWhenReadingInteractively) {
    AlertQueue::Clear();
    (void)ReadIshiText("B 1 Q16\nENDVAR\n");
    EXPECT_EQ(AlertQueue::Count(), 0);
    QuietProgress progress;
    const IshiRead read = ReadIshiText("B 1 Q16\nENDVAR\n", &progress);
    AlertRecord alert;
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    EXPECT_EQ(alert.kind, 1);
    std::string expected = read.path + "\n\n";
    expected += Translate(IshiPressReader::kErrorAlertStringId).Text();
    EXPECT_EQ(std::string(alert.text.Text()), expected);
    EXPECT_FALSE(AlertQueue::TakeNext(alert));
    // A text without error posts nothing.
    AlertQueue::Clear();
    (void)ReadIshiText("B 1 Q16\n", &progress);
    EXPECT_EQ(AlertQueue::Count(), 0);
    AlertQueue::Clear();
}

TEST(IshiPressReader, TheSharedReaderFollowsTheProgressObject) {
    QuietProgress first;
    QuietProgress second;
    EXPECT_EQ(IshiPressReader::Shared(&first).Progress(), &first);
    EXPECT_EQ(IshiPressReader::Shared(&first).Progress(), &first);
    EXPECT_EQ(IshiPressReader::Shared(&second).Progress(), &second);
    EXPECT_EQ(IshiPressReader::Shared(nullptr).Progress(), nullptr);
    IshiPressReader::FreeShared();
    IshiPressReader::FreeShared();  // twice is harmless
    EXPECT_EQ(IshiPressReader::Shared(nullptr).Progress(), nullptr);
}

TEST(IshiPressReader, ManyLinesInErrorAreReadInOnePass) {
    // Each line is an error that makes no game, so each one starts a new read; none of them may
    // search the rest of the file again.
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "ENDVAR\n";
    text += "B 1 Q16\n";
    const IshiRead read = ReadIshiText(text);
    ASSERT_EQ(read.games.size(), 1u);
    EXPECT_EQ(Shape(read.games[0]), "0:Bpd ");
    EXPECT_TRUE(HasProblem(read.problems, "line 20000: ENDVAR"));
}

TEST(IshiPressReader, GamesBecomeGameTreesAndSurviveSgf) {
    EnsureGameEnvironment();
    ScratchFolder folder;
    const std::string path = folder.Path("game.txt");
    ASSERT_TRUE(WriteWholeFile(path, std::string(kIshiGame) + "EVENT Second\nB 1 D4\n"));
    GameFile file(String8(path.c_str()), FileStream::kRead, true);
    std::vector<Node*> roots;
    bool oldMarkup = false;
    ASSERT_TRUE(file.ReadGames(roots, oldMarkup));
    ASSERT_EQ(roots.size(), 2u);
    std::vector<SgfTree> fromTrees(2);
    for (size_t i = 0; i < roots.size(); ++i) {
        NodeToSgfTree(roots[i], fromTrees[i]);
        Node::DeleteTree(roots[i]);
    }
    // The tree lists its nodes depth first.
    ExpectSampleGame(fromTrees[0], 4);
    EXPECT_EQ(TreeShape(fromTrees[1]), "1Bdp ");

    // Written as SGF and read back, the games are the same (the reader names the default
    // charset); a second round changes nothing.
    const std::string written = WriteSgfText(fromTrees);
    std::vector<SgfTree> back = ReadSgfText(written);
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(TreeShape(back[i]), TreeShape(fromTrees[i])) << "game " << i;
        EXPECT_EQ(TreeDifference(fromTrees[i], back[i], "CA"), "") << "game " << i;
    }
    const std::string again = WriteSgfText(back);
    std::vector<SgfTree> third = ReadSgfText(again);
    EXPECT_EQ(WriteSgfText(third), again);
}

TEST(IshiPressReader, AGameAtAnOffsetIsReadAfresh) {
    EnsureGameEnvironment();
    ScratchFolder folder;
    const std::string path = folder.Path("game.txt");
    const std::string text = "EVENT One\nB 1 Q16\nEVENT Two\nW 1 D4\n";
    ASSERT_TRUE(WriteWholeFile(path, text));
    GameFile file(String8(path.c_str()), FileStream::kRead, true);
    SgfTree game;
    ASSERT_TRUE(file.ReadGameAtOffset(0, game));
    EXPECT_EQ(Values(game, 0, "EV"), "One");
    ASSERT_TRUE(file.ReadGameAtOffset(int64_t(text.find("EVENT Two")), game));
    EXPECT_EQ(Values(game, 0, "EV"), "Two");
    EXPECT_EQ(Shape(game), "0:Wdp ");
}

// Random texts of keyword lines and junk: every read ends, keeps a sound tree, and the games
// read survive SGF.
TEST(IshiPressReader, RandomTextsReadSoundly) {
    static const char* const kLines[] = {"B 1 Q16",
                                         "W 2 D4",
                                         "B 3 C3",
                                         "W 4 pass",
                                         "B",
                                         "W 5",
                                         "VAR",
                                         "ENDVAR",
                                         "COM",
                                         "ENDCOM",
                                         "text of a comment",
                                         "",
                                         "   ",
                                         "EVENT Game",
                                         "DIAGRAM",
                                         "BOARDSIZE 9",
                                         "BOARDSIZE 13",
                                         "USER",
                                         "ENDUSER",
                                         "MARK \\T@Q16 A@D4 XY@E5",
                                         "SETUP B D4 W Q16",
                                         "HIDE D4",
                                         "Black Someone 3 dan",
                                         "White: Other, 2 dan",
                                         "Komi 6 1/2",
                                         "Handicap 2",
                                         "Remark x",
                                         "Black wins",
                                         "Recorded by me",
                                         "\t\tB 7 K10",
                                         "b 8 k11",
                                         "Z"};
    std::mt19937 random(20261212);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int lines = int(random() % 40);
        for (int i = 0; i < lines; ++i) {
            text += kLines[random() % std::size(kLines)];
            text += (random() % 4 == 0) ? "\r\n" : "\n";
        }
        if (random() % 3 == 0 && !text.empty()) text.resize(random() % text.size());
        const IshiRead read = ReadIshiText(text);
        for (const SgfTree& game : read.games) {
            ASSERT_GT(game.NumNodes(), 0) << "round " << round;
            for (int n = 1; n < game.NumNodes(); ++n)
                ASSERT_LT(game.NodeAt(n).parent, n) << "round " << round;
        }
        std::vector<SgfTree> games = read.games;
        const std::vector<SgfTree> back = ReadSgfText(WriteSgfText(games));
        ASSERT_EQ(back.size(), read.games.size()) << "round " << round;
        for (size_t i = 0; i < back.size(); ++i)
            EXPECT_EQ(TreeShape(back[i]), TreeShape(read.games[i]))
                << "round " << round << " game " << i << "\n"
                << text;
    }
}

}  // namespace
