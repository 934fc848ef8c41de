// Reading SGF: game boundaries, identifiers, values, moves, runs of moves, root information,
// and recovery from damaged files.
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "foundation/AlertQueue.h"
#include "foundation/ProgressDialog.h"
#include "tree/Node.h"

namespace {

TEST(SgfReader, TextBeforeTheFirstGameIsKeptAndJunkBetweenGamesDropped) {
    EnsureGameEnvironment();
    const char* text = "Some notes\r\n(;GM[1];B[aa])\n---\nmore junk\n(;GM[1];W[bb])";
    GameFile file(text);
    std::vector<SgfTree> games;
    bool oldMarkup = true;
    String8 before;
    EXPECT_TRUE(file.ReadGames(games, oldMarkup, &before));
    EXPECT_FALSE(oldMarkup);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(std::string(before.Text()), "Some notes\r\n");
    EXPECT_EQ(Values(games[1], 1, "W"), "bb");
}

TEST(SgfReader, GamesOfOtherKindsAreDroppedAndSizeDefaults) {
    const std::vector<SgfTree> games = ReadSgfText("(;GM[2];B[aa])(;B[aa])");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(Values(games[0], 0, "SZ"), "19");
    EXPECT_EQ(Values(games[0], 0, "CA"), "UTF-8");  // the default encoding is named
}

TEST(SgfReader, MovesPassesAndMoveMarks) {
    const std::vector<SgfTree> games = ReadSgfText("(;SZ[19];B[tt];W[];B[dd!];W[dd?];B[zz];W[DD])");
    ASSERT_EQ(games.size(), 1u);
    const SgfTree& g = games[0];
    ASSERT_EQ(g.NumNodes(), 7);
    EXPECT_EQ(Values(g, 1, "B"), "");
    EXPECT_EQ(Values(g, 2, "W"), "");
    EXPECT_EQ(Values(g, 3, "B"), "dd");
    EXPECT_EQ(Values(g, 3, "TE"), "1");
    EXPECT_EQ(Values(g, 4, "BM"), "1");
    EXPECT_EQ(Values(g, 5, "B"), "(none)");  // off the board: ignored
    EXPECT_EQ(Values(g, 6, "W"), "(none)");
}

TEST(SgfReader, MovesAreReadOnTheBoardSizeOfTheirGame) {
    // Moves written as ;B[xy] are taken at once when their letters name a point on the board;
    // every other move takes the general path: the answers must not differ.
    struct Case {
        const char* text;
        const char* move;      // of node 1
        const char* expected;  // its letters, "" for a pass, "(none)" when ignored
    } cases[] = {
        {"(;SZ[9];B[ii])", "B", "ii"},      // the last line of a small board
        {"(;SZ[9];B[ij])", "B", "(none)"},  // one past it
        {"(;SZ[9];W[tt])", "W", ""},        // a pass on any board up to 19
        {"(;SZ[19];W[ss])", "W", "ss"},     // the last line
        {"(;SZ[19];B[tt])", "B", ""},       // a pass
        {"(;SZ[25];W[yy])", "W", "yy"},     // kept as written on a large board
        {"(;SZ[25];B[tt])", "B", "tt"},     // a point there
        {"(;GM[1];B[ss])", "B", "ss"},      // no size: 19
    };
    for (const Case& c : cases) {
        const std::vector<SgfTree> games = ReadSgfText(c.text);
        ASSERT_EQ(games.size(), 1u) << c.text;
        ASSERT_EQ(games[0].NumNodes(), 2) << c.text;
        EXPECT_EQ(Values(games[0], 1, c.move), c.expected) << c.text;
    }
}

TEST(SgfReader, SequencePropertyBecomesALineOfMoves) {
    const std::vector<SgfTree> games = ReadSgfText("(;SZ[19];S[aabbcc!dd])");
    ASSERT_EQ(games.size(), 1u);
    const SgfTree& g = games[0];
    ASSERT_EQ(g.NumNodes(), 5);
    const char* expected[] = {"B", "aa", "W", "bb", "B", "cc", "W", "dd"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.NodeAt(i + 1).parent, i) << "case " << i;
        EXPECT_EQ(Values(g, i + 1, expected[2 * i]), expected[2 * i + 1]) << "case " << i;
    }
    EXPECT_EQ(Values(g, 3, "TE"), "1");
}

