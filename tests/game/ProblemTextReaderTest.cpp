// The problem-text reader: name and diagram into the root's setup, solution lines into lines of
// moves below it with their first move marked right or wrong; malformed diagrams give no game,
// malformed solution lines end the problem with what was read.
#include <string>
#include <vector>

#include "OlderFormatTestUtil.h"

namespace {

// The first moves of every line below the root, each with its mark: "B pc TE W qc | ...".
std::string SolutionLines(const SgfTree& game) {
    std::string out;
    for (int first = game.NodeAt(0).firstChild; first != SgfTree::kNone;
         first = game.NodeAt(first).nextSibling) {
        if (!out.empty()) out += " | ";
        for (int node = first; node != SgfTree::kNone; node = game.NodeAt(node).firstChild) {
            if (node != first) out += ' ';
            out += game.MoveId(node) == prop::moveBlack ? "B " : "W ";
            out += game.MoveText(node).empty() ? std::string("pass")
                                               : std::string(game.MoveText(node));
            if (Values(game, node, "TE") != "(none)") out += " TE";
            if (Values(game, node, "BM") != "(none)") out += " BM";
        }
    }
    return out;
}

const char* const kProblemText =
    "$ P12 Corner life\r\nAPQ?QQKAA[BBx\r\nA+d #1:PQQQ:\r\n?-l #2:@@RR:\r\n";

}  // namespace

TEST(ProblemTextReader, NameDiagramAndSolutionLines) {
    const std::vector<SgfTree> games = ReadSgfText(kProblemText);
    ASSERT_EQ(games.size(), 1u);
    const SgfTree& g = games[0];
    EXPECT_EQ(Values(g, 0, "N"), "P12 Corner life");
    EXPECT_EQ(Values(g, 0, "SZ"), "19");
    EXPECT_EQ(Values(g, 0, "AB"), "pc");  // 'Q' counts rows from the bottom: the third line
    EXPECT_EQ(Values(g, 0, "AW"), "qc");
    EXPECT_EQ(Values(g, 0, "IL"), "as");
    EXPECT_EQ(Values(g, 0, "TR"), "br");
    EXPECT_EQ(SolutionLines(g), "B pc TE W qc | W pass BM B rb");
}

TEST(ProblemTextReader, EdgesOfTheFormat) {
    struct Case {
        const char* text;
        size_t games;
        const char* lines;  // of the first game
    } cases[] = {
        // No white stones, a blank between cells, a bad letter, a cut-off cell: no game.
        {"$ P1\nAAAABB\nA+d #1:CC:", 0, ""},
        {"$ P1\nAAA ?BB\nA+d #1:CC:", 0, ""},
        {"$ P1\nAAA?BZ\nA+d #1:CC:", 0, ""},
        {"$ P1\nAAA?B", 0, ""},
        {"$P1\nAAA?BB\n", 0, ""},
        {"$ p1\nAAA?BB\n", 0, ""},
        // A blank after the colon is malformed: the line adds nothing and ends the problem.
        {"$ P1\nAAA?BB\nA+d #1: CCDD:\nA+d #2:EE:", 1, ""},
        {"$ P1\nAAA?BB\nA+d #1:CCDD:\nA+d #1:CCD:\nA+d #3:EE:", 1, "B cq TE W dp"},
        // A line without moves marks nothing (it has no move of its own).
        {"$ P1\nAAA?BB\nA+d #1:CC:\n?-l #2::\n", 1, "B cq TE"},
        {"$ P1\nAAA?BB\nA-d #2::\n", 1, ""},
        // Continuations in the diagram and the moves, line breaks among the moves.
        {"$ P1\nAAA\\\r\n\\?BB\nA+d #1:CC\\\r\nDD\r\nEE:", 1, "B cq TE W dp B eo"},
        // Wrong sign or kind ends the problem; other text between lines is skipped.
        {"$ P1\nAAA?BB\nA+d #1:CC:\nAnswer\nA+d #2:DD:", 1, "B cq TE"},
        {"$ P1\nAAA?BB\nnotes here\nA+x #1:CC:", 1, ""},
        {"$ P1\nAAA?BB\nA+d #1:CC", 1, "B cq TE"},
        {"$ P1\nAAA?BB\nA+d #1", 1, ""},
        {"$ P1\nAAA?BB", 1, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<SgfTree> games = ReadSgfText(cases[i].text);
        ASSERT_EQ(games.size(), cases[i].games) << "case " << i;
        if (!games.empty()) {
            EXPECT_EQ(SolutionLines(games[0]), cases[i].lines) << "case " << i;
        }
    }
}

TEST(ProblemTextReader, ProblemsFollowEachOther) {
    const std::vector<SgfTree> games = ReadSgfText(
        std::string(kProblemText) + "$ P13 Second\nAAA?BB\nA+d #1:CC:\"\n$ P14 Third\nAAA?BB\nA+d");
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(Values(games[1], 0, "N"), "P13 Second");
    EXPECT_EQ(SolutionLines(games[1]), "B cq TE");
    EXPECT_EQ(Values(games[2], 0, "N"), "P14 Third");
    // A sign that is the start of the next problem is not swallowed by a cut-off line.
    const std::vector<SgfTree> next = ReadSgfText("$ P1\nAAA?BB\nA$ P2\nAAA?BB\n");
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(Values(next[1], 0, "N"), "P2");
}

TEST(ProblemTextReader, CutOffTextIsReadWithoutHarm) {
    const std::string text = std::string(kProblemText) + kProblemText;
    for (size_t length = 0; length <= text.size(); ++length) {
        const std::vector<SgfTree> games = ReadSgfText(text.substr(0, length));
        EXPECT_LE(games.size(), 2u) << "length " << length;
    }
}

TEST(ProblemTextReader, ProblemsBecomeTreesAndComeBackFromSgf) {
    EXPECT_EQ(TreeRoundTrip(kProblemText), "");
}

TEST(ProblemTextReader, AGameIsReadAtItsOffset) {
    EnsureGameEnvironment();
    const std::string text = std::string(kProblemText) + "$ P13 Second\nAAA?BB\nA+d #1:CC:";
    GameFile file(text.c_str());
    SgfTree game;
    ASSERT_TRUE(file.ReadGameAtOffset(int64_t(text.find("$ P13")), game));
    EXPECT_EQ(Values(game, 0, "N"), "P13 Second");
    EXPECT_FALSE(file.ReadGameAtOffset(int64_t(text.size()), game));
}
