// Guess-the-move marks: where the wrong guesses were, how near they came, and the region left
// for the next try, drawn from the five internal guess lists of the current node.
#include "board/GoBoard.h"
#include "board/GoBoardConst.h"
#include "foundation/Options.h"
#include "game/GameRecord.h"
#include "tree/Node.h"

namespace {

// The ring tables hold radii 1 to 5; any other option value is taken into that range.
int GuessRadius() {
    const int r = Options::GetInt(kOptGuessNearRadius);
    return r < 1 ? 1 : r > 5 ? 5 : r;
}

const PointSet& Ring(const GoBoardConstTables& tables, int p, int radius) {
    return tables.rings[p][radius - 1];
}

// Calls visit for every board point of node's list id.
template <typename Visit>
void ForEachGuess(const Node* node, PropID id, int size, Visit&& visit) {
    PointSet points;
    (void)Node::GetPointSet(node, id, points);
    points.ForEach([&](int p) {
        if (IsOnBoard(p, size)) visit(p);
    });
}

}  // namespace

void GameRecord::GuessNearRegion(const Node* node, PointSet& near, PointSet& candidates,
                                 bool& hasCandidates) const {
    const GoBoard& board = ReplayBoard();
    const GoBoardConstTables& tables = TablesForSize(board.size);
    const int r = GuessRadius();
    hasCandidates = false;
    near.Clear();
    PointSet empty;
    for (const int16_t* p = tables.allPoints; *p != 0; ++p)
        if (board.color[*p] & GoBoard::kEmpty) empty.Add(*p);
    ForEachGuess(node, prop::guessWrong, board.size, [&](int p) { near |= Ring(tables, p, r); });
    ForEachGuess(node, prop::guessSoon, board.size, [&](int p) {
        PointSet ring = Ring(tables, p, r);
        ring.Remove(p);
        near |= ring;
    });
    near &= empty;
    candidates = PointSet::BoardMask(board.size);
    ForEachGuess(node, prop::guessNear, board.size, [&](int q) {
        PointSet ring = Ring(tables, q, r);
        ring.Remove(q);
        candidates &= ring;
        hasCandidates = true;
    });
    candidates &= empty;
    candidates -= near;
    PointSet hint;
    if (Node::GetPointSet(node, prop::guessHint, hint) && !hint.IsEmpty()) {
        candidates &= hint;
        hasCandidates = true;
    }
}

void GameRecord::ShowGuessMarks(const Node* node) {
    if (node == nullptr) return;
    const int size = ReplayBoard().size;
    PointSet wrong;
    ForEachGuess(node, prop::guessWrong, size, [&](int p) {
        wrong.Add(p);
        m_view.flags[p] |= FlagDot1 | FlagColorCross;
    });
    ForEachGuess(node, prop::guessNear, size, [&](int p) {
        m_view.flags[p] |= FlagDot3 | FlagDiamond | FlagSmallMarks | FlagColorDiamond;
    });
    ForEachGuess(node, prop::guessSoon, size,
                 [&](int p) { m_view.flags[p] |= FlagDot2 | FlagColorCross; });

    const Node* next = Node::FirstChild(node);
    if (Node::HasProp(node, prop::guessDone) && next != nullptr && IsOnBoard(Node::Point(next), size)) {
        constexpr uint64_t kCleared = FlagDot1 | FlagDot2 | FlagDot3 | FlagDot4 |
                                      FlagBlackTerritory | FlagWhiteTerritory | FlagCross |
                                      FlagDiamond | FlagDot5 | FlagCircle | FlagColorCross;
        uint64_t& word = m_view.flags[Node::Point(next)];
        word = (word & ~kCleared) | FlagDot3 | FlagDiamond;
        return;
    }
    PointSet near, candidates;
    bool hasCandidates = false;
    GuessNearRegion(node, near, candidates, hasCandidates);
    if (hasCandidates)
        ViewData::MarkPoints(m_view, candidates, FlagDot3);
    else
        ViewData::MarkPoints(m_view, near - wrong, FlagDot1 | FlagColorCross | FlagSmallMarks);
}
