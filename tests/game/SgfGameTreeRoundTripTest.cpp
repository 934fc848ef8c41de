// Saving what was read: every game of the installed collection and of the shared corpus is read
// into game trees, every node is visited with the game record, the trees are written and read
// back. Node for node and property for property the values are those of the file, except for
// the changes of form listed below (each with its reason), which are counted; any other
// difference is a value lost. Written and read once more, the text is byte for byte the first
// one written.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "game/GameFile.h"
#include "tree/Node.h"

namespace {

using ValueTexts = std::vector<std::string>;

// Root properties the writer sets to what it writes: the format, the game and the application.
bool WrittenByTheWriter(const std::string& ident) {
    return ident == "FF" || ident == "GM" || ident == "AP";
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

// Values a missing property stands for: HA[0] is no handicap, SZ[19] the size without SZ.
// (Not KM: other programs read a missing KM with a default of their own, so KM[0] is kept.)
std::string Implied(const std::string& ident) {
    if (ident == "HA") return "0";
    if (ident == "SZ") return "19";
    return std::string();
}

std::string Number(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != 0) return text;
    char out[64];
    std::snprintf(out, sizeof out, "%g", value);
    return out;
}

bool IsBlank(const std::string& v) {
    return v.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The changes of form a save makes, each with its reason, in the order they are tried: a value
// read and the value read back are the same when the rules up to one of them make them equal.
// A difference no rule explains is a value lost.
struct FormRule {
    const char* reason;
    bool loses;  // a known loss, not a change of form: listed apart
    // Changes values of ident into the form the rule makes of them.
    ValueTexts (*apply)(const std::string& ident, const ValueTexts& values);
};
const FormRule kFormRules[] = {
    {"a blank game information text (PC[ ]) means nothing and is not written", false,
     [](const std::string&, const ValueTexts& values) {
         return std::all_of(values.begin(), values.end(), IsBlank) ? ValueTexts() : values;
     }},
    {"HA[0] and SZ[19] are what the missing property means and are not written", false,
     [](const std::string& ident, const ValueTexts& values) {
         return !Implied(ident).empty() && values.empty() ? ValueTexts{Implied(ident)} : values;
     }},
    {"point lists are written as rectangles, in the board's order, each point once", false,
     [](const std::string& ident, const ValueTexts& values) {
         if (!IsPointList(ident)) return values;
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
     }},
    {"numbers are written in their shortest form (6.50 as 6.5, 7.0 as 7)", false,
     [](const std::string& ident, const ValueTexts& values) {
         if (!IsRealNumber(ident)) return values;
         ValueTexts out;
         for (const std::string& v : values) out.push_back(Number(v));
         return out;
     }},
    {"PL[1] and PL[b] are written PL[B], PL[2] and PL[w] PL[W]", false,
     [](const std::string& ident, const ValueTexts& values) {
         if (ident != "PL") return values;
         ValueTexts out;
         for (const std::string& v : values) {
             const char c = v.empty() ? 'B' : v[0];
             out.push_back(c == 'w' || c == 'W' || c == '2' ? "W" : "B");
         }
         return out;
     }},
    {"labels, arrows and lines are written in the order the node keeps them", false,
     [](const std::string& ident, const ValueTexts& values) {
         ValueTexts out = values;
         if (ident == "LB" || ident == "AR" || ident == "LN") std::sort(out.begin(), out.end());
         return out;
     }},
    {"a komi with a fraction (KM[5 1/2]) is written as a decimal (KM[5.5])", false,
     [](const std::string& ident, const ValueTexts& values) {
         int whole = 0, numerator = 0, denominator = 0;
         if (ident != "KM" || values.size() != 1 ||
             std::sscanf(values[0].c_str(), "%d %d/%d", &whole, &numerator, &denominator) != 3 ||
             denominator <= 0) {
             return values;
         }
         const double fraction = double(numerator) / denominator;
         return ValueTexts{Number(std::to_string(whole + (whole < 0 ? -fraction : fraction)))};
     }},
    {"the charset written names the UTF-8 the texts are kept in", false,
     [](const std::string& ident, const ValueTexts& values) {
         return ident == "CA" ? ValueTexts() : values;
     }},
};
constexpr size_t kRuleCount = std::size(kFormRules);

// The rules that make the values of ident read (a) and read back (b) equal, as a bit set
// (bit i for kFormRules[i]); -1 when none do: a value is lost.
int FormChange(const std::string& ident, ValueTexts a, ValueTexts b) {
    int used = 0;
    for (size_t i = 0; a != b && i < kRuleCount; ++i) {
        ValueTexts na = kFormRules[i].apply(ident, a);
        ValueTexts nb = kFormRules[i].apply(ident, b);
        if (na != a || nb != b) used |= 1 << i;
        a = std::move(na);
        b = std::move(nb);
    }
    return a == b ? used : -1;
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

// What a node pair (node a of read, node b of back) holds: the rules of form its values needed
// are added to rules; the result is empty, or the first value lost.
std::string NodeDifference(const SgfTree& read, int a, const SgfTree& back, int b, int& rules) {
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
        const ValueTexts va = pa == SgfTree::kNone ? ValueTexts() : ValuesOf(read, pa);
        const ValueTexts vb = pb == SgfTree::kNone ? ValueTexts() : ValuesOf(back, pb);
        const int used = FormChange(ident, va, vb);
        if (used >= 0) {
            rules |= used;
            continue;
        }
        std::string text = ident + ":";
        for (const std::string& v : va) text += " [" + v + "]";
        text += " became";
        for (const std::string& v : vb) text += " [" + v + "]";
        return text;
    }
    return std::string();
}

// Empty when both trees have the same shape and every node pair holds the same values but for
// the changes of form (added to rules); else where and what was lost.
std::string GameDifference(const SgfTree& read, const SgfTree& back, int& rules) {
    if (read.NumNodes() != back.NumNodes())
        return std::to_string(read.NumNodes()) + " nodes became " + std::to_string(back.NumNodes());
    std::vector<std::pair<int, int>> pending{{0, 0}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const std::string difference = NodeDifference(read, a, back, b, rules);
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
    // One game file for all games, as a save of the file writes them.
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    for (int g = 0; g < f.games.Count(); ++g)
        EXPECT_TRUE(file.WriteGame(f.games.RootAt(g), 0, false, true, false, true));
    file.Stream().Flush(true);
    const String8& out = file.Stream().OutputText();
    return std::string(out.Text(), size_t(out.Length()));
}

// Every difference between the games of text and those its round trip writes, one line each;
// empty when none was lost.
std::string Differences(const std::string& text) {
    const std::vector<SgfTree> read = ReadSgfText(text);
    size_t treeCount = 0;
    const std::string written = ThroughGameTrees(text, treeCount);
    const std::vector<SgfTree> back = ReadSgfText(written);
    if (back.size() != read.size()) return "the games became " + std::to_string(back.size());
    std::string differences;
    for (size_t i = 0; i < read.size(); ++i) {
        int rules = 0;
        const std::string difference = GameDifference(read[i], back[i], rules);
        if (!difference.empty()) differences += "game " + std::to_string(i) + ": " + difference + "\n";
    }
    return differences.empty() ? differences : differences + written;
}

// Small games whose values a save once changed: a rectangular board with a move beyond its
// square, and a game without FF after a game of format 3 in one file (the format carried over
// dropped the properties format 3 lacks).
TEST(SgfGameTreeRoundTrip, SmallGamesKeepTheirValues) {
    const char* const texts[] = {
        "(;GM[1]FF[4]SZ[9:13];B[ee];W[am];B[il])",
        "(;GM[1]FF[4]SZ[13:9];B[me];W[ai])",
        "(;GM[1]FF[3]SZ[19];B[pd])(;GM[1]SZ[19]OB[3]OW[4];B[dd]OB[2])",
        "(;GM[1]FF[3]SZ[19];B[pd])(;GM[1]SZ[19];B[dd]SQ[ee])(;GM[1]FF[4]SZ[19]OB[1];B[cc])",
    };
    for (const char* text : texts) EXPECT_EQ(Differences(text), "") << text;
    AlertQueue::Clear();
}

TEST(SgfGameTreeRoundTrip, EveryCorpusGameKeepsItsValues) {
    const std::vector<std::string> files = CorpusGameFiles();
    if (files.empty())
        GTEST_SKIP() << "neither goban-original-games (/usr/share/goban) nor the corpus is there";
    int games = 0;
    int changedInForm = 0;                 // games with a change of form
    int gamesByRule[kRuleCount] = {};      // the same, by rule
    std::set<std::string> repeated;        // "path game n" of the games with a repeated property
    std::vector<std::string> differences;  // "path game i: what", every one
    std::vector<std::string> unstable;     // paths whose second round trip differs
    for (const std::string& path : files) {
        const std::string text = ReadFileBytes(path);
        std::vector<std::string> problems;
        const std::vector<SgfTree> read = ReadSgfText(text, &problems);
        for (const std::string& line : problems) {
            if (line.find("more than once in a node") != std::string::npos ||
                line.find("more than one move") != std::string::npos)
                repeated.insert(path + " " + line.substr(0, line.find(':')));
        }
        size_t treeCount = 0;
        const std::string written = ThroughGameTrees(text, treeCount);
        ASSERT_EQ(treeCount, read.size()) << path;
        const std::vector<SgfTree> back = ReadSgfText(written);
        ASSERT_EQ(back.size(), read.size()) << path;
        for (size_t i = 0; i < read.size(); ++i) {
            int rules = 0;
            const std::string difference = GameDifference(read[i], back[i], rules);
            if (!difference.empty())
                differences.push_back(path + " game " + std::to_string(i) + ": " + difference);
            int inForm = rules;
            for (size_t r = 0; r < kRuleCount; ++r) {
                if (kFormRules[r].loses) inForm &= ~(1 << r);
            }
            if (inForm != 0) ++changedInForm;
            for (size_t r = 0; r < kRuleCount; ++r) gamesByRule[r] += (rules >> r) & 1;
        }
        size_t again = 0;
        if (ThroughGameTrees(written, again) != written) unstable.push_back(path);
        games += int(read.size());
    }
    EXPECT_GT(games, 0);
    // The figures, for the record: how many games a save changes in form, and why.
    std::cout << games << " games; " << changedInForm << " change in form; " << repeated.size()
              << " have a property given twice in a node\n";
    for (size_t r = 0; r < kRuleCount; ++r) {
        std::cout << "  " << gamesByRule[r] << " games: " << kFormRules[r].reason
                  << (kFormRules[r].loses ? " (a value lost, known)" : "") << "\n";
    }
    std::string shown;
    for (size_t i = 0; i < differences.size() && i < 40; ++i) shown += differences[i] + "\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " games lose a value, among them:\n"
                                     << shown;
    shown.clear();
    for (size_t i = 0; i < unstable.size() && i < 20; ++i) shown += unstable[i] + "\n";
    EXPECT_TRUE(unstable.empty()) << unstable.size() << " files written again differ:\n" << shown;
    AlertQueue::Clear();
}

}  // namespace
