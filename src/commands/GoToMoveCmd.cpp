// Finding and going to the move of a stone.
#include "commands/GoToMoveCmd.h"

#include "board/PointCode.h"
#include "foundation/List.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// Contest display flags: variations shown as alternatives of the current move, no automatic
// markup.
constexpr int kShowSiblings = 1;
constexpr int kNoAutoMarkup = 2;

bool ListHolds(const Node* node, PropID id, int point) {
    List points;
    return Node::GetList(node, id, points) && points.Contains(point);
}

// The first node of the chain from node down its first children that holds the stone.
Node* DownTheLine(Node* node, int point) {
    for (; node != nullptr; node = Node::FirstChild(node))
        if (GoToMoveCmd::HasStoneAt(node, point)) return node;
    return nullptr;
}

}  // namespace

bool GoToMoveCmd::HasStoneAt(const Node* node, int point) {
    if (node == nullptr || point < 0) return false;
    if (Node::IsMove(node) && Node::Point(node) == point) return true;
    return ListHolds(node, prop::addBlack, point) || ListHolds(node, prop::addWhite, point);
}

Node* GoToMoveCmd::FindNode(GamesTab* tab, int point, bool wide) {
    Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    if (current == nullptr || !IsOnBoard(point, tab->Board().size)) return nullptr;
    const int flags = tab->ContestFlags();
    if ((flags & kNoAutoMarkup) == 0) {
        // The next moves: the children, or the current move's alternatives.
        Node* first = nullptr;
        if ((flags & kShowSiblings) == 0) first = Node::FirstChild(current);
        else if (!Node::IsRoot(current)) first = Node::FirstChild(Node::Parent(current));
        for (Node* n = first; n != nullptr; n = Node::NextSibling(n))
            if (HasStoneAt(n, point)) return n;
    }
    for (Node* n = current; n != nullptr; n = Node::Parent(n))
        if (HasStoneAt(n, point)) return n;
    if (!wide) return nullptr;
    if (Node* later = DownTheLine(current, point)) return later;
    if (Node::IsMainLine(current)) return nullptr;
    return DownTheLine(Node::Navigate(current, kNavBranchPoint), point);
}

bool GoToMoveCmd::Perform() {
    return GoToFoundNode(FindNode(Tab(), m_point, m_wide));
}
