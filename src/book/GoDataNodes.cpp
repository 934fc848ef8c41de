// GoData: filling the game data from a stretch of a game tree (a figure of a game record).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/BitBoard.h"
#include "book/FigureMarks.h"
#include "book/GoData.h"
#include "tree/Node.h"

void GoData::FromNodes(Node* start, Node* end) {
    DataChanged();
    if (start == nullptr) {
        GoData empty;
        Swap(empty);
        return;
    }
    if ((Node::FigureFlags(start) & kFigureFromParent) != 0 && !Node::IsRoot(start))
        start = Node::Parent(start);
    // A move node without setup shows its own move: the position is the one before it.
    const bool beforeStart = Node::IsMove(start) && !Node::Has(start, prop::setup) &&
                             !Node::IsRoot(start);
    Node* positionNode = beforeStart ? Node::Parent(start) : start;

    BitBoard board(Node::BoardSize(start));
    (void)Node::SetupBoard(positionNode, board);
    m_size = board.boardSize;
    m_setup = board.position;
    m_side = board.toPlay;
    m_ko = board.koPoint;
    m_firstMoveNumber = 1;

    m_moves.Clear();
    if (end == nullptr) return;
    // From end up to start (or to the root when start is not above end), collected upwards.
    std::vector<uint16_t> words;
    for (Node* n = end; n != nullptr; n = Node::Parent(n)) {
        if (Node::IsMove(n) && TakesTreeMove(Node::Point(n), m_size)) {
            int move = 0;
            Node::GetMove(move, n);
            words.push_back(uint16_t(move & PackedMoves::kWordMask));
        }
        if (Node::SameNode(n, start) || Node::IsRoot(n)) break;
    }
    std::reverse(words.begin(), words.end());
    m_moves = PackedMoves(words);
    if (m_moves.IsEmpty()) return;
    const int first = int(m_moves.First());
    if (MoveColour(first) != Black && MoveColour(first) != White) return;
    m_side = MoveColour(first);
    // The first move stands on the board when the position was taken at start itself.
    if (IsOnBoard(MovePoint(first), m_size)) m_setup[m_side].Remove(MovePoint(first));
}
