// Editing the structure of game trees.
#include "commands/TreeEditCmds.h"

#include <utility>
#include <vector>

#include "board/PointCode.h"
#include "commands/MarkupEditCmds.h"
#include "commands/MoveCmds.h"
#include "commands/TreeEditSupport.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameChangeScope.h"
#include "game/GamesArray.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/TextProperty.h"

namespace {

constexpr int kFigureFlags = 257;  // the FG flags of a variation diagram

bool IsProtectedMainLine(const Node* node) {
    return node != nullptr && (Node::FlagsOf(node) & kNodeCollectionGame) != 0 &&
           Node::IsMainLine(node);
}

}  // namespace

// --- MakeMainBranchCmd ---------------------------------------------------------------------------

bool MakeMainBranchCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = GamesTab::CurrentNodeOf(tab);
    if (current == nullptr) return false;
    if (Node::IsMainLine(current)) return true;
    Node* root = Node::Root(current);
    GameChangeScope scope(root);
    // Other tabs replay their line again once it has its new place.
    std::vector<std::pair<GamesTab*, Node*>> aside;
    GamesTab::ForEachTab([&](GamesTab& other) {
        Node* shown = other.Contest().CurrentNode();
        if (&other != tab && shown != nullptr && Node::Root(shown) == root) {
            aside.emplace_back(&other, shown);
            other.GoToNode(nullptr);
        }
    });
    tab->Contest().MakeMainLine(m_oneLevel);
    for (auto& [other, shown] : aside) other->GoToNode(shown);
    tab->SetModified(true);
    tab->SyncAfterMove();
    return true;
}

bool MakeMainBranchCmd::IsEnabled() {
    Node* current = GamesTab::CurrentNodeOf(Tab());
    if (current == nullptr || !TreeHasMove(Node::Root(current))) return false;
    // On the main line already: there is nothing to move up.
    if (Node::IsMainLine(current)) return false;
    return !IsProtectedMainLine(Node::Navigate(current, kNavUpToVariation));
}

// --- DeleteMoveCmd -------------------------------------------------------------------------------

bool DeleteMoveCmd::DeleteStep(bool last) {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* x = record.CurrentNode();
    if (x == nullptr || Node::IsRoot(x)) return false;
    Node* parent = Node::Parent(x);
    // A resignation taken back takes its result along: the game goes on, and a later count or
    // resignation gives the result.
    record.TakeBackResultOfResignation(x);
    record.ForgetNodes(x);
    StepOtherTabsOut(tab, x, parent);
    if (last) TellTreeChanged(tab, x);
    else tab->Group().SetCurrent(nullptr);
    if (tab->Type() == GamesTab::kMatching) tab->Group().TreeChanged(x);
    // Goes to the parent, drops what the record and its games keep of x and frees it.
    record.DeleteCurrentNode();
    return true;
}

bool DeleteMoveCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* current = record.CurrentNode();
    if (current == nullptr || Node::IsRoot(current)) return false;
    GameChangeScope scope(Node::Root(current));
    if (m_count != 2) {
        for (int i = 0; i < m_count && DeleteStep(i == m_count - 1); ++i) {
        }
    } else if (Node::IsRoot(Node::Parent(current))) {
        DeleteStep(true);
    } else if (Node::HasPrevSibling(current) || Node::NextSibling(current) != nullptr) {
        // The answer goes; the move it answered stays for its other answers, and the record
        // steps back over it.
        DeleteStep(false);
        Node* y = record.CurrentNode();
        record.ForgetNodes(y);
        TellTreeChanged(tab, y);
        if (tab->Type() == GamesTab::kMatching) tab->Group().TreeChanged(y);
        if (!Node::IsRoot(y)) record.Navigate(kNavParent);
    } else {
        DeleteStep(false);
        DeleteStep(true);
    }
    Node::UpdateMoveCount(record.CurrentNode());
    tab->SyncAfterMove();
    tab->SetModified(true);
    return true;
}

bool DeleteMoveCmd::IsEnabled() {
    GamesTab* tab = Tab();
    return tab->Contest().CanDeleteNode() && tab->Type() != GamesTab::kMatching;
}

