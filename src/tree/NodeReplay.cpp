// Replaying a game tree on the fast board: the position at a node, one node's move and setup,
// and the move numbers, colours and coupon scores counted along the path to a node.
#include "board/BitBoard.h"
#include "foundation/List.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"

namespace {

int MoveColourBits(const Node* n) {
    return int((Node::FlagsOf(n) >> kNodeColourShift) & 3);
}

// Whether the node's move is one the board should be asked to play: a pass-like code, or a
// board point that is empty in the replayed position (a move onto a stone is skipped).
bool IsPlayable(const Node* n, const BitBoard& board) {
    if (!Node::IsMove(n)) return false;  // "no move" must not pass for the side to play
    const int p = Node::Point(n);
    if (IsSpecialPoint(p)) return true;
    return p >= 1 && p <= 379 && board.b[p] == 0;
}

CodedMove MoveOf(const Node* n) {
    return CodedMove(Node::Point(n), MoveColourBits(n));
}

}  // namespace

void Node::ApplySetupToBoard(Node* n, BitBoard& board) {
    if (!HasProps(n)) return;
    for (PropertyIterator it(FullNodeOf(n)->props); it; ++it) {
        const Property* p = *it;
        const PropID id = p->ID();
        if (id == prop::addBlack || id == prop::addWhite || id == prop::addEmpty) {
            const auto* list = dynamic_cast<const ListProperty*>(p);
            if (list == nullptr) continue;
            PointSet points;
            points.FromList(list->Points());
            if (id == prop::addEmpty)
                board.RemoveStones(points);
            else
                board.AddStones(points, Property::GetColor(*p));
        } else if (id == prop::player) {
            const auto* pl = dynamic_cast<const PlayerProperty*>(p);
            if (pl != nullptr && (pl->Colour() == 1 || pl->Colour() == 2))
                board.toPlay = pl->Colour();
        }
    }
}

bool Node::ExecuteOnBitBoard(Node* n, BitBoard& board, int* captured, int* count) {
    int ignoredCount = 0;
    if (captured != nullptr && count == nullptr) count = &ignoredCount;
    const bool played = IsPlayable(n, board) && board.Play(MoveOf(n), captured, count);
    ApplySetupToBoard(n, board);
    return played;
}

bool Node::ExecuteOnBitBoardWithCaptures(Node* n, BitBoard& board, PointSet& captured) {
    const bool played = IsPlayable(n, board) && board.PlayGetCaptures(MoveOf(n), captured);
    ApplySetupToBoard(n, board);
    return played;
}

bool Node::SetupBoard(Node* n, BitBoard& board) {
    if (n == nullptr) return false;
    board.Init(BoardSize(n));
    // Init keeps these two; a ko or side to play left from an earlier replay must not leak in.
    board.koPoint = 0;
    board.toPlay = 1;
    List path;
    CollectPath(n, path);
    for (ListIterator it(path); it; ++it) {
        Node* step = ListOf<Node>::FromValue(*it);
        (void)ExecuteOnBitBoard(step, board);
    }
    return true;
}

int Node::MoveColor(const Node* n) {
    if (IsMove(n)) return MoveColourBits(n);
    if (IsRoot(n)) return 1;
    const Node* parent = Parent(n);
    return parent != nullptr ? ToPlay(parent) : 1;
}

int Node::MoveNumber(const Node* n, bool skipTrailingPass, bool useMN) {
    int count = 0;
    for (const Node* at = n; at != nullptr; at = Parent(at)) {
        if (IsMove(at)) {
            if (count == 0 && skipTrailingPass) {
                if (Point(at) != PassPoint) count = 1;
            } else {
                ++count;
            }
        }
        if (useMN && count > 0) {
            const int v = GetInt(at, prop::mvNumber);
            if (v != 0) return count + v - 1;
        }
        if (IsRoot(at)) break;
    }
    return count;
}

bool Node::CouponScore(Node* n, int& lastValue, int& score) {
    if (n == nullptr) return false;
    const Node* root = Root(n);
    const auto* eg = dynamic_cast<const CouponProperty*>(Get(root, prop::coupon));
    if (eg == nullptr) return false;
    const CouponStack& stack = eg->Stack();
    lastValue = 0;
    score = 0;
    Value worth = stack.value;
    List path;
    CollectPath(n, path);
    for (ListIterator it(path); it; ++it) {
        const Node* step = ListOf<Node>::FromValue(*it);
        if (Point(step) != PassPoint) continue;
        const Value before = worth;
        if (!stack.TakeValue(MoveColourBits(step), worth, score)) return false;
        lastValue = before;
    }
    return true;
}
