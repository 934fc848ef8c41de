// Figure marks of books made from games: small SGF fixtures of our own with the marks each
// gets, the move ranges of comments, trees left exactly as they were, and very long and very
// deep trees.
#include "book/FigureMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "DiagramTestUtil.h"
#include "GameTreeSamples.h"
#include "RecordedGames.h"
#include "foundation/FileStream.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "game/GameFile.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

namespace {

// "index:FG" for every node with a figure, in pre-order (the root is 0), FG in hex, with
// "/MN" when the node has a move number.
std::string Marks(Node* root) {
    std::string out;
    int index = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root), ++index) {
        if (!Node::Has(n, prop::figure)) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%s%d:%x", out.empty() ? "" : " ", index,
                      Node::FigureFlags(n));
        out += text;
        int mn = 0;
        if (Node::GetIntIfPresent(n, prop::mvNumber, mn)) out += "/" + std::to_string(mn);
    }
    return out;
}

struct MarksCase {
    const char* what;
    std::string sgf;
    int split;
    const char* marks;
};

std::vector<MarksCase> MarksCases() {
    return {
        {"plain line", "(;SZ[19]" + SgfMoves(120) + ")", 50, "1:1103/1 51:1103/51 101:1103/101"},
        {"plain line, count rule off", "(;SZ[19]" + SgfMoves(120) + ")", 0, "1:1103/1"},
        {"a branch", "(;SZ[19];B[aa];W[bb](;B[cc];W[dd])(;B[ee];W[ff]))", 50,
         "1:1103/1 3:1103/3 4:1103/4 5:901/1"},
        {"range 1-40 on the first move", "(;SZ[19];B[aa]C[1-40 the opening]" + SgfMoves(59) + ")",
         50, "1:1503/1 41:1103/41 51:1103/51"},
        {"range from the move before",
         "(;SZ[19]" + SgfMoves(10) + ";B[ss]C[Remark\n10 - 40: a fight]" + SgfMoves(49) + ")", 50,
         "1:1103/1 11:3503/11 41:1103/41 51:1103/51"},
        {"range with an en dash",
         "(;SZ[19]" + SgfMoves(10) +
             ";B[ss]C[10\xE2\x80\x93"
             "40]" +
             SgfMoves(49) + ")",
         50, "1:1103/1 11:3503/11 41:1103/41 51:1103/51"},
        {"a range too large for an int is text",
         "(;SZ[19]" + SgfMoves(10) + ";B[ss]C[10-99999999999]" + SgfMoves(49) + ")", 50,
         "1:1103/1 11:1103/11 12:1103/12 51:1103/51"},
        {"a commented move", "(;SZ[19]" + SgfMoves(5) + ";B[ss]C[look]" + SgfMoves(3) + ")", 50,
         "1:1103/1 6:1103/6 7:1103/7"},
        {"setup only: a problem", "(;SZ[9]AB[aa][bb]AW[cc])", 50, "0:101/0"},
        {"a problem in a variation", "(;SZ[9];B[aa](;W[bb])(;AB[cc]))", 50,
         "1:1103/1 2:1103/2 3:101/1"},
        {"genre", "(;GE[life and death]AB[aa];B[bb];W[cc])", 50, "0:101/0 1:101/1"},
        {"BK bit 2: no marks", "(;BK[4]" + SgfMoves(60) + "(;B[ss])(;B[rr]))", 50, ""},
        {"BK bit 2 keeps the game's own figures", "(;BK[6];B[aa]FG[3:Own];W[bb])", 50, "1:3"},
        {"BK bit 1 alone marks", "(;BK[2]" + SgfMoves(3) + ")", 50, "1:1103/1"},
        {"a figure on an empty node stands for its child", "(;SZ[19];B[aa];FG[259:T]C[x];W[bb])",
         50, "1:1103/1 2:103"},
        {"a figure above in the variation", "(;SZ[19];B[aa](;W[bb])(;W[cc];B[dd];W[ee]C[x]))", 50,
         "1:1103/1 2:1103/2 3:901/1"},
        {"a comment in between ends the figure above",
         "(;SZ[19];B[aa](;W[bb])(;W[cc];B[dd]C[y];W[ee]C[x]))", 50,
         "1:1103/1 2:1103/2 3:901/1 5:901/1"},
        {"a figure of the file skips the nodes after it",
         "(;SZ[19];B[aa](;W[bb])(;W[cc];B[dd]FG[1:];W[ee](;B[ff])(;B[gg])))", 50,
         "1:1103/1 2:1103/2 3:901/1 4:1 7:901/1"},
        {"after a commented parent in a variation",
         "(;SZ[19];B[aa](;W[bb])(;W[cc];B[dd]C[y];W[ee];B[ff]C[z]))", 50,
         "1:1103/1 2:1103/2 3:901/1 5:901/1"},
        {"variations at the root", "(;SZ[9](;B[aa];W[bb])(;B[cc];W[dd]))", 50,
         "1:1103/1 2:1103/2 3:901/1"},
        {"MN restarts the count", "(;SZ[19]" + SgfMoves(10) + ";B[ss]MN[1]" + SgfMoves(60) + ")",
         50, "1:1103/1 11:1103/1 61:1103/51"},
    };
}

