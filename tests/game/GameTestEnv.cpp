#include "GameTestEnv.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/TextModule.h"
#include "platform/TextHooksLinux.h"
#include "support/FakeHooks.h"
#include "tree/Node.h"
#include "tree/Property.h"

void EnsureGameEnvironment() {
    static const bool ready = [] {
        static TextHooksLinux textHooks;
        static FakeSystemHooks systemHooks;
        EXPECT_TRUE(Property::RegisterAll());
        // The string store keeps the texts of the game information of game trees.
        InitTextModule(9, String8(), String8(), String8());
        Options::SetInt(98, 0x08000100);  // DefaultEncoding
        return true;
    }();
    (void)ready;
}

namespace {

void CopyProblems(const GameFile& file, std::vector<std::string>* problems) {
    if (problems == nullptr) return;
    problems->clear();
    for (const String8& line : file.Problems()) problems->emplace_back(line.Text());
}

}  // namespace

std::vector<SgfTree> ReadSgfText(const std::string& text, std::vector<std::string>* problems) {
    EnsureGameEnvironment();
    GameFile file(text.c_str());
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    file.ReadGames(games, oldMarkup);
    CopyProblems(file, problems);
    return games;
}

OwnedRoots::~OwnedRoots() {
    for (Node* root : list) Node::DeleteTree(root);
}

void ReadRoots(GameFile& file, OwnedRoots& roots, std::vector<std::string>* problems) {
    EnsureGameEnvironment();
    bool oldMarkup = false;
    file.ReadGames(roots.list, oldMarkup);
    CopyProblems(file, problems);
}

std::string WriteRootText(Node* root) {
    EnsureGameEnvironment();
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    EXPECT_TRUE(file.WriteGame(root, 0, false, true, false, true));
    file.Stream().Flush(true);
    const String8& out = file.Stream().OutputText();
    return std::string(out.Text(), size_t(out.Length()));
}

std::string WriteSgfText(std::vector<SgfTree>& games) {
    EnsureGameEnvironment();
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    for (SgfTree& game : games) EXPECT_TRUE(file.WriteGame(game, 0, false, true));
    file.Stream().Flush(true);
    const String8& out = file.Stream().OutputText();
    return std::string(out.Text(), size_t(out.Length()));
}

namespace {

// False for the properties the writer leaves out on purpose (internal ones, file offsets).
bool Written(PropID id) {
    return id != prop::fileOffset && (Property::Flags(id) & propflag::dontWrite) == 0;
}

}  // namespace

std::string TreeDifference(const SgfTree& a, const SgfTree& b, const char* ignore) {
    if (a.NumNodes() != b.NumNodes()) {
        return "node count " + std::to_string(a.NumNodes()) + " vs " + std::to_string(b.NumNodes());
    }
    for (int n = 0; n < a.NumNodes(); ++n) {
        const SgfTree::NodeRec& x = a.NodeAt(n);
        const SgfTree::NodeRec& y = b.NodeAt(n);
        if (x.parent != y.parent || x.firstChild != y.firstChild ||
            x.nextSibling != y.nextSibling) {
            return "links or move of node " + std::to_string(n);
        }
        // Properties compare as sets: the writer puts them in its own order.
        int countA = 0;
        for (int p = x.firstProp; p != SgfTree::kNone; p = a.PropAt(p).next) {
            if (!Written(a.PropAt(p).id) || (ignore != nullptr && a.Ident(p) == ignore)) continue;
            ++countA;
            const std::string ident(a.Ident(p));
            const std::string va = Values(a, n, ident.c_str());
            const std::string vb = Values(b, n, ident.c_str());
            if (va != vb)
                return "node " + std::to_string(n) + " " + ident + ": [" + va + "] vs [" + vb + "]";
        }
        int countB = 0;
        for (int p = y.firstProp; p != SgfTree::kNone; p = b.PropAt(p).next) {
            if (Written(b.PropAt(p).id) && !(ignore != nullptr && b.Ident(p) == ignore)) ++countB;
        }
        if (countA != countB) return "property count of node " + std::to_string(n);
    }
    return std::string();
}

std::string Values(const SgfTree& game, int node, const char* ident) {
    static const char* const kMoves[] = {"B", "W", "RB", "RW"};
    for (int i = 0; i < 4; ++i) {
        if (std::string(ident) != kMoves[i]) continue;
        if (game.MoveId(node) != prop::moveBlack + i) return "(none)";
        return std::string(game.MoveText(node));
    }
    const int p = game.FindProp(node, ident);
    if (p == SgfTree::kNone) return "(none)";
    std::string out;
    for (int v = game.PropAt(p).firstValue; v != SgfTree::kNone; v = game.ValueAt(v).next) {
        if (v != game.PropAt(p).firstValue) out += '|';
        out.append(game.Text(v));
    }
    return out;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool HasProblem(const std::vector<std::string>& problems, const char* text) {
    for (const std::string& line : problems) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> CorpusGameFiles() {
    std::vector<std::string> paths;
    const std::filesystem::path goban("/usr/share/goban");
    if (std::filesystem::is_directory(goban)) {
        for (const auto& e : std::filesystem::directory_iterator(goban)) {
            const std::string ext = e.path().extension().string();
            if (ext == ".sgf" || ext == ".mgt") paths.push_back(e.path().string());
        }
    }
    const std::filesystem::path corpus(FOLIANS_CORPUS_DIR);
    if (std::filesystem::is_directory(corpus)) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(corpus)) {
            if (e.is_regular_file() && e.path().extension() == ".sgf")
                paths.push_back(e.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}
