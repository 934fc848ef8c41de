// The game record's edits of its tree: adding moves, deleting the current node, promoting the
// current line, moving a node's content, and dropping the references into what an edit frees.
#include <optional>

#include "board/GoBoard.h"
#include "foundation/Assertion.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameChangeScope.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

// Whether first is a placeholder AddMove may take for the move: no move, and no property or
// only N.
bool IsPlaceholder(const Node* first) {
    if (Node::IsMove(first)) return false;
    return !Node::HasProps(first) || Node::FullNodeOf(first)->props.IsOnly(prop::name);
}

// Whether the N text of a placeholder is the one the program wrote there: it contains the text
// of string kStrPlaceholderName without its '^' marks (case counts).
bool HasPlaceholderName(const Node* node) {
    String8 name;
    if (!Node::GetText(node, prop::name, name)) return false;
    String8 placeholder = Translate(kStrPlaceholderName);
    placeholder.RemoveChar('^');
    return !placeholder.IsEmpty() && name.Contains(placeholder.Text(), true);
}

}  // namespace

Node* GameRecord::AddMove(CodedMove move, bool throughMoveless, Territory* /*territory*/,
                          bool* changed) {
    if (m_current == nullptr) {
        CheckAssertion(false, "AddMove", __FILE__, __LINE__);
        return nullptr;
    }
    if (changed) *changed = false;
    const int word = (move.point & 0x3ff) | int(move.player) << 10;
    Node* result = nullptr;
    const bool found = Node::FindChildWithMove(m_current, word, throughMoveless, &result);
    const bool clockRecords = m_clock.State() != KvTimeRecord::kStopped;
    std::optional<GameChangeScope> scope;
    if (!found || clockRecords) scope.emplace(Node::Root(m_current));
    if (!found) {
        Node* first = Node::FirstChild(m_current);
        if (first != nullptr && m_insertCount > 0) {
            result = Node::InsertAbove(first);
            --m_insertCount;
        } else if (first != nullptr && IsPlaceholder(first)) {
            result = first;
            if (HasPlaceholderName(result)) Node::DeleteProp(result, prop::name);
        } else {
            result = Node::AppendChild(m_current, true);
            m_insertCount = 0;
        }
        Node::SetMove(result, word, true);
        if (changed) *changed = true;
    }
    if (clockRecords) {
        m_clock.MoveMade(result, int(move.player));
        if (changed) *changed = true;
    }
    scope.reset();
    // Observers learn of the node even when it was there already.
    m_games->NotifyNodeNotice1(result, false);
    return result;
}

void GameRecord::ForgetNodes(Node* subtreeRoot) {
    auto inSubtree = [subtreeRoot](const Node* n) {
        return n != nullptr && Node::IsInSubtreeOf(n, subtreeRoot);
    };
    if (subtreeRoot == nullptr || inSubtree(m_commentNode) || inSubtree(m_clockSuspendNode) ||
        inSubtree(m_lastNode)) {
        m_commentNode = nullptr;
        m_commentRaw = false;
        m_lastNode = nullptr;
        m_clockSuspendNode = nullptr;
    }
    // A node made later at the same address must not inherit the marked value.
    if (subtreeRoot == nullptr || inSubtree(m_markedNode)) {
        m_markedNode = nullptr;
        m_markedValue = 0;
    }
    m_backHistory.clear();
    m_forwardHistory.clear();
}

bool GameRecord::CanDeleteNode() const {
    if (m_current == nullptr || Node::IsRoot(m_current)) return false;
    const NodeFlags flags = Node::FlagsOf(m_current);
    const bool protectedLine = (flags & kNodeCollectionGame) && Node::IsMainLine(m_current);
    return !protectedLine || (flags & kNodeUserChanged) != 0;
}

void GameRecord::DeleteCurrentNode() {
    Node* doomed = m_current;
    if (doomed == nullptr) return;
    Node* parent = Node::Navigate(doomed, kNavParent);
    if (parent == nullptr || parent == doomed) return;
    GameChangeScope scope(Node::Root(doomed));
    GoTo(parent, false, -1);
    // Nothing may keep the node once it is freed: a new node at its address would inherit it.
    ForgetNodes(doomed);
    m_games->ReplaceNodesOfTree(doomed);
    Node::Delete(doomed);
    Node::UpdateMoveCount(parent);
    // The colour to play at the parent may follow its first child, which may have changed.
    SetBoardToPlayAfter(parent);
    m_toPlay = ReplayBoard().toPlay;
    UpdateView();
}

void GameRecord::MakeMainLine(bool nearestOnly) {
    Node* node = m_current;
    if (node == nullptr || Node::IsMainLine(node)) return;
    GameChangeScope scope(Node::Root(node));
    // The board replays the path to the node, which the reordering changes: leave it first.
    GoTo(nullptr, false, -1);
    Node::MakeMainLine(node, nearestOnly);
    GoTo(node, true, -1);
}

Node* GameRecord::MoveNodeContent(Node* n, bool up) {
    if (n == nullptr || Node::IsRoot(n)) return n;
    Node* parent = Node::Parent(n);
    const bool canMove = up ? parent != nullptr && !Node::IsRoot(parent)
                            : parent != nullptr && Node::FirstChild(n) != nullptr;
    if (!canMove) return n;
    GameChangeScope scope(Node::Root(n));
    Node* back = m_current;
    GoTo(nullptr, false, -1);
    // Leaving the game kept the last node: it may be n, which is about to go.
    ForgetNodes(n);
    m_games->ReplaceNodesOfTree(n);
    Node* moved = up ? Node::MoveUp(n) : Node::MoveDown(n);
    if (back != nullptr) GoTo(back == n ? moved : back, true, -1);
    return moved;
}

void GameRecord::SetMarkedNode(Node* node, int value) {
    m_markedNode = node;
    m_markedValue = node != nullptr ? value : 0;
}

int GameRecord::MarkedNodeValue(const Node* node) const {
    return node != nullptr && node == m_markedNode ? m_markedValue : 0;
}

void GameRecord::SetCommentNode(Node* node, bool raw) {
    m_commentNode = node;
    m_commentRaw = node != nullptr && raw;
}

void GameRecord::VisitAllNodes() {
    Node* start = m_current;
    if (start == nullptr) return;
    GoBoard& board = ReplayBoard();
    const bool notified = board.notifyObservers;
    const bool interactive = m_interactive;
    board.SetNotifyObservers(false);
    m_interactive = false;
    for (Node* n = Node::Navigate(start, kNavNextPreOrder);; n = Node::Navigate(n, kNavNextPreOrder)) {
        GoTo(n, false, -1);
        if (n == start) break;
    }
    board.SetNotifyObservers(notified);
    m_interactive = interactive;
    AfterMove(false);
}

void VariationsOf(Node* node, bool ofChildren, bool includeNode, bool includeFirst,
                  ListOf<Node>& out) {
    out.Clear();
    if (includeNode) out.Append(node);
    Node* base = ofChildren ? node : (Node::IsRoot(node) ? nullptr : Node::Parent(node));
    if (base == nullptr || !Node::HasVariations(base)) return;
    if (includeFirst) {
        if (Node* first = Node::FirstChild(node)) out.Append(first);
    }
    for (Node* c = Node::NextSibling(Node::FirstChild(base)); c; c = Node::NextSibling(c))
        out.Append(c);
}