// --- DeleteLastMoveCmd ---------------------------------------------------------------------------

namespace {

bool TerritoryCountEnabled(GamesTab* tab) {
    DeleteAllMarksCmd marks(tab, 0x20, true);
    return tab->Ui() != nullptr ? tab->Ui()->IsEnabled(&marks) : marks.IsEnabled();
}

}  // namespace

bool DeleteLastMoveCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    if (TerritoryCountEnabled(tab)) {
        // The first take-back removes a territory count.
        DeleteAllMarksCmd marks(tab, 0x20, true);
        return Ui() != nullptr && Ui()->Perform(&marks, marks.Flags());
    }
    Node* current = record.CurrentNode();
    if (current == nullptr || Node::IsRoot(current) || Node::FirstChild(current) != nullptr ||
        !Node::IsMove(current))
        return false;
    const int toPlay = record.ToPlay();
    const bool againstEngine =
        record.GameMode() == GamesTab::kModePlay && tab->IsEnginePlayer(toPlay ^ 3);
    const int count = againstEngine ? 2 : 1;
    PlayingUndoCmd undo(tab, 0x20, count);
    if (Ui() != nullptr) Ui()->Perform(&undo, undo.Flags());
    if (count == 2) {
        tab->SetGameMode(GamesTab::kModePlay);
        record.Clock().Suspend();
    }
    return false;
}

bool DeleteLastMoveCmd::IsEnabled() {
    GamesTab* tab = Tab();
    if (tab->Type() == GamesTab::kMatching) return false;
    GameContest& record = tab->Contest();
    Node* current = record.CurrentNode();
    if (record.CanDeleteNode() && current != nullptr && Node::FirstChild(current) == nullptr &&
        tab->GameMode() != GamesTab::kModeGuess && record.CurrentMove().point != NullPoint)
        return true;
    return TerritoryCountEnabled(tab);
}

// --- PlayingUndoCmd ------------------------------------------------------------------------------

bool PlayingUndoCmd::Perform() {
    if (!IsEnabled()) return false;
    DeleteMoveCmd take(Tab(), 0x20, m_count);
    return Ui() != nullptr && Ui()->Perform(&take, take.Flags());
}

bool PlayingUndoCmd::IsEnabled() {
    GameContest& record = Tab()->Contest();
    Node* current = record.CurrentNode();
    return current != nullptr && !Node::IsRoot(current) && Node::FirstChild(current) == nullptr &&
           Node::IsMove(current) && record.IsMoveAllowed(PassPoint, record.ToPlay(), false);
}

// --- InsertNodeCmd -------------------------------------------------------------------------------

bool InsertNodeCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* p = record.CurrentNode();
    if (p == nullptr) return true;
    GameChangeScope scope(Node::Root(p));
    Node* created = nullptr;
    if (m_kind == 0) {
        if (Node::IsRoot(p)) return true;
        // The path to p gains a node: every tab at or below p replays from p's parent.
        Node* parent = Node::Parent(p);
        StepOtherTabsOut(tab, p, parent);
        tab->GoToNode(parent);
        created = Node::InsertAbove(p);
    } else if (m_kind == 1) {
        created = Node::AddSiblingAfter(p);
    } else {
        created = Node::AppendChild(p, false);
    }
    if (created == nullptr) {
        tab->GoToNode(p);
        return true;
    }
    tab->GoToNode(created);
    tab->SyncAfterMove();
    tab->SetModified(true);
    return true;
}

bool InsertNodeCmd::IsEnabled() {
    Node* current = GamesTab::CurrentNodeOf(Tab());
    return m_kind == 2 || (current != nullptr && !Node::IsRoot(current));
}

// --- InsertMoveCmd -------------------------------------------------------------------------------

bool InsertMoveCmd::Perform() {
    Tab()->Contest().ToggleInsertCount(m_count);
    return true;
}

bool InsertMoveCmd::IsEnabled() {
    Node* current = GamesTab::CurrentNodeOf(Tab());
    return current != nullptr && Node::FirstChild(current) != nullptr &&
           !IsProtectedMainLine(current);
}

