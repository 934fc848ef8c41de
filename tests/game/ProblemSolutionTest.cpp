// Problem-solution helpers on small problem trees read from SGF: correct and wrong marks, the
// candidate replies, the status of a node on and off the book lines, and the reply choice.
#include "game/ProblemSolution.h"

#include <random>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "board/PointCode.h"
#include "board/ScopedOption.h"
#include "foundation/Random.h"
#include "tree/PropertyIds.h"

namespace {

// The first game of an SGF text; nodes are found by their N[...] name.
class Problem {
  public:
    explicit Problem(const std::string& sgf) {
        EnsureGameEnvironment();
        GameFile file(sgf.c_str());
        std::vector<Node*> roots;
        bool oldMarkup = false;
        EXPECT_TRUE(file.ReadGames(roots, oldMarkup)) << sgf;
        for (size_t i = 0; i < roots.size(); ++i) {
            if (i == 0) {
                m_root = roots[i];
            } else {
                Node::DeleteTree(roots[i]);
            }
        }
    }
    ~Problem() {
        if (m_root != nullptr) Node::DeleteTree(m_root);
    }
    Problem(const Problem&) = delete;
    Problem& operator=(const Problem&) = delete;

    Node* root() const { return m_root; }

    // The node named name; null (and a failure) when none.
    Node* Named(const char* name) const {
        std::vector<Node*> pending{m_root};
        while (!pending.empty()) {
            Node* n = pending.back();
            pending.pop_back();
            if (n == nullptr) continue;
            String8 text;
            if (Node::GetText(n, prop::name, text) && std::string(text.Text()) == name) return n;
            for (Node* c = Node::FirstChild(n); c != nullptr; c = Node::NextSibling(c)) {
                pending.push_back(c);
            }
        }
        ADD_FAILURE() << "no node named " << name;
        return nullptr;
    }

