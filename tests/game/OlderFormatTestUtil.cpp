#include "OlderFormatTestUtil.h"

#include <filesystem>

#include "game/SgfTreeNodes.h"

bool ReadCorpusGames(const char* name, std::vector<SgfTree>& games, std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(FOLIANS_CORPUS_DIR) / "older-formats" / name;
    path = file.string();
    if (!fs::is_regular_file(file)) return false;
    EnsureGameEnvironment();
    GameFile gameFile(String8(path.c_str()), FileStream::kRead, false);
    bool oldMarkup = false;
    gameFile.ReadGames(games, oldMarkup);
    return true;
}

std::string MainLine(const SgfTree& game, int count) {
    std::string out;
    for (int node = game.NumNodes() > 0 ? game.NodeAt(0).firstChild : SgfTree::kNone;
         node != SgfTree::kNone && count > 0; node = game.NodeAt(node).firstChild, --count) {
        if (!out.empty()) out += ' ';
        const PropID id = game.MoveId(node);
        out += id == prop::moveBlack ? "B " : id == prop::moveWhite ? "W " : "- ";
        const std::string_view letters = game.MoveText(node);
        out += letters.empty() ? std::string("pass") : std::string(letters);
    }
    return out;
}

std::string RootDifference(const SgfTree& game,
                           std::initializer_list<std::pair<const char*, const char*>> expected) {
    for (const auto& [ident, value] : expected) {
        const std::string actual = Values(game, 0, ident);
        if (actual != value)
            return std::string(ident) + " is [" + actual + "], not [" + value + "]";
    }
    return std::string();
}

namespace {

// Empty when b has a's nodes in the same shape with the same moves, and every property of a
// (except AP, which the writer sets) with the same values; the writer may add FF, GM and CA.
std::string ContainedIn(const SgfTree& a, const SgfTree& b) {
    if (a.NumNodes() != b.NumNodes()) {
        return "node count " + std::to_string(a.NumNodes()) + " vs " + std::to_string(b.NumNodes());
    }
    for (int n = 0; n < a.NumNodes(); ++n) {
        if (a.NodeAt(n).parent != b.NodeAt(n).parent || a.MoveId(n) != b.MoveId(n) ||
            a.MoveText(n) != b.MoveText(n)) {
            return "links or move of node " + std::to_string(n);
        }
        for (int p = a.NodeAt(n).firstProp; p != SgfTree::kNone; p = a.PropAt(p).next) {
            const std::string ident(a.Ident(p));
            if (ident == "AP") continue;
            const std::string va = Values(a, n, ident.c_str());
            const std::string vb = Values(b, n, ident.c_str());
            if (va != vb)
                return "node " + std::to_string(n) + " " + ident + ": [" + va + "] vs [" + vb + "]";
        }
    }
    return std::string();
}

}  // namespace

std::string TreeRoundTrip(const std::string& text) {
    EnsureGameEnvironment();
    const std::vector<SgfTree> flat = ReadSgfText(text);
    GameFile file(text.c_str());
    std::vector<Node*> roots;
    bool oldMarkup = false;
    file.ReadGames(roots, oldMarkup);
    std::string difference;
    if (roots.size() != flat.size()) {
        difference =
            "trees " + std::to_string(roots.size()) + " vs games " + std::to_string(flat.size());
    }
    std::vector<SgfTree> fromTrees(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        NodeToSgfTree(roots[i], fromTrees[i]);
        Node::DeleteTree(roots[i]);
    }
    if (!difference.empty()) return difference;
    const std::vector<SgfTree> again = ReadSgfText(WriteSgfText(fromTrees));
    if (again.size() != flat.size())
        return "games written and read back: " + std::to_string(again.size());
    for (size_t i = 0; i < flat.size(); ++i) {
        const std::string d = ContainedIn(flat[i], again[i]);
        if (!d.empty()) return "game " + std::to_string(i) + ": " + d;
    }
    return std::string();
}

std::string SizeRefusalDifference(const std::string& text, const std::string& size, bool refused,
                                  const char* moves) {
    std::vector<std::string> problems;
    const std::vector<SgfTree> games = ReadSgfText(text, &problems);
    if (games.size() != 1) return std::to_string(games.size()) + " games";
    if (Values(games[0], 0, "SZ") != "19") return "SZ " + Values(games[0], 0, "SZ");
    if (MainLine(games[0], 9) != moves) return "moves " + MainLine(games[0], 9);
    const std::string shown = "[" + size + "] is out of range";
    if (HasProblem(problems, shown.c_str()) != refused || problems.size() != (refused ? 1u : 0u))
        return std::to_string(problems.size()) + " problems" +
               (problems.empty() ? std::string() : ": " + problems[0]);
    return std::string();
}
