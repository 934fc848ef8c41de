// Fuzz target of the game-file readers: any bytes are read as a game file that allows Ishi Press
// text besides SGF, as flat records and as game trees; every game read is written (from the
// records and from the trees) and the text written is read again, which must give the same
// number of games and nodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/Options.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

bool Setup() {
    static TextHooksLinux textHooks;
    Property::RegisterAll();
    Options::SetInt(98, 0x08000100);  // DefaultEncoding
    return true;
}

// Reads written back; aborts unless it gives games of the given node counts.
void CheckReadsBack(const String8& written, const std::vector<int>& nodeCounts) {
    std::vector<SgfTree> again;
    bool oldMarkup = false;
    GameFile reread(written.Text());
    reread.ReadGames(again, oldMarkup);
    if (again.size() != nodeCounts.size()) std::abort();
    for (size_t i = 0; i < again.size(); ++i) {
        if (again[i].NumNodes() != nodeCounts[i]) std::abort();
    }
}

int CountNodes(Node* root) {
    int count = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);  // read up to a NUL
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    {
        GameFile file(text.c_str());
        file.SetIshiPressAllowed(true);
        file.ReadGames(games, oldMarkup);
    }
    std::vector<int> nodeCounts;
    for (const SgfTree& game : games) nodeCounts.push_back(game.NumNodes());
    {
        GameFile out(String8("STRING"), FileStream::kWrite, false);
        for (SgfTree& game : games) out.WriteGame(game, 0, false, true);
        out.Stream().Flush(true);
        CheckReadsBack(out.Stream().OutputText(), nodeCounts);
    }

    // The same input as game trees: one tree per game, node for node; written from the trees
    // (in the compact form of collections), the games come back whole.
    std::vector<Node*> roots;
    {
        GameFile file(text.c_str());
        file.SetIshiPressAllowed(true);
        file.ReadGames(roots, oldMarkup);
    }
    if (roots.size() != games.size()) std::abort();
    GameFile out(String8("STRING"), FileStream::kWrite, false);
    for (size_t i = 0; i < roots.size(); ++i) {
        if (CountNodes(roots[i]) != nodeCounts[i]) std::abort();
        out.WriteGame(roots[i], 0, true, true, false, true);
        Node::DeleteTree(roots[i]);
    }
    out.Stream().Flush(true);
    CheckReadsBack(out.Stream().OutputText(), nodeCounts);
    return 0;
}