  private:
    Node* m_root = nullptr;  // owned tree; null when the text held no game
};

// The names of the nodes of a list, blank-separated.
std::string Names(const ListOf<Node>& list) {
    std::string out;
    for (ListOf<Node>::Iterator it(list); it; ++it) {
        String8 text;
        Node::GetText(*it, prop::name, text);
        if (!out.empty()) out += ' ';
        out += text.Text();
    }
    return out;
}

TEST(ProblemSolution, CorrectMarksOnTheNodeAndOnItsFirstChildLine) {
    const struct {
        const char* sgf;  // the node under test is named x
        bool line;        // IsCorrectMarkedLine
        bool leads;       // LeadsToCorrect
    } cases[] = {
        {"(;SZ[9];B[aa]N[x]TE[1])", true, true},                    // TE without any comment
        {"(;SZ[9];B[aa]N[x]C[That is not correct.])", true, true},  // any case, any sentence
        {"(;SZ[9];B[aa]N[x]C[CoRrEcT])", true, true},
        {"(;SZ[9];B[aa]N[x]C[RIGHT])", true, true},
        {"(;SZ[9];B[aa]N[x]C[right])", false, false},  // only upper case counts
        {"(;SZ[9];B[aa]N[x]C[Right])", false, false},
        {"(;SZ[9];B[aa]N[x]C[CHOICE])", true, true},
        {"(;SZ[9];B[aa]N[x]C[choice])", false, false},
        {"(;SZ[9];B[aa]N[x]C[Good shape])", false, false},
        {"(;SZ[9];B[aa]N[x];W[bb];B[cc]C[That is RIGHT])", true, true},  // deep on the line
        {"(;SZ[9];B[aa]N[x](;W[bb])(;W[cc]C[RIGHT]))", false, true},     // second child only
        {"(;SZ[9];B[aa]N[x];W[bb]TE[1])", false, true},  // TE counts on its own node only
        {"(;SZ[9];B[aa]N[x](;W[bb];B[cc])(;W[dd];B[ee];W[ff]TE[1]))", false, true},
        {"(;SZ[9]C[RIGHT];B[aa]N[x])", false, false},  // a mark above does not count
        {"(;SZ[9];B[aa]N[x]BM[1])", false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Problem p(cases[i].sgf);
        const Node* x = p.Named("x");
        EXPECT_EQ(IsCorrectMarkedLine(x), cases[i].line) << "case " << i;
        EXPECT_EQ(LeadsToCorrect(x), cases[i].leads) << "case " << i;
    }
}

TEST(ProblemSolution, WrongMovesByBadMoveAndByTriangleWhenTheOptionIsOn) {
    const struct {
        const char* sgf;
        bool optionOff;  // IsWrongMove with TriangleIsBad 0
        bool optionOn;   // and with 1
    } cases[] = {
        {"(;SZ[9];B[aa]N[x]BM[1])", true, true},
        {"(;SZ[9];B[aa]N[x]BM[2])", true, true},
        {"(;SZ[9];B[aa]N[x]TR[aa])", false, true},
        {"(;SZ[9];B[aa]N[x]TR[bb][cc])", false, false},  // a triangle elsewhere
        {"(;SZ[9];W[cc]N[x]TR[bb][cc])", false, true},
        {"(;SZ[9]AB[aa];N[x]TR[aa])", false, false},  // no move of its own
        {"(;SZ[9];B[aa]N[x]TE[1]C[RIGHT])", false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Problem p(cases[i].sgf);
        const Node* x = p.Named("x");
        {
            ScopedOption option(kOptionTriangleIsBad, 0);
            EXPECT_EQ(IsWrongMove(x), cases[i].optionOff) << "case " << i;
        }
        ScopedOption option(kOptionTriangleIsBad, 1);
        EXPECT_EQ(IsWrongMove(x), cases[i].optionOn) << "case " << i;
    }
}

// Black to play: two correct lines (one behind a comment-only node), three others, a white
// move, and a bad move.
const char* const kCandidates =
    "(;SZ[9]PL[B]"
    "(;B[aa]N[c1]C[RIGHT])"
    "(;W[bb]N[white])"
    "(;B[cc]N[o1]TR[cc])"
    "(;B[dd]BM[1]N[bad])"
    "(;N[note]C[comment only](;B[ee]N[c2];W[ff]C[Correct])(;N[inner](;B[gg]N[o2])))"
    "(;B[hh]N[o3]))";

TEST(ProblemSolution, CandidatesInSiblingOrderThroughNodesWithoutMoves) {
    Problem p(kCandidates);
    ListOf<Node> correct;
    ListOf<Node> other;
    {
        ScopedOption option(kOptionTriangleIsBad, 0);
        CollectProblemReplies(p.root(), 1, correct, other);
        EXPECT_EQ(Names(correct), "c1 c2");
        EXPECT_EQ(Names(other), "o1 o2 o3");
    }
    {
        ScopedOption option(kOptionTriangleIsBad, 1);
        CollectProblemReplies(p.root(), 1, correct, other);
        EXPECT_EQ(Names(correct), "c1 c2");
        EXPECT_EQ(Names(other), "o2 o3");  // o1's own triangle now makes it wrong
    }
    CollectProblemReplies(p.root(), 2, correct, other);
    EXPECT_EQ(Names(correct), "");
    EXPECT_EQ(Names(other), "white");
    // The Into form appends; the plain form empties first.
    CollectProblemRepliesInto(p.Named("note"), 1, correct, other);
    EXPECT_EQ(Names(correct), "c2");
    EXPECT_EQ(Names(other), "white o2");
    CollectProblemReplies(p.Named("c1"), 2, correct, other);  // no children
    EXPECT_TRUE(correct.IsEmpty());
    EXPECT_TRUE(other.IsEmpty());
}

// Black to play at the root. good and viaNote (behind a comment) are the correct lines; bad is
// marked wrong; off is another reply while correct ones exist.
const char* const kProblem =
    "(;SZ[9]AB[aa][ba]AW[ab][bb]PL[B]"
    "(;B[ca]N[good];W[cb]N[good2];B[cc]N[solved]C[RIGHT])"
    "(;B[da]N[bad]BM[1];W[db]N[badReply])"
    "(;B[ea]N[off];W[eb]N[offReply])"
    "(;N[note]C[a comment](;B[fa]N[viaNote];W[fb]N[viaNoteReply]TE[1])))";

TEST(ProblemSolution, StatusOnAndOffTheBookLines) {
    Problem p(kProblem);
    EXPECT_EQ(ProblemStatus(p.root()), kProblemInLine);
    const struct {
        const char* name;
        int status;
    } cases[] = {
        {"good", kProblemInLine},         {"good2", kProblemInLine},    {"solved", kProblemSolved},
        {"bad", kProblemMissed},          {"badReply", kProblemMissed}, {"off", kProblemMissed},
        {"offReply", kProblemMissed},     {"note", kProblemInLine},     {"viaNote", kProblemInLine},
        {"viaNoteReply", kProblemSolved},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ProblemStatus(p.Named(cases[i].name)), cases[i].status) << "case " << i;
    }
}

TEST(ProblemSolution, StatusOfTreesWithoutCorrectLinesOrWithoutCandidates) {
    const struct {
        const char* sgf;
        const char* name;  // null: the root
        int status;
    } cases[] = {
        // Without correct lines every reply of the book is accepted.
        {"(;SZ[9]PL[B](;B[aa]N[a];W[ab]N[a2])(;B[ba]N[b]))", "a", kProblemInLine},
        {"(;SZ[9]PL[B](;B[aa]N[a];W[ab]N[a2])(;B[ba]N[b]))", "a2", kProblemSolved},
        {"(;SZ[9]PL[B](;B[aa]N[a];W[ab]N[a2])(;B[ba]N[b]))", "b", kProblemSolved},
        // No candidate of the colour to play anywhere up to the root.
        {"(;SZ[9]AB[aa]PL[W];N[x]C[just a note])", "x", kProblemNotInLine},
        {"(;SZ[9]AB[aa]PL[W];N[x]C[just a note])", nullptr, kProblemNotInLine},
        {"(;SZ[9]PL[B];W[aa]N[w])", "w", kProblemNotInLine},
        {"(;SZ[9])", nullptr, kProblemNotInLine},
        // A first move the root's colour to play does not expect is let through at the root...
        {"(;SZ[9]PL[B];W[aa]N[w];B[bb]N[b])", "b", kProblemSolved},
        // ...but not below it.
        {"(;SZ[9];B[aa];W[bb]PL[W];B[cc]N[x])", "x", kProblemMissed},
        // A wrong move on the path is missed even where the book has nothing else.
        {"(;SZ[9]PL[B];B[aa]BM[1];W[bb]N[x])", "x", kProblemMissed},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Problem p(cases[i].sgf);
        const Node* n = cases[i].name == nullptr ? p.root() : p.Named(cases[i].name);
        EXPECT_EQ(ProblemStatus(n), cases[i].status) << "case " << i;
    }
}

// The status as the rules state it, straight from the classified candidate lists.
int StatusByTheRules(const Node* node) {
    ListOf<Node> correct;
    ListOf<Node> other;
    bool inLine = false;
    for (const Node* n = node; n != nullptr && !inLine; n = Node::Parent(n)) {
        CollectProblemReplies(n, Node::ToPlay(n), correct, other);
        inLine = !correct.IsEmpty() || !other.IsEmpty();
    }
    if (!inLine) return kProblemNotInLine;
    for (const Node* s = node; s != nullptr && !Node::IsRoot(s); s = Node::Parent(s)) {
        if (IsWrongMove(s)) return kProblemMissed;
        const Node* p = Node::Parent(s);
        if (!Node::IsMove(s)) continue;
        CollectProblemReplies(p, Node::ToPlay(p), correct, other);
        const ListOf<Node>& book = correct.IsEmpty() ? other : correct;
        bool passes = false;
        for (ListOf<Node>::Iterator it(book); it; ++it) passes |= Node::IsInSubtreeOf(*it, s);
        if (!passes && !(Node::IsRoot(p) && correct.IsEmpty() && other.IsEmpty())) {
            return kProblemMissed;
        }
    }
    return Node::FirstChild(node) != nullptr ? kProblemInLine : kProblemSolved;
}

// Appends one random node and its subtree: moves of either colour on a few points, nodes
// without moves, bad moves, correct marks, triangles and colours to play.
void AppendRandomNode(std::mt19937& rng, int depth, std::string& sgf) {
    auto chance = [&rng](int percent) { return int(rng() % 100) < percent; };
    sgf += ';';
    if (!chance(15)) {
        const char point[] = {char('a' + rng() % 3), char('a' + rng() % 3), 0};
        sgf += chance(50) ? "B[" : "W[";
        sgf += point;
        sgf += ']';
        if (chance(10)) sgf += std::string("TR[") + point + "]";
    }
    if (chance(10)) sgf += "BM[1]";
    if (chance(8)) sgf += "TE[1]";
    if (chance(8)) sgf += chance(50) ? "C[RIGHT]" : "C[Correct]";
    if (chance(5)) sgf += "C[right]";
    if (chance(5)) sgf += chance(50) ? "PL[B]" : "PL[W]";
    const int children = depth >= 6 ? 0 : int(rng() % (depth < 2 ? 4 : 3));
    for (int i = 0; i < children; ++i) {
        if (children > 1) sgf += '(';
        AppendRandomNode(rng, depth + 1, sgf);
        if (children > 1) sgf += ')';
    }
}

// Every node of random problem trees, with the triangle rule off and on, gets the status the
// rules give, though ProblemStatus looks up marks only where candidates compete.
TEST(ProblemSolution, StatusAgreesWithTheRulesOnRandomTrees) {
    std::mt19937 rng(20261212);
    for (int tree = 0; tree < 150; ++tree) {
        std::string sgf = "(;SZ[5]";
        if (tree % 3 == 0) sgf += tree % 2 == 0 ? "PL[B]" : "PL[W]";
        const int children = 1 + int(rng() % 3);
        for (int i = 0; i < children; ++i) {
            sgf += '(';
            AppendRandomNode(rng, 1, sgf);
            sgf += ')';
        }
        sgf += ')';
        Problem p(sgf);
        ScopedOption option(kOptionTriangleIsBad, tree % 2);
        std::vector<Node*> pending{p.root()};
        while (!pending.empty()) {
            Node* n = pending.back();
            pending.pop_back();
            ASSERT_EQ(ProblemStatus(n), StatusByTheRules(n)) << "tree " << tree << ": " << sgf;
            for (Node* c = Node::FirstChild(n); c != nullptr; c = Node::NextSibling(c)) {
                pending.push_back(c);
            }
        }
    }
}

TEST(ProblemSolution, ReplyIsTheFirstCorrectCandidateElseTheFirstOther) {
    Problem p(kProblem);
    const struct {
        const char* at;  // null: the root
        int colour;
        const char* reply;  // null: none
    } cases[] = {
        {nullptr, 1, "good"},   {"good", 2, "good2"},   {"off", 2, "offReply"},
        {"note", 1, "viaNote"}, {"solved", 2, nullptr}, {nullptr, 2, nullptr},
        {"bad", 2, "badReply"}, {"good", 5, nullptr},  // colour 5: bits 0 and 2
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Node* at = cases[i].at == nullptr ? p.root() : p.Named(cases[i].at);
        int out = -1;
        const bool found = ChooseProblemReply(at, cases[i].colour, false, out);
        const int point =
            cases[i].reply == nullptr ? PassPoint : Node::Point(p.Named(cases[i].reply));
        EXPECT_EQ(found, cases[i].reply != nullptr) << "case " << i;
        EXPECT_EQ(out, (cases[i].colour & 3) << 10 | point) << "case " << i;
    }
}

// A book reply that is a pass has the point of the "no reply" answer: the result still says a
// reply was found, so the caller plays the pass instead of treating the line as ended.
TEST(ProblemSolution, PassReplyIsReportedAsFound) {
    Problem p("(;SZ[9]PL[B];B[aa]N[b];W[]N[pass]C[RIGHT])");
    ASSERT_EQ(Node::Point(p.Named("pass")), PassPoint);
    int out = 0;
    EXPECT_TRUE(ChooseProblemReply(p.Named("b"), 2, false, out));
    EXPECT_EQ(out, 2 << 10 | PassPoint);
    EXPECT_EQ(ProblemStatus(p.Named("pass")), kProblemSolved);
}

TEST(ProblemSolution, RandomReplyFollowsTheListGeneratorAndOnlyPicksCorrectOnes) {
    Problem p(
        "(;SZ[9]PL[B](;B[aa]N[r0]TE[1])(;B[bb]N[other])(;B[cc]N[r1]C[RIGHT])"
        "(;B[dd]N[r2];W[ee]C[correct]))");
    const Node* correct[] = {p.Named("r0"), p.Named("r1"), p.Named("r2")};
    const RandomState saved = SaveRandomState();
    bool seen[3] = {false, false, false};
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        RestoreRandomState({seed * 7919, 1});
        const int index = ParkMillerBelow15(3);  // the draw the list makes for three members
        RestoreRandomState({seed * 7919, 1});
        int out = 0;
        EXPECT_TRUE(ChooseProblemReply(p.root(), 1, true, out)) << "seed " << seed;
        EXPECT_EQ(out, 1 << 10 | Node::Point(correct[index])) << "seed " << seed;
        seen[index] = true;
    }
    RestoreRandomState(saved);
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(ProblemSolution, NodeScoreFromHotSpotAndCheckMarks) {
    const struct {
        const char* sgf;
        int score;
    } cases[] = {
        {"(;SZ[9];B[aa]N[x]HO[1]CH[1])", 4},
        {"(;SZ[9];B[aa]N[x]HO[2])", 3},
        {"(;SZ[9];B[aa]N[x]CH[1])", 2},
        {"(;SZ[9];B[aa]N[x]TE[1]C[RIGHT])", 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Problem p(cases[i].sgf);
        EXPECT_EQ(ProblemNodeScore(p.Named("x")), cases[i].score) << "case " << i;
    }
}

TEST(ProblemSolution, NullAndUnlinkedNodesAnswerWithoutACrash) {
    EnsureGameEnvironment();
    EXPECT_FALSE(IsCorrectMarkedLine(nullptr));
    EXPECT_FALSE(LeadsToCorrect(nullptr));
    EXPECT_FALSE(IsWrongMove(nullptr));
    EXPECT_EQ(ProblemStatus(nullptr), kProblemNotInLine);
    EXPECT_EQ(ProblemNodeScore(nullptr), 0);
    ListOf<Node> correct;
    ListOf<Node> other;
    Problem p(kProblem);
    CollectProblemReplies(p.root(), 1, correct, other);
    CollectProblemRepliesInto(nullptr, 1, correct, other);  // appends nothing
    EXPECT_EQ(Names(correct), "good viaNote");
    CollectProblemReplies(nullptr, 1, correct, other);
    EXPECT_TRUE(correct.IsEmpty() && other.IsEmpty());
    int out = 0;
    EXPECT_FALSE(ChooseProblemReply(nullptr, 2, true, out));
    EXPECT_EQ(out, 2 << 10 | PassPoint);

    // A node in no tree: judged as a top without a problem.
    Node* loose = Node::NewNode(false, false);
    Node::SetMove(loose, 1 << 10 | Node::Point(p.Named("good")), false);
    EXPECT_EQ(ProblemStatus(loose), kProblemNotInLine);
    EXPECT_FALSE(ChooseProblemReply(loose, 2, false, out));
    EXPECT_FALSE(LeadsToCorrect(loose));
    Node::Delete(loose);

    // The problem's own nodes are untouched by all of the above.
    EXPECT_EQ(ProblemStatus(p.Named("solved")), kProblemSolved);
}

// A long line is walked without recursion, and judged without searching it again from every
// node on the way up: a mark at its end is found from its top, and its last node is solved.
TEST(ProblemSolution, LongLinesAreWalkedIteratively) {
    std::string sgf = "(;SZ[19]PL[B]";
    const char* letters = "abcdefghijklmnopqrs";
    for (int i = 0; i < 20000; ++i) {
        sgf += i % 2 == 0 ? ";B[" : ";W[";
        sgf += letters[(i / 19) % 19];
        sgf += letters[i % 19];
        sgf += ']';
        if (i == 0) sgf += "N[top]";
    }
    sgf += "N[end]C[RIGHT])";
    Problem p(sgf);
    EXPECT_TRUE(LeadsToCorrect(p.Named("top")));
    EXPECT_TRUE(IsCorrectMarkedLine(p.root()));
    EXPECT_EQ(ProblemStatus(p.Named("end")), kProblemSolved);
    EXPECT_EQ(ProblemStatus(p.Named("top")), kProblemInLine);
}

}  // namespace
