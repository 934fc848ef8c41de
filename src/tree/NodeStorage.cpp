// Node storage: creating nodes in the pools, expanding compact words, checked record access.
#include <new>

#include "tree/Node.h"
#include "tree/NodeCheck.h"
#include "tree/NodePool.h"

namespace {

// Builds a record of type T in a slot of pool; the slot goes back when construction fails.
template <typename T, typename... Args>
T* ConstructInSlot(NodePool& pool, Args... args) {
    void* slot = pool.TakeSlot();
    try {
        return new (slot) T(args...);
    } catch (...) {
        pool.ReturnSlot(slot);
        throw;
    }
}

}  // namespace

Node* Node::NewNode(bool compact, bool root) {
    if (compact) {
        Node* word = new (CompactNodePool().TakeSlot()) Node(true, false);
        word->m_high = kUnlinkedWord;
        return word;
    }
    if (root) return NewRoot();
    return ConstructInSlot<FullNode>(FullNodePool(), false);
}

Node* Node::NewRoot() {
    return ConstructInSlot<RootNode>(RootNodePool());
}

FullNode* Node::ExpandToFull(Node* n) {
    const NodeFlags flags = n->m_flags;
    if ((flags & 3) != 3) return GetFullNode(n);
    FullNode* f = ConstructInSlot<FullNode>(FullNodePool(), false);
    // The move and bits 16..19 travel; root, link-is-sibling and reserved bits stay clear.
    f->m_flags = kNodeFormA | (flags & 0xffff0u);
    f->firstChild = (flags & kNodeCompactChild) ? n + 1 : nullptr;
    f->link = n->m_high == kUnlinkedWord ? nullptr : n - 1;
    n->SetWord(reinterpret_cast<uint64_t>(f));
    return f;
}

FullNode* Node::GetFullNode(Node* n) {
    NodeCheck((n->m_flags & 3) == 1 || ((n->m_flags & 1) == 0 && n->Word() != 0), "GetFullNode",
              634);
    return FullNodeOf(n);
}

const FullNode* Node::GetFullNode(const Node* n) {
    NodeCheck((n->m_flags & 3) == 1 || ((n->m_flags & 1) == 0 && n->Word() != 0),
              "GetFullNode const", 647);
    return FullNodeOf(n);
}

RootNode* Node::GetRootNode(Node* n) {
    NodeCheck((n->m_flags & (kNodeFormA | kNodeRoot)) == 5 && (n->m_flags & kNodeFormB) == 0,
              "GetRootNode", 660);
    return static_cast<RootNode*>(FullNodeOf(n));
}

const RootNode* Node::GetRootNode(const Node* n) {
    NodeCheck((n->m_flags & (kNodeFormA | kNodeRoot)) == 5 && (n->m_flags & kNodeFormB) == 0,
              "GetRootNode const", 673);
    return static_cast<const RootNode*>(FullNodeOf(n));
}

bool Node::SameNode(const Node* a, const Node* b) {
    if (a == b) return true;
    const Node* recordA = a->IsPointerWord() ? reinterpret_cast<const Node*>(a->Word()) : nullptr;
    const Node* recordB = b->IsPointerWord() ? reinterpret_cast<const Node*>(b->Word()) : nullptr;
    if (recordA && recordA == b) return true;
    if (recordB && recordB == a) return true;
    return recordA && recordA == recordB;
}
