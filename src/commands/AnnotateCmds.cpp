// Annotations of the current node and the commands that change a whole game.
#include "commands/AnnotateCmds.h"

#include "board/PointCode.h"
#include "board/PointSet.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"
#include "tree/ScalarProperty.h"

namespace {

bool IsMoveAnnotation(int p) {
    return p == prop::goodMove || p == prop::badMove || p == prop::interest ||
           p == prop::doubtful;
}

// The next step of the emphasised cycles: TE 2 -> IT -> none, BM 2 -> DO -> none.
void StepEmphasisCycle(Node* node, int& p, int& v) {
    if (v != 2 || (p != prop::goodMove && p != prop::badMove)) return;
    const Property* held = Node::Get(node, prop::moveAnno);
    if (held == nullptr) return;
    const int b = held->ID();
    if (b == p && Node::GetInt(node, PropID(b)) == 2) {
        p = p == prop::goodMove ? prop::interest : prop::doubtful;
        v = 0;
    } else if ((b == prop::interest && p == prop::goodMove) ||
               (b == prop::doubtful && p == prop::badMove)) {
        p = b;
        v = 0;
    }
}

}  // namespace

// --- AnnotationCmd ------------------------------------------------------------------------------

bool AnnotationCmd::Perform() {
    GamesTab* tab = Tab();
    Node* node = GamesTab::CurrentNodeOf(tab);
    if (node == nullptr) return true;
    GameChangeScope scope(Node::Root(node));
    int p = m_property;
    int v = m_value;
    StepEmphasisCycle(node, p, v);
    Property* held = Node::Get(node, PropID(p));
    const auto* degree = dynamic_cast<const MultipleProperty*>(held);
    if (held != nullptr && (degree == nullptr || v == 0 || degree->Get() == v)) {
        Node::RemoveProp(node, held);
        if (p == prop::check && Node::IsRoot(node)) tab->NoteEdit();
    } else {
        if ((p == prop::check || p == prop::hotSpot) && m_clearProblemMarks) {
            Node::DeleteProp(node, prop::hotSpot);
            Node::DeleteProp(node, prop::check);
        }
        Property* made = Property::Create(PropID(p), 0);
        if (made == nullptr) return true;
        if (auto* multiple = dynamic_cast<MultipleProperty*>(made); multiple != nullptr && v != 0)
            multiple->Set(v);
        Node::Add(node, made);
    }
    tab->SetModified(true);
    return true;
}

bool AnnotationCmd::IsEnabled() {
    if (!IsMoveAnnotation(m_property)) return true;
    Node* node = GamesTab::CurrentNodeOf(Tab());
    return node != nullptr && Tab()->Contest().CurrentMove().point != NullPoint;
}

bool AnnotationCmd::IsChecked() {
    Node* node = GamesTab::CurrentNodeOf(Tab());
    if (node == nullptr) return false;
    if (Node::Has(node, PropID(m_property)) &&
        (m_value == 0 || Node::GetInt(node, PropID(m_property)) == m_value))
        return true;
    if (m_property == prop::goodMove && m_value == 0) return Node::Has(node, prop::interest);
    if (m_property == prop::badMove && m_value == 0) return Node::Has(node, prop::doubtful);
    return false;
}

// --- DeletePropCmd, CountNodesCmd -----------------------------------------------------------

bool DeletePropCmd::Perform() {
    Node* node = GamesTab::CurrentNodeOf(Tab());
    if (node == nullptr) return false;
    GameChangeScope scope(Node::Root(node));
    const bool deleted = Node::DeleteProp(node, PropID(m_property));
    if (deleted) Tab()->SetModified(true);
    return deleted;
}

bool DeletePropCmd::IsEnabled() {
    Node* node = GamesTab::CurrentNodeOf(Tab());
    return node != nullptr && Node::HasProp(node, PropID(m_property));
}

bool CountNodesCmd::Perform() {
    Node* node = GamesTab::CurrentNodeOf(Tab());
    if (node == nullptr) return true;
    GameChangeScope scope(Node::Root(node));
    if (Node::Has(node, prop::numNodes)) Node::ClearNodeCounts(node);
    else (void)Node::CountNodes(node, true);
    Tab()->SetModified(true);
    return true;
}

// --- RotateGameCmd, SwitchColorsCmd -----------------------------------------------------------

bool RotateGameCmd::Perform() {
    GamesTab* tab = Tab();
    Node* node = GamesTab::CurrentNodeOf(tab);
    if (node == nullptr) return false;
    const PointTransform t = BoardSymmetry(tab->Board().size, m_transformation);
    Node* root = Node::Root(node);
    // The board is rebuilt from the changed tree when the tab comes back to the node.
    tab->GoToNode(nullptr);
    bool turned = false;
    {
        GameChangeScope scope(root);
        turned = Node::TransformTree(root, t);
    }
    tab->GoToNode(node);
    if (turned) tab->SetModified(true);
    tab->SyncAfterMove();
    return turned;
}

bool SwitchColorsCmd::Perform() {
    GamesTab* tab = Tab();
    Node* node = GamesTab::CurrentNodeOf(tab);
    if (node == nullptr) return false;
    Node* root = Node::Root(node);
    tab->GoToNode(nullptr);
    tab->Contest().SwapPlayers();
    const int first = Node::ToPlay(root);
    {
        GameChangeScope scope(root);
        Node::SwapColorsInTree(root);
        Node::Add(root, new PlayerProperty(prop::player, false, first ^ 3));
    }
    tab->GoToNode(node);
    tab->SetModified(true);
    tab->SyncAfterMove();
    return true;
}

// --- Factory ------------------------------------------------------------------------------------

std::unique_ptr<Command> CreateAnnotateCommand(int id, GamesTab* tab, int extra) {
    // Trios of ids per annotation: value 2 x extra, 1, 2.
    constexpr int kTrioProperties[8] = {prop::goodMove,  prop::badMove, prop::goodBlack,
                                        prop::goodWhite, prop::evenPos, prop::unclear,
                                        prop::hotSpot,   prop::check};
    if (id >= 4113 && id <= 4136) {
        const int trio = (id - 4113) / 3;
        const int place = (id - 4113) % 3;
        const int value = place == 0 ? 2 * extra : place;
        return std::make_unique<AnnotationCmd>(tab, 0x60, kTrioProperties[trio], value, false);
    }
    switch (id) {
        case 4151: return std::make_unique<AnnotationCmd>(tab, 0x60, prop::interest, 0, false);
        case 4152: return std::make_unique<AnnotationCmd>(tab, 0x60, prop::doubtful, 0, false);
        case 4275: return std::make_unique<DeletePropCmd>(tab, 0x20, prop::moveAnno);
        case 4276: return std::make_unique<DeletePropCmd>(tab, 0x20, prop::posAnno);
        case 4078: return std::make_unique<CountNodesCmd>(tab, 0x00);
        case 4199: return std::make_unique<RotateGameCmd>(tab, 0x00, 6);
        case 4200: return std::make_unique<RotateGameCmd>(tab, 0x00, 3);
        case 4201: return std::make_unique<RotateGameCmd>(tab, 0x00, 5);
        case 4202: return std::make_unique<RotateGameCmd>(tab, 0x00, 4);
        case 4203: return std::make_unique<RotateGameCmd>(tab, 0x00, 2);
        case 4358: return std::make_unique<SwitchColorsCmd>(tab, 0x00);
        default: return nullptr;
    }
}
