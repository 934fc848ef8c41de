// Link and storage helpers shared by the files that change the links of a tree (NodeEdit.cpp,
// NodeReorder.cpp, NodeCopy.cpp). Not for use outside the tree library.
#pragma once

#include "tree/Node.h"
#include "tree/NodePool.h"

struct NodeAccess {
    // Sets the first child of p to c (null for none). A compact p keeps its form when c is the
    // word after it; otherwise p is expanded.
    static void SetFirstChild(Node* p, Node* c) {
        if (p->IsCompactWord()) {
            if (!c) {
                p->m_flags &= ~kNodeCompactChild;
                return;
            }
            if (c == p + 1 && c->IsCompactWord()) {
                p->m_flags |= kNodeCompactChild;
                return;
            }
        }
        Node::ExpandToFull(p)->firstChild = c;
    }

    // Makes n's link point at its next sibling s, or at its parent p when s is null.
    static void SetLink(Node* n, Node* s, Node* p) {
        FullNode* f = Node::ExpandToFull(n);
        if (s) {
            f->link = s;
            f->m_flags |= kNodeLinkIsSibling;
        } else {
            f->link = p;
            f->m_flags &= ~kNodeLinkIsSibling;
        }
    }

    // The marks a new node takes from the node it is placed next to: the collection mark, and
    // the user-changed mark when the source was changed or loaded.
    static NodeFlags SourceFlags(const Node* source) {
        const NodeFlags f = Node::FlagsOf(source);
        NodeFlags out = f & kNodeCollectionGame;
        if (f & (kNodeUserChanged | kNodeLoaded)) out |= kNodeUserChanged;
        return out;
    }

    // Returns a new record of the full pool with the given marks and null links.
    static FullNode* NewRecord(NodeFlags marks) {
        auto* f = static_cast<FullNode*>(Node::NewNode(false, false));
        f->m_flags |= marks;
        return f;
    }

    // Frees one node whose links no longer matter: its properties, its record and its word.
    static void FreeStorage(Node* n) {
        if (n->IsPointerWord()) {
            FullNode* f = Node::FullNodeOf(n);
            if (f) {
                f->props.DeleteAll();
                FreeNodeSlot(f);
            }
            n->SetWord(0);
        } else if (n->m_flags & kNodeRoot) {
            auto* root = static_cast<RootNode*>(n);
            root->props.DeleteAll();
            root->~RootNode();
            RootNodePool().ReturnSlot(root);
            return;
        } else if (!n->IsCompactWord()) {
            static_cast<FullNode*>(n)->props.DeleteAll();
        }
        FreeNodeSlot(n);
    }

    // Before nodes are freed: the root's record of the node changed last must not keep one of
    // them. self: n itself goes and its children stay (the record falls back to n's parent);
    // else the nodes below n go (it falls back to n).
    static void KeepLastChangedOut(Node* n, bool self) {
        Node* root = Node::Root(n);
        if (!Node::IsRoot(root) || Node::SameNode(root, n)) return;
        RootNode* r = Node::GetRootNode(root);
        if (r->lastChanged == nullptr) return;
        if (self) {
            if (Node::SameNode(r->lastChanged, n)) r->lastChanged = Node::Parent(n);
        } else if (!Node::SameNode(r->lastChanged, n) && Node::IsInSubtreeOf(r->lastChanged, n)) {
            r->lastChanged = n;
        }
    }
};
