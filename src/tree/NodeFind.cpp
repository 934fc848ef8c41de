// Searching a tree by property: up the path, and around the tree in a wrapping direction.
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

bool IsWrappingCode(int code) {
    return code >= kNavPrevPreOrder && code <= kNavNextBranchFirst;
}

// Whether any root member or list property of n satisfies predicate.
bool AnyInfoSatisfies(const Node* n, Node::FindPredicate predicate, int argument) {
    if (predicate == nullptr) return false;
    if (Node::IsRoot(n)) {
        for (RootMemberIterator it; it.More(); it.Next())
            if (predicate(n, it.Id(), nullptr, argument)) return true;
    }
    if (!Node::HasProps(n)) return false;
    for (PropertyIterator it(Node::FullNodeOf(n)->props); it; ++it)
        if (predicate(n, (*it)->ID(), *it, argument)) return true;
    return false;
}

}  // namespace

Node* Node::FindUp(Node* n, PropID id) {
    Node* at = n;
    for (; !IsRoot(at); at = Parent(at)) {
        if (Has(at, id)) return at;
        if (Parent(at) == nullptr) return at;  // a tree without a root record
    }
    return at;
}

const Node* Node::FindUpConst(const Node* n, PropID id) {
    return FindUp(const_cast<Node*>(n), id);
}

Node* Node::FindText(Node* start, PropID id, const String8& text, int code) {
    if (!IsWrappingCode(code)) return nullptr;
    Node* n = start;
    String8 value;
    do {
        if (Has(n, id) && GetText(n, id, value) && value == text) return n;
        n = Navigate(n, code);
    } while (!SameNode(n, start));
    return nullptr;
}

Node* Node::FindInDirection(Node* start, int code, PropID id, FindPredicate predicate,
                            int argument) {
    if (id == prop::none || !IsWrappingCode(code)) return nullptr;
    auto matches = [&](const Node* n) {
        return id == prop::findText ? AnyInfoSatisfies(n, predicate, argument) : Has(n, id);
    };
    for (Node* n = Navigate(start, code); !SameNode(n, start); n = Navigate(n, code))
        if (matches(n)) return n;
    return matches(start) ? start : nullptr;
}

Node* Node::FindFigure(Node* start, const String8& text) {
    auto matches = [&](const Node* n) {
        const Property* fg = Get(n, prop::figure);
        return fg != nullptr && fg->MatchText(text, false);
    };
    for (Node* n = NextPreOrder(start); !SameNode(n, start); n = NextPreOrder(n))
        if (matches(n)) return n;
    return matches(start) ? start : nullptr;
}
