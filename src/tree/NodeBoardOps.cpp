// Whole-game board operations on a tree: mapping every point of a game through a rotation or
// mirror, and exchanging Black and White in moves, setup, markup and komi.
#include <climits>

#include "board/PointSet.h"
#include "tree/Node.h"
#include "tree/NodeIterator.h"
#include "tree/Property.h"
#include "tree/RootInfoFields.h"
#include "tree/ScalarProperty.h"

void Node::TransformMove(Node* n, const PointTransform& t) {
    const int point = Point(n);
    if (point < 1 || point > 379) return;
    const int image = TransformedPoint(point, t);
    // Writing an image outside the board codes would turn the move into a pass or worse.
    if (image < 1 || image > 379) return;
    int move = 0;
    GetMove(move, n);
    NodeFlags& flags = MutableFlags(n);
    flags = (flags & ~kNodeMoveMask) | (NodeFlags((move & ~0x3ff) | image) & 0xfff)
                                           << kNodePointShift;
}

void Node::TransformNode(Node* n, const PointTransform& t) {
    TransformMove(n, t);
    if (!HasProps(n)) return;
    for (PropertyIterator it(FullNodeOf(n)->props); it; ++it) (*it)->Transform(t);
}

bool Node::TransformTree(Node* top, const PointTransform& t) {
    if (top == nullptr || !IsBoardSymmetry(t, BoardSize(top))) return false;
    ForEachInSubtree(top, [&](Node* n) { TransformNode(n, t); });
    return true;
}

void Node::SwapMoveColor(Node* n) {
    const int colour = int((FlagsOf(n) >> kNodeColourShift) & 3);
    // Only a real colour is exchanged: XOR 3 would turn "no colour" into the invalid colour 3.
    if (!IsMove(n) || (colour != 1 && colour != 2)) return;
    MutableFlags(n) ^= NodeFlags(3) << kNodeColourShift;
}

void RootNode::NegateKomi(Node* root) {
    RootNode* r = rootfield::WriteRoot(root);
    if (r == nullptr) return;
    // -INT_MIN does not exist; the most negative komi becomes the most positive one.
    r->komi = r->komi == INT_MIN ? INT_MAX : -r->komi;
}

void Node::SwapColors(Node* n) {
    SwapMoveColor(n);
    if (IsRoot(n)) {
        const Node* child = FirstChild(n);
        const bool startsWithMove = IsMove(n) || (child != nullptr && IsMove(child));
        if (!startsWithMove && !HasProp(n, prop::player)) {
            // Black to play, turned into White below with the other properties.
            ExpandToFull(n)->props.Add(new PlayerProperty(prop::player, false, 1));
        }
        RootNode::NegateKomi(n);
    }
    if (!HasProps(n)) return;
    for (PropertyIterator it(FullNodeOf(n)->props); it; ++it) (*it)->SwapColors();
}

void Node::SwapColorsInTree(Node* top) {
    if (top == nullptr) return;
    ForEachInSubtree(top, [](Node* n) { SwapColors(n); });
}
