// Adding a move below the current node: the least the game contest needs (an existing child
// with the move, else a new last child, and the clock's bookkeeping). The full edit (insert
// count, reusing an empty first child, the games array's notices) replaces this file.
#include "foundation/Assertion.h"
#include "game/GameChangeScope.h"
#include "game/GameRecord.h"
#include "tree/Node.h"

Node* GameRecord::AddMove(CodedMove move, bool throughMoveless, Territory*, bool* changed) {
    if (changed != nullptr) *changed = false;
    if (m_current == nullptr) {
        CheckAssertion(false, "AddMove", "kvcore/kvgame", __LINE__);
        return nullptr;
    }
    const int word = int(move.point & 0x3ff) | int(move.player) << 10;
    Node* node = nullptr;
    if (!Node::FindChildWithMove(m_current, word, throughMoveless, &node)) {
        GameChangeScope scope(Node::Root(m_current));
        node = Node::AppendChild(m_current, true);
        if (node == nullptr) return nullptr;
        Node::SetMove(node, word, true);
        if (changed != nullptr) *changed = true;
    }
    if (m_clock.State() != KvTimeRecord::kStopped) {
        m_clock.MoveMade(node, int(move.player));
        if (changed != nullptr) *changed = true;
    }
    return node;
}
