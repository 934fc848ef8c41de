// Saving what was read: every game of the installed collection and of the shared corpus is read
// into game trees, every node is visited with the game record, the trees are written and read
// back. Node for node and property for property the values are those of the file, except for
// the changes of form listed below (each with its reason); written and read once more, the text
// is byte for byte the first one written.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "foundation/AlertQueue.h"
#include "tree/Node.h"

namespace {

using ValueTexts = std::vector<std::string>;

// Root properties the writer sets to what it writes: the format, the game, the application
// and the charset of the text written (the tree's texts are UTF-8 whatever the file's were).
bool WrittenByTheWriter(const std::string& ident) {
    return ident == "FF" || ident == "GM" || ident == "AP" || ident == "CA";
}

// Point lists: written as rectangles where points form one ("aa:cc"), in the board's order,
// each point once.
bool IsPointList(const std::string& ident) {
    static const std::set<std::string> kLists = {"AB", "AW", "AE", "TR", "SQ", "CR", "MA",
                                                  "SL", "DD", "TB", "TW", "VW", "DS"};
    return kLists.count(ident) != 0;
}

// Numbers written in the shortest form: 5.50 as 5.5, 7.0 as 7.
bool IsRealNumber(const std::string& ident) {
    return ident == "KM" || ident == "V" || ident == "HA" || ident == "SZ";
}

// Values a missing property stands for: HA[0] and KM[0] are not written (no handicap, no
// komi), SZ[19] is the size without SZ.
std::string Implied(const std::string& ident) {
    if (ident == "HA" || ident == "KM") return "0";
    if (ident == "SZ") return "19";
    return std::string();
}

std::string Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return text;
    char out[64];
    std::snprintf(out, sizeof out, "%g", value);
    return out;
}

// The values of ident in one form for both sides of the comparison.
ValueTexts Normalised(const std::string& ident, const ValueTexts& values) {
    ValueTexts out;
    // A blank game information text (PC[ ]) means nothing and is not written.
    if (std::all_of(values.begin(), values.end(), [](const std::string& v) {
            return v.find_first_not_of(" \t\r\n") == std::string::npos;
        }))
        return out;
    if (IsPointList(ident)) {
        std::set<std::string> points;
        for (const std::string& v : values) {
            if (v.size() == 5 && v[2] == ':') {
                for (char c = std::min(v[0], v[3]); c <= std::max(v[0], v[3]); ++c)
                    for (char r = std::min(v[1], v[4]); r <= std::max(v[1], v[4]); ++r)
                        points.insert(std::string{c, r});
            } else if (!v.empty()) {
                points.insert(v);
            }
        }
        return ValueTexts(points.begin(), points.end());
    }
    for (const std::string& v : values) {
        if (IsRealNumber(ident)) {
            out.push_back(Number(v));
        } else if (ident == "PL") {
            // PL[1] and PL[b] are black, PL[2] and PL[w] white: written as B and W.
            const char c = v.empty() ? 'B' : v[0];
            out.push_back(c == 'w' || c == 'W' || c == '2' ? "W" : "B");
        } else {
            out.push_back(v);
        }
    }
    // Labels, arrows and lines are written in the order the node keeps them.
    if (ident == "LB" || ident == "AR" || ident == "LN") std::sort(out.begin(), out.end());
    return out;
}

ValueTexts ValuesOf(const SgfTree& game, int p) {
    ValueTexts values;
    for (int v = game.PropAt(p).firstValue; v != SgfTree::kNone; v = game.ValueAt(v).next)
        values.emplace_back(game.Text(v));
    return values;
}

// The move of a node: a pass is written as an empty value (tt read on a board up to 19).
std::string MoveOf(const SgfTree& game, int node, int size) {
    if (game.MoveId(node) == prop::none) return std::string();
    std::string text(game.MoveText(node));
    if (text == "tt" && size <= 19) text.clear();
    return std::to_string(int(game.MoveId(node))) + "[" + text + "]";
}

int SizeOf(const SgfTree& game) {
    const std::string sz = game.FirstValue(0, "SZ");
    return sz.empty() ? 19 : std::atoi(sz.c_str());
}

