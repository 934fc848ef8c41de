// Growing and shrinking trees: new children and siblings, insertion, unlinking, deletion.
//
// Link rules kept by every operation:
// - a compact word has no next sibling, its parent is the word before it, and with
//   kNodeCompactChild its first child is the word after it; so a compact node that will no
//   longer follow its parent in memory is expanded first;
// - later children are reached through kNodeLinkIsSibling links; the last child links back to
//   the parent;
// - a root has null links and is never a child or a sibling.
#include <new>

#include "tree/NodeAccess.h"


// Each operation takes all the storage it needs (new records, expansions) before it changes a
// link, so a failing allocation leaves the tree as it was.

Node* Node::AddFirstChild(Node* node, bool compactAllowed) {
    const NodeFlags marks = NodeAccess::SourceFlags(node);
    Node* oldFirst = FirstChild(node);
    Node* word = nullptr;
    if (compactAllowed) {
        word = NewNode(true, false);
        if (word == node + 1 && !oldFirst) {
            word->m_flags |= marks;
            word->m_high = 0;
            NodeAccess::SetFirstChild(node, word);
            return word;
        }
    }
    FullNode* f;
    try {
        // A compact node can only keep the word after it as its child: it needs a record.
        ExpandToFull(node);
        f = NodeAccess::NewRecord(marks);
    } catch (...) {
        if (word) FreeNodeSlot(word);
        throw;
    }
    NodeAccess::SetLink(f, oldFirst, node);
    Node* child = f;
    if (word) {
        word->SetWord(reinterpret_cast<uint64_t>(f));
        child = word;
    }
    NodeAccess::SetFirstChild(node, child);
    return child;
}

Node* Node::AddChildWithMove(Node* node, int move) {
    assert(FirstChild(node) == nullptr);
    static NodePool& pool = CompactNodePool();
    if (!pool.TakeFreshSlotAt(node + 1)) {
        // The child cannot follow node in memory: the general way.
        Node* child = AddFirstChild(node, true);
        SetMove(child, move, false);
        return child;
    }
    auto* word = new (node + 1) Node(true, false);
    const NodeFlags moveBits = NodeFlags(move & 0xfff) << kNodePointShift;
    word->m_flags = (word->m_flags & ~kNodeMoveMask) | moveBits | NodeAccess::SourceFlags(node);
    NodeAccess::SetFirstChild(node, word);
    return word;
}

Node* Node::AppendChild(Node* node, bool compactAllowed) {
    Node* last = LastChild(node);
    return last ? AddSiblingAfter(last) : AddFirstChild(node, compactAllowed);
}

Node* Node::AddSiblingAfter(Node* n) {
    if (IsRoot(n)) return nullptr;
    Node* next = NextSibling(n);
    Node* parent = next ? nullptr : Parent(n);
    ExpandToFull(n);
    FullNode* f = NodeAccess::NewRecord(NodeAccess::SourceFlags(n));
    NodeAccess::SetLink(f, next, parent);
    NodeAccess::SetLink(n, f, nullptr);
    return f;
}

Node* Node::InsertAbove(Node* n) {
    if (IsRoot(n)) return nullptr;
    Node* next = NextSibling(n);
    Node* parent = Parent(n);
    Node* prev = PrevSibling(n);
    ExpandToFull(n);
    if (!prev && parent) ExpandToFull(parent);
    FullNode* f = NodeAccess::NewRecord(NodeAccess::SourceFlags(n));
    NodeAccess::SetLink(f, next, parent);
    if (prev) {
        NodeAccess::SetLink(prev, f, nullptr);
    } else if (parent) {
        NodeAccess::SetFirstChild(parent, f);
    }
    f->firstChild = n;
    NodeAccess::SetLink(n, nullptr, f);
    return f;
}

void Node::AppendNode(Node* child, Node* node) {
    Node* last = LastChild(node);
    // Every node of the chain gets a record: none of them follows node in memory.
    Node* end = child;
    for (;;) {
        Node* next = NextSibling(end);
        if (!next) break;
        end = next;
    }
    ExpandToFull(child);
    NodeAccess::SetLink(end, nullptr, node);
    if (last) {
        NodeAccess::SetLink(last, child, nullptr);
    } else {
        NodeAccess::SetFirstChild(node, child);
    }
}

void Node::Unlink(Node* n) {
    if (IsRoot(n)) {
        FullNode* f = FullNodeOf(n);
        f->firstChild = nullptr;
        f->link = nullptr;
        return;
    }
    Node* parent = Parent(n);
    if (!parent) return;  // an unlinked record
    Node* prev = PrevSibling(n);
    Node* next = NextSibling(n);
    Node* first = FirstChild(n);
    Node* replacement = next;
    // Storage first: the last child will no longer follow n, and a compact parent that gets
    // a first child other than the word after it needs a record.
    if (first) ExpandToFull(LastSibling(first));
    if (!prev && (first || next) && parent->IsCompactWord()) {
        Node* newFirst = first ? first : next;
        if (newFirst != parent + 1 || !newFirst->IsCompactWord()) ExpandToFull(parent);
    }
    if (first) {
        // The children move up to n's parent, before n's next sibling. Only the last child can
        // be a compact word; SetLink gives it a record, as it will no longer follow its parent.
        NodeAccess::SetLink(LastSibling(first), next, parent);
        replacement = first;
    }
    if (prev) {
        NodeAccess::SetLink(prev, replacement, parent);
    } else {
        NodeAccess::SetFirstChild(parent, replacement);
    }
    if (n->IsCompactWord()) {
        n->m_flags &= ~kNodeCompactChild;
        n->m_high = kUnlinkedWord;
    } else {
        FullNode* f = FullNodeOf(n);
        f->firstChild = nullptr;
        f->link = nullptr;
        f->m_flags &= ~kNodeLinkIsSibling;
    }
}

void Node::Delete(Node* n) {
    // A node outside any tree (a root, or an unlinked node) has no place its children could
    // take; they go with it rather than being left without a tree.
    if (FirstChild(n) && (IsRoot(n) || !Parent(n))) DeleteChildren(n);
    NodeAccess::KeepLastChangedOut(n, true);
    Unlink(n);
    NodeAccess::FreeStorage(n);
}

void Node::DeleteChildren(Node* n) {
    // Post-order without relinking: a node is freed once its children are, after reading its
    // next sibling or parent. Nothing is expanded and no walk recurses.
    Node* cur = FirstChild(n);
    if (!cur) return;
    NodeAccess::KeepLastChangedOut(n, false);
    for (;;) {
        while (Node* child = FirstChild(cur)) cur = child;
        for (;;) {
            Node* next = NextSibling(cur);
            Node* up = next ? nullptr : Parent(cur);
            NodeAccess::FreeStorage(cur);
            if (next) {
                cur = next;
                break;
            }
            if (Node::SameNode(up, n)) {
                NodeAccess::SetFirstChild(n, nullptr);
                return;
            }
            cur = up;
        }
    }
}

void Node::DeleteTree(Node* n) {
    Node* root = Root(n);
    DeleteChildren(root);
    Delete(root);
}

void Node::DeleteVariations(Node* n) {
    for (Node* q = FirstChild(n); q; q = FirstChild(q)) {
        while (Node* s = NextSibling(q)) {
            DeleteChildren(s);
            Delete(s);
        }
    }
}
