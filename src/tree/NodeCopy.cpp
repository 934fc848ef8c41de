// Copying whole subtrees, counting their nodes into NN, and moving or copying single properties
// between nodes. The walks are loops with their state on the heap: a line of any length fits.
#include <vector>

#include "tree/NodeAccess.h"
#include "tree/NodeIterator.h"
#include "tree/Property.h"

namespace {

// Adds p to `to` unless `to` refuses its number (a root member at a root, a root-only number
// elsewhere, as Node::Add refuses); a refused p goes back to the caller.
PropertyHandOver Place(Node* to, Property* p) {
    PropertyHandOver out;
    const PropID id = p->ID();
    const bool refused = Node::IsRoot(to) ? RootNode::IsMember(id)
                                          : (Property::Flags(id) & propflag::root) != 0;
    if (refused) {
        out.refused.reset(p);
    } else {
        Node::Add(to, p);
        out.added = p;
    }
    return out;
}

// A new unlinked node for the copy of source: a root for a root, else a record.
Node* NewCopyOf(const Node* source) {
    Node* copy = Node::NewNode(false, Node::IsRoot(source));
    try {
        Node::CopyProps(copy, source, 0);
    } catch (...) {
        Node::Delete(copy);
        throw;
    }
    return copy;
}

}  // namespace

Node* Node::CopyTree(Node* top) {
    if (IsRoot(top) && MovesNotLoaded(top) && !LoadMoves(top, false)) return nullptr;
    Node* copy = NewCopyOf(top);
    if (IsRoot(copy) && RootNode::GetInt(copy, prop::fileOffset) != 0) {
        RootNode::SetInt(copy, prop::fileOffset, 0);
    }
    // src walks top's subtree in tree order and dst is its copy; a copy is linked as soon as
    // it exists, so the partial copy is a tree at every step and can be deleted on failure.
    Node* src = top;
    Node* dst = copy;
    try {
        for (;;) {
            if (Node* child = FirstChild(src)) {
                Node* made = NewCopyOf(child);
                NodeAccess::SetLink(made, nullptr, dst);
                NodeAccess::SetFirstChild(dst, made);
                src = child;
                dst = made;
                continue;
            }
            for (;;) {
                if (SameNode(src, top)) return copy;
                if (Node* next = NextSibling(src)) {
                    // dst is the last child made so far: its link holds the parent copy.
                    Node* parentCopy = FullNodeOf(dst)->link;
                    Node* made = NewCopyOf(next);
                    NodeAccess::SetLink(made, nullptr, parentCopy);
                    NodeAccess::SetLink(dst, made, nullptr);
                    src = next;
                    dst = made;
                    break;
                }
                src = Parent(src);
                dst = FullNodeOf(dst)->link;
            }
        }
    } catch (...) {
        DeleteTree(copy);
        throw;
    }
}

int Node::CountNodes(Node* n, bool storeAtTop) {
    // Post-order: below[d] sums the subtrees of the nodes at depth d + 1 met since the last
    // node at depth d, which are exactly its children when that node comes.
    std::vector<int> below(1, 0);
    NodeIterator it(n, true);
    for (;;) {
        const int depth = it.Depth();
        Node* cur = nullptr;
        if (!it.Next(&cur)) break;
        if (int(below.size()) < depth + 2) below.resize(size_t(depth) + 2, 0);
        const int size = 1 + below[size_t(depth) + 1];
        below[size_t(depth) + 1] = 0;
        below[size_t(depth)] += size;
        if (depth == 0) {
            if (storeAtTop) {
                SetInt(cur, prop::numNodes, size);
            } else if (!IsRoot(cur)) {
                Node* parent = Parent(cur);
                if (parent && HasVariations(parent)) SetInt(cur, prop::numNodes, size);
            }
            return size;
        }
        if (HasVariations(Parent(cur))) SetInt(cur, prop::numNodes, size);
    }
    return below[0];
}

void Node::ClearNodeCounts(Node* n) {
    ForEachInSubtree(n, [](Node* cur) {
        if (HasProps(cur)) DeleteProp(cur, prop::numNodes);
    });
}

PropertyHandOver Node::CopyProp(Node* to, Node* from, PropID id) {
    if (CopyMoveOrMember(to, from, id)) return {};
    // A root keeps its members in its record: there is no property object to copy.
    if (IsRoot(from) && RootNode::IsMember(id)) return {};
    const Property* p = Get(from, id);
    if (p == nullptr) return {};
    return Place(to, p->Clone());
}

PropertyHandOver Node::MoveProp(Node* to, Node* from, PropID id) {
    if (CopyMoveOrMember(to, from, id)) {
        ClearMoveOrMember(from, id);
        return {};
    }
    if (IsRoot(from) && RootNode::IsMember(id)) return {};
    Property* p = Get(from, id);
    if (p == nullptr) return {};
    FullNodeOf(from)->props.Detach(p);
    return Place(to, p);
}

void Node::CopyAllProps(Node* to, Node* from, uint8_t flagByte) {
    MergeRootInfo(to, from);
    if (!HasProps(from)) return;
    for (PropertyIterator it(FullNodeOf(from)->props); it; ++it) {
        Property* copy = (*it)->Clone();
        copy->SetFlagByte(flagByte);
        Add(to, copy);
    }
}