TEST(FigureMarks, MarksOfSmallGames) {
    for (const MarksCase& c : MarksCases()) {
        auto trees = ReadTrees(c.sgf);
        ASSERT_EQ(trees->roots.size(), 1u) << c.what;
        const std::string before = TreesSnapshot(*trees);
        {
            FigureMarks marks(GameList(*trees), c.split);
            EXPECT_EQ(Marks(trees->roots[0]), c.marks) << c.what;
        }
        EXPECT_EQ(TreesSnapshot(*trees), before) << c.what;
    }
}

// A variation of the main line is walked again by the visit of every earlier variation of the
// same branch point; what the first visit marked counts for the later ones.
TEST(FigureMarks, LaterVisitsSeeTheMarksOfEarlierOnes) {
    // W[ff] follows a commented move; it starts a diagram only when a node on its line below
    // has a figure, which B[gg] gets during the first visit (it has a sibling): the second
    // visit cuts at W[ff].
    auto trees =
        ReadTrees("(;SZ[19];B[aa](;W[bb])(;W[cc])(;W[dd];B[ee]C[x];W[ff](;B[gg])(;B[hh])))");
    FigureMarks marks(GameList(*trees), 50);
    EXPECT_EQ(Marks(trees->roots[0]), "1:1103/1 2:1103/2 3:901/1 4:901/1 6:901/1 7:901/1 8:901/1");
}

TEST(FigureMarks, ReplacedFiguresComeBackAndLoadedGamesStayUnchanged) {
    auto trees = ReadTrees(
        "(;GE[problem]FG[259:Title]AB[aa];B[bb]FG[7:Mine];W[cc])"
        "(;SZ[9];B[aa](;W[bb]FG[1:x])(;W[cc]PM[2]MN[5]))");
    for (Node* root : trees->roots) Node::MarkLoaded(root);
    const std::string before = TreesSnapshot(*trees);
    {
        FigureMarks marks(GameList(*trees), 50);
        EXPECT_EQ(Marks(trees->roots[0]), "0:101/0 1:101/1");
        EXPECT_EQ(Node::FigureText(trees->roots[0]), "");
        EXPECT_EQ(Marks(trees->roots[1]), "1:1103/1 2:1 3:901/5");
        EXPECT_EQ(marks.FigureNodes().size(), 4u);
        for (Node* root : trees->roots)
            for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
                EXPECT_EQ(Node::FlagsOf(n) & kNodeUserChanged, 0u);
        marks.RemoveMarks();
        EXPECT_EQ(TreesSnapshot(*trees), before);
        EXPECT_EQ(Node::FigureText(trees->roots[0]), "Title");
    }
    EXPECT_EQ(TreesSnapshot(*trees), before);  // the second removal changes nothing
}

