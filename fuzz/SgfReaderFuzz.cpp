// Fuzz target of the SGF reader: any bytes are read as a game file, as flat records and as game
// trees; every game read is written (from the records and from the trees) and the text written
// is read again, which must give the same number of games and nodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/Options.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "game/SgfTreeNodes.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

bool Setup() {
    static TextHooksLinux textHooks;
    Property::RegisterAll();
    Options::SetInt(98, 0x08000100);  // DefaultEncoding
    return true;
}

}  // namespace

// Writes games and reads the text back; aborts unless the same games and nodes come back.
void CheckRoundTrip(std::vector<SgfTree>& games) {
    GameFile out(String8("STRING"), FileStream::kWrite, false);
    for (SgfTree& game : games) out.WriteGame(game, 0, false, true);
    out.Stream().Flush(true);
    const String8 written = out.Stream().OutputText();
    std::vector<SgfTree> again;
    bool oldMarkup = false;
    GameFile reread(written.Text());
    reread.ReadGames(again, oldMarkup);
    if (again.size() != games.size()) std::abort();
    for (size_t i = 0; i < games.size(); ++i) {
        if (again[i].NumNodes() != games[i].NumNodes()) std::abort();
    }
}

int CountNodes(Node* root) {
    int count = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++count;
    return count;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);  // read up to a NUL
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    {
        GameFile file(text.c_str());
        file.ReadGames(games, oldMarkup);
    }
    CheckRoundTrip(games);

    // The same input as game trees: one tree per game, node for node; written from the trees,
    // the games come back whole.
    std::vector<Node*> roots;
    {
        GameFile file(text.c_str());
        file.ReadGames(roots, oldMarkup);
    }
    if (roots.size() != games.size()) std::abort();
    std::vector<SgfTree> fromTrees(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        if (CountNodes(roots[i]) != games[i].NumNodes()) std::abort();
        NodeToSgfTree(roots[i], fromTrees[i]);
        Node::DeleteTree(roots[i]);
    }
    CheckRoundTrip(fromTrees);
    return 0;
}