// Empty when node a of read and node b of back hold the same move and values; else the first
// difference.
std::string NodeDifference(const SgfTree& read, int a, const SgfTree& back, int b) {
    const int size = SizeOf(read);
    if (MoveOf(read, a, size) != MoveOf(back, b, size))
        return "move " + MoveOf(read, a, size) + " became " + MoveOf(back, b, size);
    std::set<std::string> idents;
    for (int p = read.NodeAt(a).firstProp; p != SgfTree::kNone; p = read.PropAt(p).next)
        idents.emplace(read.Ident(p));
    for (int p = back.NodeAt(b).firstProp; p != SgfTree::kNone; p = back.PropAt(p).next)
        idents.emplace(back.Ident(p));
    for (const std::string& ident : idents) {
        if (a == 0 && WrittenByTheWriter(ident)) continue;
        const int pa = read.FindProp(a, ident);
        const int pb = back.FindProp(b, ident);
        const ValueTexts implied =
            Implied(ident).empty() ? ValueTexts() : ValueTexts{Implied(ident)};
        const ValueTexts va =
            Normalised(ident, pa == SgfTree::kNone ? implied : ValuesOf(read, pa));
        const ValueTexts vb =
            Normalised(ident, pb == SgfTree::kNone ? implied : ValuesOf(back, pb));
        if (va == vb) continue;
        std::string text = ident + ":";
        for (const std::string& v : va) text += " [" + v + "]";
        text += " became";
        for (const std::string& v : vb) text += " [" + v + "]";
        return text;
    }
    return std::string();
}

// Empty when both trees have the same shape and every node pair is the same; else where and
// what differs.
std::string GameDifference(const SgfTree& read, const SgfTree& back) {
    if (read.NumNodes() != back.NumNodes())
        return std::to_string(read.NumNodes()) + " nodes became " +
               std::to_string(back.NumNodes());
    std::vector<std::pair<int, int>> pending{{0, 0}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const std::string difference = NodeDifference(read, a, back, b);
        if (!difference.empty()) return "node " + std::to_string(a) + ": " + difference;
        int ca = read.NodeAt(a).firstChild;
        int cb = back.NodeAt(b).firstChild;
        for (; ca != SgfTree::kNone && cb != SgfTree::kNone;
             ca = read.NodeAt(ca).nextSibling, cb = back.NodeAt(cb).nextSibling)
            pending.emplace_back(ca, cb);
        if (ca != cb) return "node " + std::to_string(a) + ": the children differ";
    }
    return std::string();
}

// Reads the games of text into trees, visits every node with a game record, and writes them.
std::string ThroughGameTrees(const std::string& text, size_t& games) {
    RecordFixture f;
    const std::vector<Node*> roots = RootsFromText(text);
    games = roots.size();
    if (roots.empty()) return std::string();
    f.Load(roots);
    for (int g = 0; g < f.games.Count(); ++g) {
        Node* root = f.games.RootAt(g);
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
            f.record.GoTo(n, false, -1);
    }
    f.record.GoTo(nullptr, false, -1);
    std::string written;
    for (int g = 0; g < f.games.Count(); ++g) written += WriteRootText(f.games.RootAt(g));
    return written;
}

TEST(SgfGameTreeRoundTrip, EveryCorpusGameKeepsItsValues) {
    const std::vector<std::string> files = CorpusGameFiles();
    if (files.empty())
        GTEST_SKIP() << "neither goban-original-games (/usr/share/goban) nor the corpus is there";
    int games = 0;
    std::vector<std::string> differences;  // "path game i: what", every one
    std::vector<std::string> unstable;     // paths whose second round trip differs
    for (const std::string& path : files) {
        const std::string text = ReadFileBytes(path);
        const std::vector<SgfTree> read = ReadSgfText(text);
        size_t treeCount = 0;
        const std::string written = ThroughGameTrees(text, treeCount);
        ASSERT_EQ(treeCount, read.size()) << path;
        const std::vector<SgfTree> back = ReadSgfText(written);
        ASSERT_EQ(back.size(), read.size()) << path;
        for (size_t i = 0; i < read.size(); ++i) {
            const std::string difference = GameDifference(read[i], back[i]);
            if (!difference.empty())
                differences.push_back(path + " game " + std::to_string(i) + ": " + difference);
        }
        size_t again = 0;
        if (ThroughGameTrees(written, again) != written) unstable.push_back(path);
        games += int(read.size());
    }
    EXPECT_GT(games, 0);
    std::string shown;
    for (size_t i = 0; i < differences.size() && i < 40; ++i) shown += differences[i] + "\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " games differ, among them:\n"
                                     << shown;
    shown.clear();
    for (size_t i = 0; i < unstable.size() && i < 20; ++i) shown += unstable[i] + "\n";
    EXPECT_TRUE(unstable.empty()) << unstable.size() << " files written again differ:\n" << shown;
    AlertQueue::Clear();
}

}  // namespace