TEST(FigureMarks, OptionGivesTheCount) {
    EnsureDiagramOptions();
    auto trees = ReadTrees("(;SZ[19]" + SgfMoves(70) + ")");
    const int saved = Options::GetInt(kOptDiagramSplitMoves);
    Options::SetInt(kOptDiagramSplitMoves, 30);
    {
        FigureMarks marks(GameList(*trees));
        EXPECT_EQ(Marks(trees->roots[0]), "1:1103/1 31:1103/31 61:1103/61");
    }
    Options::SetInt(kOptDiagramSplitMoves, saved);
}

TEST(MoveRange, RangesAtTheStartOfALine) {
    const struct {
        const char* line;
        bool found;
        int first;
        int last;
        int position;
    } cases[] = {
        {"1-40", true, 1, 40, 4},
        {"1 - 40. The opening", true, 1, 40, 8},
        {"12\xE2\x80\x93"
         "30: middle",
         true, 12, 30, 9},
        {"12 \xE2\x80\x93 30", true, 12, 30, 9},
        {" \t\v\f5-6 ..: x", true, 5, 6, 12},
        {"-3-5", true, -3, 5, 4},
        {"7-9\nnext", true, 7, 9, 3},
        {"1 -40", false, 0, 0, 0},
        {"1-", false, 0, 0, 0},
        {"a1-2", false, 0, 0, 0},
        {"1--", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"99999999999-1", false, 0, 0, 0},
        {"1-2147483648", false, 0, 0, 0},
        {"^1-2", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int first = 0;
        int last = 0;
        int position = 0;
        EXPECT_EQ(ParseMoveRange(String8(c.line), first, last, position), c.found) << c.line;
        EXPECT_EQ(first, c.first) << c.line;
        EXPECT_EQ(last, c.last) << c.line;
        EXPECT_EQ(position, c.position) << c.line;
    }
}

TEST(MoveRange, TheFirstLineOfACommentWithARange) {
    const struct {
        const char* sgf;
        bool found;
        int first;
        int last;
    } cases[] = {
        {"(;B[aa]C[Intro\nmore\n10-20 fight\n30-40])", true, 10, 20},
        {"(;B[aa]C[no range here])", false, 0, 0},
        {"(;B[aa])", false, 0, 0},
        {"(;B[aa]C[line\n\n5-6])", true, 5, 6},
    };
    for (const auto& c : cases) {
        auto trees = ReadTrees(c.sgf);
        int first = 0;
        int last = 0;
        EXPECT_EQ(FindMoveRangeInComment(MainLineNode(trees->roots[0], 1), first, last), c.found)
            << c.sgf;
        EXPECT_EQ(first, c.first) << c.sgf;
        EXPECT_EQ(last, c.last) << c.sgf;
    }
}

// The rules as plainly as they can be written, walking the tree for every question (slow on
// big trees): the reference the random trees are checked against.
class PlainFigureRules {
  public:
    explicit PlainFigureRules(int split) : m_split(split) {}

    void MarkGame(Node* root) {
        if ((Node::GetInt(root, prop::book) & 4) != 0) return;
        int64_t moveNumber = 0;
        int64_t since = 0;
        int64_t limit = -1;
        Node* n = root;
        while (n != nullptr) {
            if (!Node::IsMainLine(n)) {
                MarkSubtree(n);
            } else {
                int mn = 0;
                if (Node::GetIntIfPresent(n, prop::mvNumber, mn)) moveNumber = int64_t(mn) - 1;
                if (Node::IsMove(n)) ++moveNumber;
                const bool problem = Problem(n);
                bool marked = problem;
                if (!marked && !Figure(n) && (Node::IsMove(n) || Setup(n)) && moveNumber >= limit &&
                    !ParentIsFigureMarker(n)) {
                    marked = moveNumber == limit ||
                             (since != 0 && m_split > 0 && (moveNumber - 1) % m_split == 0) ||
                             (since == 0 && moveNumber == 1) || Node::HasPrevSibling(n) ||
                             Node::NextSibling(n) != nullptr || BreakAfterParent(n) ||
                             (Comment(n) && !FigureAbove(n));
                }
                if (marked) {
                    int value = problem ? kFigureProblem : kFigureMainLine;
                    int first = 0;
                    int last = 0;
                    if (FindMoveRangeInComment(n, first, last)) {
                        limit = int64_t(last) + 1;
                        if (!problem)
                            value = first == moveNumber - 1 ? kFigureRangeBefore : kFigureWithRange;
                    }
                    SetFigure(n, value);
                    if (!Node::Has(n, prop::printMode)) Node::SetInt(n, prop::printMode, 1);
                    if (!Node::Has(n, prop::mvNumber))
                        Node::SetInt(n, prop::mvNumber, Node::MoveNumber(n, true, true));
                }
                since = (Figure(n) ? 0 : since) + (Node::IsMove(n) ? 1 : 0);
            }
            n = Node::NextSibling(n) != nullptr ? Node::NextSibling(n)
                                                : Node::FirstChild(Node::FirstSibling(n));
        }
    }

  private:
    static bool Comment(const Node* n) { return Node::Has(n, prop::comment); }
    static bool Figure(const Node* n) { return Node::Has(n, prop::figure); }
    static bool Setup(const Node* n) {
        return Node::Has(n, prop::addBlack) || Node::Has(n, prop::addWhite);
    }
    static Node* ParentOf(const Node* n) { return Node::IsRoot(n) ? nullptr : Node::Parent(n); }
    static bool Problem(const Node* n) {
        const Node* p = ParentOf(n);
        return Node::Has(n, prop::genre) || (p != nullptr && Node::Has(p, prop::genre)) ||
               (Setup(n) && Node::FirstChild(n) == nullptr);
    }
    static bool CommentOrFigureBelow(const Node* n) {
        for (Node* c = Node::FirstChild(n); c != nullptr; c = Node::FirstChild(c))
            if (Comment(c) || Figure(c)) return true;
        return false;
    }
    static bool BreakAfterParent(Node* n) {
        Node* p = ParentOf(n);
        if (p == nullptr) return false;
        const bool main = Node::IsMainLine(n);
        return (Comment(p) && (Node::FigureFlags(p) & kFigureRangeBit) == 0 &&
                (main || CommentOrFigureBelow(n))) ||
               (main && (Node::HasPrevSibling(p) || Node::NextSibling(p) != nullptr)) ||
               Node::IsRoot(p);
    }
    static bool ParentIsFigureMarker(const Node* n) {
        const Node* p = ParentOf(n);
        return p != nullptr && Figure(p) && !Node::IsMove(p) && !Setup(p) &&
               (Comment(p) || !Comment(n));
    }
    static bool FigureAbove(const Node* n) {
        if (Node::IsMainLine(n) || !Comment(n)) return false;
        for (const Node* x = ParentOf(n); x != nullptr && !Node::IsMainLine(x) && !Comment(x);
             x = ParentOf(x))
            if (Figure(x)) return true;
        return false;
    }
    static bool NeedsBreak(Node* n) {
        return !Figure(n) && (Node::IsMove(n) || Setup(n)) && !ParentIsFigureMarker(n) &&
               (BreakAfterParent(n) || (Comment(n) && !FigureAbove(n)));
    }
    static void SetFigure(Node* n, int value) {
        if (auto* fg = dynamic_cast<IntTextProperty*>(Node::Get(n, prop::figure))) {
            fg->SetNumber(value);
            fg->SetText(String8());
            return;
        }
        auto* fg = dynamic_cast<IntTextProperty*>(Property::Create(prop::figure, 0));
        fg->SetNumber(value);
        Node::Add(n, fg);
    }
    void MarkSubtree(Node* s) {
        Node* t = Node::Parent(s);
        for (Node* n = s; n != nullptr; n = Node::NextInSubtree(n, t)) {
            const bool sibling = Node::HasPrevSibling(n) || Node::NextSibling(n) != nullptr;
            const bool problem = Problem(n);
            if (NeedsBreak(n) || (sibling && Node::IsMove(n)) || problem) {
                SetFigure(n, problem ? kFigureProblem : kFigureVariation);
                if (Node::IsMainLine(t) && !Node::Has(n, prop::mvNumber))
                    Node::SetInt(n, prop::mvNumber, 1);
                if (!Node::Has(n, prop::printMode)) Node::SetInt(n, prop::printMode, 1);
            } else if (Figure(n)) {
                do {
                    n = Node::NextInSubtree(n, t);
                } while (n != nullptr && Node::FirstChild(n) != nullptr && !Figure(n));
                if (n == nullptr) return;
            }
        }
    }

    int m_split;
};

// A random game tree of a few dozen nodes: moves (some passes), setup stones, comments (some
// with move ranges), figures of its own, move numbers, genre and BK at the root.
Node* RandomTree(std::mt19937& random) {
    auto chance = [&random](int percent) { return int(random() % 100) < percent; };
    Node* root = Node::NewRoot();
    if (chance(5)) Node::SetText(root, prop::genre, "problem");
    if (chance(5)) Node::SetInt(root, prop::book, 4);
    std::vector<Node*> nodes{root};
    const int count = 1 + int(random() % 60);
    static const char* const kComments[] = {"note", "3-7 a fight", "x\n1 - 4", "0-2", "12-40"};
    static const char* const kPoints[] = {"C3", "D4", "Q16", "K10"};
    for (int i = 0; i < count; ++i) {
        // Mostly below one of the last few nodes, so that lines grow long.
        const size_t back = std::min(nodes.size(), size_t(1 + random() % 4));
        Node* parent = chance(80) ? nodes[nodes.size() - back] : nodes[random() % nodes.size()];
        Node* n = Node::AppendChild(parent, true);
        nodes.push_back(n);
        if (chance(85)) {
            const int point = chance(8) ? PassPoint : Pt(kPoints[random() % 4]);
            Node::SetMove(n, point | int(1 + random() % 2) << 10, false);
        }
        if (chance(10)) Node::SetList(n, prop::addBlack, Points("E5"));
        if (chance(25)) Node::SetText(n, prop::comment, kComments[random() % 5]);
        if (chance(8)) {
            auto* fg = dynamic_cast<IntTextProperty*>(Property::Create(prop::figure, 0));
            static const int kOwn[] = {1, 0x403, 259, 0x1103};
            fg->SetNumber(kOwn[random() % 4]);
            Node::Add(n, fg);
        }
        if (chance(5)) Node::SetInt(n, prop::mvNumber, int(random() % 6));
        if (chance(3)) Node::SetInt(n, prop::printMode, 2);
    }
    return root;
}

TEST(FigureMarks, RandomTreesAgreeWithThePlainRules) {
    EnsureDiagramEnvironment();
    for (uint32_t seed = 1; seed <= 6000; ++seed) {
        std::mt19937 a(seed);
        std::mt19937 b(seed);
        GameTrees plain;
        GameTrees marked;
        plain.roots.push_back(RandomTree(a));
        marked.roots.push_back(RandomTree(b));
        const int split = std::vector<int>{0, 2, 3, 50}[seed % 4];
        PlainFigureRules(split).MarkGame(plain.roots[0]);
        const std::string before = TreesSnapshot(marked);
        {
            FigureMarks marks(GameList(marked), split);
            ASSERT_EQ(Marks(marked.roots[0]), Marks(plain.roots[0])) << "seed " << seed;
        }
        ASSERT_EQ(TreesSnapshot(marked), before) << "seed " << seed;
    }
}

TEST(FigureMarks, RealGamesAgreeWithThePlainRulesAndStayUnchanged) {
    EnsureDiagramEnvironment();
    const std::vector<std::string> files = CollectionFiles();
    if (files.empty())
        GTEST_SKIP() << "no game collection (goban-original-games, ../shared/corpus)";
    const size_t games = CheckEachGameFile(files, [](const std::string& path, GameTrees& marked) {
        GameTrees plain;
        ASSERT_TRUE(ReadFileTrees(path, plain)) << path;
        ASSERT_EQ(plain.roots.size(), marked.roots.size()) << path;
        for (Node* root : plain.roots) PlainFigureRules(50).MarkGame(root);
        const std::string before = TreesSnapshot(marked);
        {
            FigureMarks marks(GameList(marked), 50);
            for (size_t i = 0; i < marked.roots.size(); ++i)
                ASSERT_EQ(Marks(marked.roots[i]), Marks(plain.roots[i])) << path << " game " << i;
        }
        EXPECT_EQ(TreesSnapshot(marked), before) << path;
    });
    EXPECT_GT(games, 500u);
}

// Long lines and deep or wide trees: every node visited without recursion, and the trees
// exactly as they were afterwards.
TEST(FigureMarks, HugeTreesAreMarkedAndRestored) {
    EnsureDiagramEnvironment();
    // 100,000 moves on the main line, a comment every 7 moves, and a 2,000-move commented
    // variation.
    auto line = ReadTrees("(;SZ[19]" + SgfMoves(100000, 7) + "(;B[aa]" + SgfMoves(2000, 3) +
                          ")(;B[bb]" + SgfMoves(2000) + "))");
    ASSERT_EQ(line->roots.size(), 1u);

    // Variations nested 100,000 deep: each variation move has a main move and a variation
    // below it, every third one commented.
    GameTrees deep;
    AddDeepVariations(deep, 100000);

    // A branch point with 20,000 variations of three moves.
    GameTrees wide;
    wide.roots.push_back(Node::NewRoot());
    Node* start = nullptr;
    for (int i = 0; i < 20000; ++i) {
        // Each after the one before: appending would walk all the earlier ones.
        start = start == nullptr ? Node::AppendChild(wide.roots[0], true)
                                 : Node::AddSiblingAfter(start);
        Node* n = start;
        Node::SetMove(n, Pt("C3") | 1 << 10, false);
        for (int k = 1; k < 3; ++k) {
            n = Node::AppendChild(n, true);
            Node::SetMove(n, Pt("C3") | (1 + k % 2) << 10, false);
        }
    }

    // A branch point with 50,000 variations of one node with a figure of its own and no move:
    // each visit passes over every other one.
    GameTrees figures;
    figures.roots.push_back(Node::NewRoot());
    Node* n = Node::AppendChild(figures.roots[0], true);
    Node::SetMove(n, Pt("D4") | 1 << 10, false);
    for (int i = 0; i < 50000; ++i) {
        n = Node::AddSiblingAfter(n);
        auto* fg = dynamic_cast<IntTextProperty*>(Property::Create(prop::figure, 0));
        fg->SetNumber(1);
        Node::Add(n, fg);
    }

    const struct {
        GameTrees* trees;
        size_t figures;  // at least
    } cases[] = {{line.get(), 1000}, {&deep, 1000}, {&wide, 1000}, {&figures, 1}};
    for (const auto& c : cases) {
        const std::string before = TreesSnapshot(*c.trees);
        size_t figureNodes = 0;
        {
            FigureMarks marks(GameList(*c.trees), 50);
            figureNodes = marks.FigureNodes().size();
        }
        EXPECT_GE(figureNodes, c.figures);
        EXPECT_EQ(TreesSnapshot(*c.trees), before);
    }
}

}  // namespace
