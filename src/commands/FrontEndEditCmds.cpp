// Reverting a file, default node names and cutting games short.
#include "commands/FrontEndEditCmds.h"

#include <vector>

#include "commands/LabelCmds.h"
#include "commands/TreeEditSupport.h"
#include "game/GameChangeScope.h"
#include "game/GamesArray.h"
#include "tabs/CoreCommands.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// The default name before its number is put in for '^'.
constexpr const char* kDefaultNodeName = "Node Name ^";

bool HasName(const Node* node) {
    String8 name;
    return Node::GetText(node, prop::name, name) && !name.IsEmpty();
}

// The node of root's main line n nodes below it (the root for n <= 0); the last node of a
// shorter main line.
Node* MainLineNode(Node* root, int n) {
    Node* node = root;
    for (int i = 0; i < n && Node::FirstChild(node) != nullptr; ++i) node = Node::FirstChild(node);
    return node;
}

}  // namespace

// --- FileRevertCmd -------------------------------------------------------------------------------

bool FileRevertCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    FileStore* store = FileStore::Get();
    if (current == nullptr || store == nullptr) return false;
    const int fileIndex = FileIndexOfNode(current);
    const FileInfo* file = store->GetFile(fileIndex);
    // An untitled file has nothing on disk; a file that no longer reads whole would leave the
    // tab with no games at all once the old ones were dropped, so it is tried first.
    if (file == nullptr || file->path.IsEmpty() || !FileInfo::ReadsWhole(file->path)) return false;
    String8 location;
    tab->Files().MakeLocation(current, location);
    tab->Contest().GoTo(nullptr, true, -1);
    if (!tab->Files().LoadFile(fileIndex, nullptr)) return false;
    Node* target = tab->Files().GoToLocation(location);
    if (target == nullptr) {
        // The node is gone from the file's new content (a move played there was dropped): the
        // last node of its path that the game still has, when the game is still there.
        const int node = location.FindText(" node:");
        if (node >= 0) {
            String8 path;
            (void)location.RestFrom(node + 6, path);
            location.Truncate(node);
            location << " node:0";
            if (Node* root = tab->Files().GoToLocation(location))
                target = Node::FromPathText(root, path);
        }
    }
    if (CoreCommands* maker = CoreCommands::Get(); maker != nullptr && Ui() != nullptr) {
        if (std::unique_ptr<Command> go = maker->MakeGoToNode(tab, Command::kNoTabNeeded, target))
            (void)Ui()->Perform(go.get(), go->Flags());
    }
    tab->SetModified(false);
    return true;
}

// --- NodeNameDlgCmd ------------------------------------------------------------------------------

bool NodeNameDlgCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    String8 name;
    if (!HasName(current)) {
        Node* root = Node::Root(current);
        int named = 0;
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
            if (HasName(n)) ++named;
        name = kDefaultNodeName;
        name.ReplaceCharWithInt('^', named + 1);
    }
    // An empty name removes the one there.
    NodeNameCmd rename(tab, Flags(), name);
    return rename.Perform();
}

// --- TruncateEachGameCmd -------------------------------------------------------------------------

bool TruncateEachGameCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    GamesArray& games = tab->Games();
    std::vector<Node*> roots;
    for (int i = 0; i < games.Count(); ++i) roots.push_back(games.RootAt(i));
    bool changed = false;
    for (Node* root : roots) {
        if (Node::MovesNotLoaded(root) && !Node::LoadMoves(root, false)) continue;
        GameChangeScope scope(root);
        // What goes: the variations along the main line, then what lies below the kept end.
        std::vector<std::pair<Node*, Node*>> going;  // subtree top, node to stand on instead
        for (Node* n = root; n != nullptr; n = Node::FirstChild(n)) {
            Node* first = Node::FirstChild(n);
            for (Node* c = first != nullptr ? Node::NextSibling(first) : nullptr; c != nullptr;
                 c = Node::NextSibling(c))
                going.emplace_back(c, n);
        }
        Node* end = MainLineNode(root, m_nodes);
        if (Node* below = Node::FirstChild(end)) going.emplace_back(below, end);
        if (going.empty()) continue;
        for (const auto& [top, stay] : going) {
            StepOtherTabsOut(nullptr, top, stay);
            ReleaseSubtree(tab, top);
        }
        Node::DeleteVariations(root);
        Node::DeleteChildren(end);
        Node::UpdateMoveCount(end);
        if (FileInfo* file = FileStore::Get() != nullptr
                                 ? FileStore::Get()->GetFile(FileIndexOfNode(root))
                                 : nullptr)
            file->SetModified(true);
        changed = true;
    }
    if (changed) {
        tab->SetModified(true);
        tab->SyncAfterMove();
    }
    return true;
}