bool InsertMoveCmd::IsChecked() { return Tab()->Contest().InsertCount() == m_count; }

// --- DeleteNodesCmd ------------------------------------------------------------------------------

bool DeleteNodesCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* p = record.CurrentNode();
    if (p == nullptr) return false;
    GameChangeScope scope(Node::Root(p));
    if (m_kind == 2) {
        TellTreeChanged(tab, p);
        if (Node::IsMainLine(p)) return false;
        Node* start = p;
        while (!Node::HasPrevSibling(start)) start = Node::Parent(start);
        Node* parent = Node::Parent(start);
        StepOtherTabsOut(tab, start, parent);
        tab->GoToNode(parent);
        ReleaseSubtree(tab, start);
        Node::DeleteChildren(start);
        Node::Delete(start);
    } else {
        for (Node* child = Node::FirstChild(p); child != nullptr; child = Node::NextSibling(child)) {
            StepOtherTabsOut(tab, child, p);
            ReleaseSubtree(tab, child);
        }
        if (m_kind == 1) Node::DeleteChildren(p);
        else Node::DeleteVariations(p);
    }
    Node::UpdateMoveCount(record.CurrentNode());
    tab->SetModified(true);
    tab->SyncAfterMove();
    return true;
}

bool DeleteNodesCmd::IsEnabled() {
    GamesTab* tab = Tab();
    Node* current = GamesTab::CurrentNodeOf(tab);
    if (current == nullptr || tab->Type() == GamesTab::kMatching) return false;
    if (m_kind == 1) return Node::FirstChild(current) != nullptr;
    if (m_kind == 2) return !Node::IsMainLine(current);
    // The deletion keeps the first child of the current node and of each node below it on that
    // line: there is something to delete where one of them has a second child.
    for (Node* n = current; n != nullptr; n = Node::FirstChild(n))
        if (Node::NumChildren(n) >= 2) return true;
    return false;
}

// --- InsertVariationDiagramCmd -------------------------------------------------------------------

bool InsertVariationDiagramCmd::Perform() {
    GamesTab* tab = Tab();
    Node* p = GamesTab::CurrentNodeOf(tab);
    if (p == nullptr) return false;
    Node* root = Node::Root(p);
    GameChangeScope scope(root);
    Node* c = Node::AppendChild(p, false);
    if (c == nullptr) return false;
    int diagrams = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
        if (Node::HasProp(n, prop::figure) && !Node::IsMainLine(n)) ++diagrams;
    String8 caption = Translate(kStrVariationDiagram);
    caption.ReplaceCharWithInt('^', diagrams + 1);
    auto* figure = new IntTextProperty(prop::figure, false);
    figure->SetNumber(kFigureFlags);
    figure->SetText(caption);
    Node::Add(c, figure);
    if (Node::IsMainLine(p)) Node::SetInt(c, prop::mvNumber, 1);
    if (FileStore::Get() != nullptr) NotifyNodeChanged(c);
    tab->GoToNode(c);
    tab->SyncAfterMove();
    tab->SetModified(true);
    return true;
}

bool InsertVariationDiagramCmd::IsEnabled() {
    return GamesTab::CurrentNodeOf(Tab()) != nullptr;
}

// --- MoveNodeCmd ---------------------------------------------------------------------------------

bool MoveNodeCmd::Perform() {
    if (m_node == nullptr || Node::IsRoot(m_node)) return true;
    Node* root = Node::Root(m_node);
    GameChangeScope scope(root);
    Node* parent = Node::Parent(m_node);
    // Reordering siblings leaves every path as it was; tabs below the parent replay it anyway.
    StepOtherTabsOut(Tab(), parent, parent);
    Node* shown = GamesTab::CurrentNodeOf(Tab());
    const bool below = shown != nullptr && Node::IsInSubtreeOf(shown, parent) && shown != parent;
    if (below) Tab()->GoToNode(parent);
    Node::MoveToPosition(m_node, m_position);
    if (below) Tab()->GoToNode(shown);
    Tab()->SetModified(true);
    return true;
}