TEST(SgfReader, EscapesAndLineBreaksFollowTheProperty) {
    struct Case {
        const char* sgf;
        const char* ident;
        int style;
        const char* expected;
    } cases[] = {
        {"(;C[one\\\r\ntwo])", "C", 0, "onetwo"},
        {"(;C[one\r\ntwo])", "C", 0, "one\ntwo"},
        {"(;C[one\r\ntwo])", "C", 2, "one two"},
        {"(;C[one\r\n\r\ntwo])", "C", 2, "one \ntwo"},
        {"(;GN[one\r\ntwo])", "GN", 0, "one two"},
        {"(;C[a\\]b])", "C", 0, "a]b"},
        {"(;C[a\\\\b])", "C", 0, "a\\b"},
        {"(;C[tab\there])", "C", 0, "tab here"},
        // Both texts, joined in order (y alone once lost x).
        {"(;C[x]C[y])", "C", 0, "x\ny"},
        {"(;AB[aa]AB[bb])", "AB", 0, "aa|bb"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ScopedOption style(101, cases[i].style);
        const std::vector<SgfTree> games = ReadSgfText(cases[i].sgf);
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        EXPECT_EQ(Values(games[0], 0, cases[i].ident), cases[i].expected) << "case " << i;
    }
}

TEST(SgfReader, IdentifiersKeepTheirFormUnlessLowerCaseMarksTheLongForm) {
    EnsureGameEnvironment();
    GameFile file("(;AddBlack[aa]XyZ[1]KGSDE[2]KGSSW[3]MULTIGOGM[4]SC[cc];Black[bb])");
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    ASSERT_TRUE(file.ReadGames(games, oldMarkup));
    const SgfTree& g = games[0];
    EXPECT_EQ(Values(g, 0, "AB"), "aa");
    EXPECT_EQ(Values(g, 0, "XZ"), "1");
    EXPECT_EQ(Values(g, 0, "KGSDE"), "2");
    EXPECT_EQ(Values(g, 0, "KGSSW"), "3");
    EXPECT_EQ(Values(g, 0, "MULTIGOGM"), "4");
    EXPECT_EQ(Values(g, 0, "KG"), "(none)");
    EXPECT_EQ(Values(g, 0, "SQ"), "cc");  // the old name of a registered property
    EXPECT_EQ(Values(g, 1, "B"), "bb");
    EXPECT_EQ(std::string(file.UnregisteredIdentifiers().Text()), "XyZ KGSDE KGSSW MULTIGOGM");
}

TEST(SgfReader, RootOnlyPropertyOnALaterNodeMovesAloneToTheRoot) {
    const std::vector<SgfTree> games = ReadSgfText("(;GM[1];B[aa]ST[1]C[here];W[bb])");
    ASSERT_EQ(games.size(), 1u);
    const SgfTree& g = games[0];
    ASSERT_EQ(g.NumNodes(), 3);
    EXPECT_EQ(Values(g, 0, "ST"), "1");
    EXPECT_EQ(Values(g, 1, "ST"), "(none)");
    EXPECT_EQ(Values(g, 1, "C"), "here");  // the rest stays on its node
    EXPECT_EQ(g.NodeAt(2).parent, 1);      // and the line goes on below it
    // A second one, with the root already holding it, stays where it is.
    const std::vector<SgfTree> twice = ReadSgfText("(;ST[2];ST[1])");
    EXPECT_EQ(Values(twice[0], 0, "ST"), "2");
    EXPECT_EQ(Values(twice[0], 1, "ST"), "1");
}

TEST(SgfReader, GameInformationOnLaterNodesGoesToTheRootWithoutLosingAValue) {
    const std::vector<SgfTree> games = ReadSgfText("(;GM[1];PB[Black]B[aa];PB[Other])");
    const SgfTree& g = games[0];
    EXPECT_EQ(Values(g, 0, "PB"), "Black");
    EXPECT_EQ(Values(g, 2, "PB"), "Other");
    // A second file format or game type has no meaning below the root and is dropped.
    std::vector<std::string> problems;
    const std::vector<SgfTree> again = ReadSgfText("(;FF[4];FF[3]GM[1]B[aa])", &problems);
    EXPECT_EQ(Values(again[0], 0, "FF"), "4");
    EXPECT_EQ(Values(again[0], 1, "FF"), "(none)");
    EXPECT_EQ(Values(again[0], 1, "GM"), "(none)");
    EXPECT_EQ(Values(again[0], 1, "B"), "aa");
    EXPECT_TRUE(HasProblem(problems, "second file format or game type"));
}

TEST(SgfReader, PreambleThatLooksLikeAnotherFormatIsTextWhenAGameFollows) {
    struct Case {
        const char* text;
        size_t games;
        bool refused;
    } cases[] = {
        {"Free game between two friends\n(;GM[1];B[aa])", 1, false},
        {"Rated game\nOpponent: x\n(;GM[1];B[aa])(;GM[1])", 2, false},
        {"[GameInfo]\nTitle=x\n(;GM[1])", 1, false},
        // Without an SGF game the line starts a game of its own format.
        {"Rated game 19x19\nB: Q16 W: D4\n", 1, false},
        {"[Header]\nLang=JP\n", 1, false},
        {"$$B problem\n", 0, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> problems;
        const std::vector<SgfTree> games = ReadSgfText(cases[i].text, &problems);
        EXPECT_EQ(games.size(), cases[i].games) << "case " << i;
        EXPECT_EQ(HasProblem(problems, "not supported yet"), cases[i].refused) << "case " << i;
    }
}

TEST(SgfReader, DamagedFilesGiveEveryGameThatCanBeRead) {
    struct Case {
        const char* text;
        size_t games;
        int nodesOfLast;
        const char* problem;
    } cases[] = {
        {"(;GM[1];B[aa];W[bb", 1, 3, "ends inside a property value"},
        {"(;GM[1];B[aa];W[bb]", 1, 3, "ends before the game is closed"},
        {"(;GM[1]C[a]b];B[aa])(;GM[1];W[bb])", 2, 2, "outside a property value"},
        {"(;GM[1])\n---\n---\n(;GM[1];B[cc])", 2, 2, nullptr},
        {"(;GM[1](;B[aa](;W[bb]", 1, 3, "ends before the game is closed"},
        {"((;B[aa]))", 1, 1, nullptr},
        {"()", 0, 0, nullptr},
        {"(;;;", 1, 3, "ends before the game is closed"},
        {"", 0, 0, nullptr},
        {"(", 0, 0, nullptr},
        {"(;C[\\", 1, 1, "ends inside a property value"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> problems;
        const std::vector<SgfTree> games = ReadSgfText(cases[i].text, &problems);
        ASSERT_EQ(games.size(), cases[i].games) << "case " << i;
        if (!games.empty()) {
            EXPECT_EQ(games.back().NumNodes(), cases[i].nodesOfLast) << "case " << i;
        }
        if (cases[i].problem != nullptr) {
            EXPECT_TRUE(HasProblem(problems, cases[i].problem)) << "case " << i;
        }
    }
}

TEST(SgfReader, LargeBoardsKeepEveryMoveAndWarnOnlyInteractively) {
    std::vector<std::string> problems;
    const std::vector<SgfTree> games = ReadSgfText("(;SZ[25];B[xx];W[aa])", &problems);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(Values(games[0], 0, "SZ"), "25");
    EXPECT_EQ(Values(games[0], 1, "B"), "xx");
    EXPECT_TRUE(HasProblem(problems, "larger than 19"));
    AlertQueue::Clear();
    GameFile::SetBoardSizeWarningArmed(true);
    (void)ReadSgfText("(;SZ[25];B[xx])");
    EXPECT_EQ(AlertQueue::Count(), 0);  // no progress object: no alert
    EXPECT_TRUE(GameFile::BoardSizeWarningArmed());
    // Opened interactively: one alert, then none until the warning is armed again.
    QuietProgress progress;
    for (int round = 0; round < 3; ++round) {
        GameFile file("(;SZ[25];B[xx])(;SZ[21])");
        std::vector<SgfTree> games;
        bool oldMarkup = false;
        file.ReadGames(games, oldMarkup, nullptr, round == 2, &progress);
        EXPECT_EQ(games.size(), 2u) << "round " << round;
        AlertRecord alert;
        const bool posted = AlertQueue::TakeNext(alert);
        EXPECT_EQ(posted, round != 1) << "round " << round;
        if (posted) {
            EXPECT_EQ(alert.stringId, GameFile::kBoardTooLargeAlert) << "round " << round;
        }
        EXPECT_FALSE(AlertQueue::TakeNext(alert)) << "round " << round;
        AlertQueue::Clear();  // as if the user dismissed it
    }
    GameFile::SetBoardSizeWarningArmed(true);
}

TEST(SgfReader, ProgressCountsEveryGameRead) {
    EnsureGameEnvironment();
    const char* text = "(;GM[1];B[aa])(;GM[2])(;GM[1];W[bb])(;GM[1])";
    QuietProgress progress;
    GameFile file(text);
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    file.ReadGames(games, oldMarkup, nullptr, false, &progress);
    EXPECT_EQ(progress.items, 3);  // the game that is not Go is not counted
    QuietProgress treeProgress;
    GameFile again(text);
    std::vector<Node*> roots;
    again.ReadGames(roots, oldMarkup, nullptr, false, &treeProgress);
    EXPECT_EQ(treeProgress.items, 3);
    for (Node* root : roots) Node::DeleteTree(root);
}

TEST(SgfReader, VeryLongLinesAndDeepVariationsReadAndWriteWithoutRecursion) {
    std::string line = "(;GM[1]";
    for (int i = 0; i < 100000; ++i) line += i % 2 == 0 ? ";B[aa]" : ";W[bb]";
    line += ")";
    std::string deep = "(;GM[1]";
    for (int i = 0; i < 1000; ++i) deep += "(;B[aa](;W[bb])";
    for (int i = 0; i < 1000; ++i) deep += ")";
    deep += ")";
    for (const std::string* text : {&line, &deep}) {
        std::vector<SgfTree> games = ReadSgfText(*text);
        ASSERT_EQ(games.size(), 1u);
        const int nodes = games[0].NumNodes();
        EXPECT_EQ(nodes, text == &line ? 100001 : 2001);
        const std::vector<SgfTree> again = ReadSgfText(WriteSgfText(games));
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(TreeDifference(games[0], again[0]), "");
    }
}

TEST(SgfReader, OtherCharsetsAreDecodedPerGame) {
    // "é" in Latin-1, then the same game in UTF-8.
    const std::vector<SgfTree> games =
        ReadSgfText("(;CA[ISO-8859-1]PB[Ren\xE9])(;CA[UTF-8]PB[Ren\xC3\xA9])");
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(Values(games[0], 0, "PB"), "Ren\xC3\xA9");
    EXPECT_EQ(Values(games[1], 0, "PB"), "Ren\xC3\xA9");
    // Shift JIS (decoded before its syntax is read) next to a UTF-8 game that must stay as is.
    const std::vector<SgfTree> mixed =
        ReadSgfText("(;CA[Shift_JIS]C[\x88\xCD\x8C\xE9])(;CA[UTF-8]C[\xE5\x9B\xB2])");
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(Values(mixed[0], 0, "C"), "\xE5\x9B\xB2\xE7\xA2\x81");
    EXPECT_EQ(Values(mixed[1], 0, "C"), "\xE5\x9B\xB2");
}

TEST(SgfReader, GameAtAnOffset) {
    EnsureGameEnvironment();
    const std::string text = "(;GM[1];B[aa])\r\njunk (;GM[1];W[bb];B[cc])";
    const size_t second = text.find("(;GM[1];W");
    struct Case {
        int64_t offset;
        bool found;
        int nodes;
    } cases[] = {{0, true, 2},
                 {int64_t(second), true, 3},
                 {int64_t(second) - 3, true, 3},
                 {int64_t(text.size()), false, 0},
                 {-1, false, 0}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameFile file(text.c_str());
        SgfTree game;
        EXPECT_EQ(file.ReadGameAtOffset(cases[i].offset, game), cases[i].found) << "case " << i;
        EXPECT_EQ(game.NumNodes(), cases[i].nodes) << "case " << i;
    }
}

}  // namespace
