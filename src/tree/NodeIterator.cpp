// Node iterators, the bounded tree-order step, and node path texts.
#include "tree/NodeIterator.h"

#include <charconv>
#include <vector>

#include "foundation/List.h"

template <typename NodePtr>
BasicNodeIterator<NodePtr>::BasicNodeIterator(NodePtr top, bool postOrder)
    : m_top(top), m_current(top), m_postOrder(postOrder) {
    if (!postOrder) return;
    while (Node* c = Node::FirstChild(m_current)) {
        m_current = c;
        ++m_depth;
    }
}

template <typename NodePtr>
bool BasicNodeIterator<NodePtr>::Next(NodePtr* out) {
    if (!m_current) return false;
    *out = m_current;
    if (!m_postOrder) {
        m_current = Node::NextInSubtree(const_cast<Node*>(m_current), m_top);
    } else if (Node::SameNode(m_current, m_top)) {
        m_current = nullptr;
    } else if (Node* s = Node::NextSibling(m_current)) {
        m_current = s;
        while (Node* c = Node::FirstChild(m_current)) {
            m_current = c;
            ++m_depth;
        }
    } else {
        m_current = Node::Parent(m_current);
        --m_depth;
    }
    return true;
}

template class BasicNodeIterator<Node*>;
template class BasicNodeIterator<const Node*>;

Node* Node::NextInSubtree(Node* n, const Node* top) {
    if (Node* c = FirstChild(n)) return c;
    for (;;) {
        if (SameNode(n, top)) return nullptr;
        if (Node* s = NextSibling(n)) return s;
        n = Parent(n);
        if (!n) return nullptr;
    }
}

void Node::CollectSubtree(Node* top, List& list) {
    for (Node* n = top; n; n = NextInSubtree(n, top)) list.Append(ListOf<Node>::ToValue(n));
}

void Node::PathText(const Node* n, String8& out) {
    // Steps are found from n upwards and written out root first.
    struct Step {
        char marker;  // '+' a run of first children, '#' a later child
        int count;    // length of the run, or the 1-based child index
    };
    std::vector<Step> steps;
    const Node* q = n;
    while (q) {
        if (!IsRoot(q)) {
            int run = 0;
            for (;;) {
                const Node* parent = Parent(q);
                if (!parent || !SameNode(FirstChild(parent), q)) break;
                q = parent;
                ++run;
                if (IsRoot(q)) break;
            }
            if (run > 0) steps.push_back({'+', run});
        }
        if (IsRoot(q)) break;
        const Node* parent = Parent(q);
        if (!parent) break;
        steps.push_back({'#', SiblingIndex(q) + 1});
        q = parent;
    }
    out.Clear();
    out.AppendChar('0');
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, it->count).ptr;
        out.AppendChar(it->marker);
        out.AppendBytes(digits, int(end - digits));
    }
}

namespace {

// Reads the decimal number at text[pos], moving pos past it; saturates instead of overflowing.
int ReadCount(const String8& text, int& pos) {
    int value = 0;
    while (pos < text.Length() && text[pos] >= '0' && text[pos] <= '9') {
        if (value < 100000000) value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return value;
}

}  // namespace

Node* Node::FromPathText(Node* any, const String8& text) {
    if (text.IsEmpty() || text[0] != '0') return nullptr;
    if (text.Length() > 1 && text.FindChar('+') < 0 && text.FindChar('#') < 0) return nullptr;
    Node* cur = Root(any);
    int pos = 1;
    while (pos + 1 < text.Length()) {
        const char marker = text[pos];
        const char digit = text[pos + 1];
        if ((marker != '#' && marker != '+') || digit < '0' || digit > '9') break;
        ++pos;
        const int count = ReadCount(text, pos);
        if (marker == '#') {
            if (count <= 0 || NumChildren(cur) < count) break;
            cur = NthChild(cur, count);
        } else {
            for (int i = 0; i < count; ++i) {
                Node* c = FirstChild(cur);
                if (!c) break;
                cur = c;
            }
        }
    }
    return cur;
}
