// Editing the selected or listed games of a tab away from the game shown.
#include "commands/GameInfoCmds.h"

#include <algorithm>
#include <vector>

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "commands/GameCmds.h"
#include "foundation/List.h"
#include "foundation/Random.h"
#include "game/GameChangeScope.h"
#include "game/GamesArray.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// Leaves the tab's shown node with the record's view updates off for the life of the object,
// then turns them back on and returns to that node, also when a failure unwinds through.
class AwayFromShownNode {
  public:
    explicit AwayFromShownNode(GamesTab* tab)
        : m_tab(tab),
          m_node(tab->Contest().CurrentNode()),
          m_interactive(tab->Contest().IsInteractive()) {
        tab->Contest().SetInteractive(false);
        tab->GoToNode(nullptr);
    }
    ~AwayFromShownNode() {
        m_tab->Contest().SetInteractive(m_interactive);
        m_tab->GoToNode(m_node);
    }
    AwayFromShownNode(const AwayFromShownNode&) = delete;
    AwayFromShownNode& operator=(const AwayFromShownNode&) = delete;

  private:
    GamesTab* m_tab;     // the tab worked in
    Node* m_node;        // the node shown before; null when none was
    bool m_interactive;  // the record's view updates before
};

void MarkFileModified(Node* root) {
    if (FileStore* store = FileStore::Get())
        if (FileInfo* file = store->GetFile(FileIndexOfNode(root))) file->SetModified(true);
}

}  // namespace

bool GameInfoCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    std::vector<Node*> roots;
    for (int row : SelectedGameRows(tab)) roots.push_back(tab->Games().RootAt(row));
    // A current game the list does not show is still the game being edited.
    if (roots.empty()) roots.push_back(Node::Root(current));
    AwayFromShownNode away(tab);
    for (Node* root : roots) {
        m_record.Apply(root);
        MarkFileModified(root);
    }
    return true;
}

bool GameInfoCmd::IsEnabled() {
    return Tab() != nullptr && Tab()->Contest().CurrentNode() != nullptr;
}

bool CreateCollectionCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    GamesArray& games = tab->Games();
    std::vector<Node*> roots;
    for (int i = 0; i < games.PassCount(); ++i) roots.push_back(games.RootAt(i));
    const int lowest = std::max(m_lowest, 0);
    AwayFromShownNode away(tab);
    GameContest& record = tab->Contest();
    for (Node* root : roots) {
        tab->GoToNode(root);
        Node* last = root;
        while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
        const int chosenMax = std::min(m_highest, Node::MoveNumber(last, true, false) - 10);
        if (lowest <= chosenMax) {
            const int k = lowest + RandomBelow(std::min(chosenMax - lowest + 1, 65536));
            tab->GoToMoveNumber(k);
            // Right after a ko capture the answer would be the forbidden retake.
            if (record.Board()->koPoint != NullPoint) tab->GoToMoveNumber(k + 1);
        }
        Node* at = record.CurrentNode();
        Node* next = at != nullptr ? Node::FirstChild(at) : nullptr;
        if (next == nullptr || !IsOnBoard(Node::Point(next), Node::BoardSize(root))) continue;
        GameChangeScope scope(root);
        List region;
        region.Append(Node::Point(next));
        Node::SetList(at, prop::diamond, region);
        MarkFileModified(root);
    }
    return true;
}
