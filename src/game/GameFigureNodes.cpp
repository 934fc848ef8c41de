// Figures of a game tree: start and end nodes, effective flags, print mode and move range.
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameFigure.h"
#include "tree/Node.h"

namespace {

bool HasFigure(const Node* n) {
    return n != nullptr && Node::HasProp(n, prop::figure);
}

}  // namespace

Node* FigureEndNode(const Node* node) {
    Node* n = const_cast<Node*>(node);
    if (n == nullptr) return nullptr;
    for (Node* child = Node::FirstChild(n); child != nullptr && !HasFigure(child);
         child = Node::FirstChild(n))
        n = child;
    return n;
}

int FigureFlagsAndPrintMode(const Node* node, int* printMode) {
    int flags = Node::FigureFlags(node);
    if (flags & figflag::kUseOption) flags = Options::GetInt(kOptDiagramFlags) | figflag::kUseOption;
    if (printMode != nullptr) {
        const Node* holder = Node::FindUpConst(node, prop::printMode);
        *printMode = Node::HasProp(holder, prop::printMode) ? Node::GetInt(holder, prop::printMode)
                                                           : Options::GetInt(kOptPrintNumbers);
    }
    return flags;
}

Node* FigureStartNode(const Node* node, bool fromPreviousMove) {
    Node* s = const_cast<Node*>(node);
    if (fromPreviousMove) {
        while (!Node::IsRoot(s) && !Node::HasPrevSibling(s)) {
            Node* parent = Node::Parent(s);
            if (parent == nullptr) break;
            s = parent;
            if (Node::IsMove(s)) break;
        }
    }
    Node* child = Node::FirstChild(s);
    if (child == nullptr || HasFigure(child) || Node::IsMove(s)) return s;
    while (!Node::IsMove(s) && Node::FirstChild(s) != nullptr) s = Node::FirstChild(s);
    return s;
}

bool FigureMoveRange(const Node* node, int& first, int& last) {
    if (!HasFigure(node)) return false;
    int pm = 1;
    const int flags = FigureFlagsAndPrintMode(node, &pm);
    const bool fromPrevious = (flags & figflag::kFromPrevious) != 0;
    Node* s = FigureStartNode(node, fromPrevious);
    const int d = Node::MoveNumber(s, true, true);
    first = last = d;
    if (pm == 0) return true;
    int e = Node::GetInt(node, prop::mvNumber);
    if (s != node && fromPrevious && e != 0 && Node::IsMove(s)) e -= 1;
    first = e != 0 ? e : d;
    Node* t = s;
    for (Node* child = Node::FirstChild(t);
         child != nullptr && (child == node || !HasFigure(child)); child = Node::FirstChild(t))
        t = child;
    last = first + Node::MoveNumber(t, true, true) - d;
    return true;
}

bool FigureMoveRangeText(const Node* node, String8& text, bool parentheses, bool onlyWhenFlagged) {
    if (!HasFigure(node)) return false;
    if (onlyWhenFlagged && (FigureFlagsAndPrintMode(node, nullptr) & figflag::kRange) == 0)
        return false;
    int first = 0, last = 0;
    if (!FigureMoveRange(node, first, last)) return false;
    if (first == 1 && last == 1 && Node::FirstChild(node) == nullptr) return false;
    if (!text.IsEmpty()) {
        text.AppendChar(' ');
        if (parentheses) text.AppendChar('(');
        text.AppendInt(first);
        if (last != first) {
            text.AppendChar('-');
            text.AppendInt(last);
        }
        if (parentheses) text.AppendChar(')');
    } else if (first == last) {
        text = Translate(kStrDiagramMoveNumber);
        (void)text.ReplaceCharWithInt('^', first);
    } else {
        text.AppendInt(first);
        text.AppendChar('-');
        text.AppendInt(last);
    }
    return true;
}

int HundredsNumber(int n) {
    if (n <= 0) return n;
    return (n - 1) % 100 + 1;
}
