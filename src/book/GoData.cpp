// GoData: construction, copying, the builders from points and from another game's position,
// and replay on the fast board.
#include "book/GoData.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/BitBoard.h"
#include "book/GoDataCursor.h"

namespace {

int ValidSize(int size) {
    return size >= kMinBoardSize && size <= kMaxBoardSize ? size : GoData::kDefaultSize;
}

int ValidSide(int side) {
    return side == White ? White : Black;
}

}  // namespace

GoData::GoData()
    : m_size(kDefaultSize), m_side(Black), m_ko(0), m_firstMoveNumber(1) {}

GoData& GoData::operator=(const GoData& other) {
    GoData copy(other);
    Swap(copy);
    return *this;
}

GoData::~GoData() = default;

void GoData::CopyGoData(const GoData& other) {
    if (this == &other) return;
    DataChanged();
    m_size = other.m_size;
    m_setup = other.m_setup;
    m_side = other.m_side;
    m_moves = other.m_moves;
    m_ko = other.m_ko;
    m_firstMoveNumber = other.m_firstMoveNumber;
}

void GoData::Swap(GoData& other) {
    SwapData(other);
    DataChanged();
    other.DataChanged();
}

void GoData::SwapData(GoData& other) {
    std::swap(m_size, other.m_size);
    m_setup.Swap(other.m_setup);
    std::swap(m_side, other.m_side);
    m_moves.Swap(other.m_moves);
    std::swap(m_ko, other.m_ko);
    std::swap(m_firstMoveNumber, other.m_firstMoveNumber);
}

// --- builders -------------------------------------------------------------------------------

void GoData::SetPoints(int side, const List& points) {
    std::vector<uint16_t> words;
    int colour = side;
    for (ListIterator it(points); it; ++it) {
        const int point = MovePoint(*it);
        if (point != PassPoint) words.push_back(uint16_t(MakeMove(colour, point)));
        colour = Opponent(colour);
    }
    m_moves = PackedMoves(words);
}

void GoData::SetPosition(int size, const BWSet& setup, int side, const List& points) {
    DataChanged();
    m_size = ValidSize(size);
    m_setup = setup;
    m_setup.IntersectWith(PointSet::BoardMask(m_size));
    m_side = ValidSide(side);
    SetPoints(m_side, points);
    m_ko = 0;
    m_firstMoveNumber = 1;
}

void GoData::SetMoveList(const List& moves, int side) {
    DataChanged();
    m_moves = PackedMoves::FromList(moves);
    m_side = ValidSide(side);
}

void GoData::SetMoves(int side, const List& points) {
    DataChanged();
    m_side = ValidSide(side);
    SetPoints(m_side, points);
}

void GoData::TakePositionOf(const GoData& source, int n, const PointSet& addBlack,
                            const PointSet& addWhite, GoDataCursor* cursor) {
    m_size = source.m_size;
    BWSet stones;
    int side = Black;
    int ko = 0;
    if (cursor != nullptr) {
        cursor->PositionBefore(n, stones, side, ko);
    } else {
        source.PositionAfterNoExtra(n, stones, side, ko);
    }
    const PointSet& board = PointSet::BoardMask(m_size);
    // An added stone takes its point from a stone of the other colour (white last, as the
    // board places them), so the two setup sets stay disjoint.
    const PointSet black = addBlack & board;
    const PointSet white = addWhite & board;
    stones[Black] = (stones[Black] | black) - white;
    stones[White] = (stones[White] - black) | white;
    m_setup = stones;
    m_side = side;
    m_ko = ko;
}

void GoData::FromPosition(const GoData& source, int n, const PointSet& addBlack,
                          const PointSet& addWhite, const List& points, int side,
                          GoDataCursor* cursor) {
    DataChanged();
    const List copied(points);  // points may be this data's own list
    TakePositionOf(source, n, addBlack, addWhite, cursor);
    if (side != 0) m_side = ValidSide(side);
    SetPoints(m_side, copied);
}

void GoData::SubRange(const GoData& source, int n, const PointSet& addBlack,
                      const PointSet& addWhite, int last, GoDataCursor* cursor) {
    DataChanged();
    // The range shares source's buffer; taken first, since source may be this data.
    PackedMoves range = source.MovesFromTo(n, last);
    TakePositionOf(source, n, addBlack, addWhite, cursor);
    m_moves.Swap(range);
}

void GoData::SetKoPoint(int point) {
    m_ko = point >= 0 && point < kNumPointSlots && PointSet::BoardMask(m_size).Contains(point) ? point : 0;
    DataChanged();
}

void GoData::RemoveStones(const List& points) {
    DataChanged();
    PointSet set;
    set.FromList(points);
    m_setup.RemovePoints(set);
}

bool GoData::RestrictSetup(const PointSet& points) {
    DataChanged();
    const BWSet before = m_setup;
    m_setup.IntersectWith(points);
    return m_setup != before;
}

// --- reading --------------------------------------------------------------------------------

void GoData::MovesWithPasses(List& out) const {
    out.Clear();
    int colour = m_side;
    for (const int move : m_moves) {
        if (MoveColour(move) != colour) {
            out.Append(PassPoint);
            colour = Opponent(colour);
        }
        out.Append(MovePoint(move));
        colour = Opponent(colour);
    }
}

void GoData::MovesInRange(int first, int last, List& out) const {
    out.Clear();
    MovesFromTo(first, last).AppendTo(out);
}

PackedMoves GoData::MovesFromTo(int first, int last) const {
    first = std::max(first, 1);
    return last < first ? PackedMoves() : m_moves.Slice(first - 1, last - first + 1);
}

PointSet GoData::MovePoints() const {
    PointSet points;
    for (const int move : m_moves) {
        const int p = MovePoint(move);
        if (IsOnBoard(p, m_size)) points.Add(p);
    }
    return points;
}

bool GoData::SetupEquals(const BitBoard& board, int index, int& outIndex, int& outZero) const {
    if (board.position != m_setup) return false;
    outIndex = index;
    outZero = 0;
    return true;
}

// --- replay ---------------------------------------------------------------------------------

void GoData::ReplayMove(BitBoard& board, int64_t move) {
    const int colour = MoveColour(move);
    if (colour != Black && colour != White) return;
    const int point = MovePoint(move);
    if (IsSpecialPoint(point) ||
        (IsOnBoard(point, board.boardSize) && board.b[point] == Empty)) {
        (void)board.ForcePlay(CodedMove(point, colour));  // a suicide is refused and skipped
    }
}

void GoData::ReplayOnto(BitBoard& board, int n, const List* added) const {
    if (board.boardSize != m_size) board.Init(m_size);
    board.toPlay = m_side;
    board.SetPosition(m_setup, m_ko);
    const int count = std::clamp(n - 1, 0, m_moves.Length());
    for (int i = 0; i < count; ++i) ReplayMove(board, m_moves[i]);
    if (added != nullptr) {
        for (ListIterator it(*added); it; ++it) ReplayMove(board, *it);
    }
}

int GoData::PositionAfter(int n, const List* added, BWSet& outStones, int& outSide,
                          int& outKo) const {
    if ((n <= 1 || m_moves.IsEmpty()) && (added == nullptr || added->IsEmpty())) {
        // Nothing to play: the board would only take the setup (white where both colours are).
        outStones[Black] = m_setup[Black] - m_setup[White];
        outStones[White] = m_setup[White];
        outSide = m_side;
        outKo = m_ko;
        return outKo;
    }
    BitBoard board(m_size);
    ReplayOnto(board, n, added);
    outStones = board.position;
    outSide = board.toPlay;
    outKo = board.koPoint;
    return outKo;
}

int GoData::PositionAfterNoExtra(int n, BWSet& outStones, int& outSide, int& outKo) const {
    return PositionAfter(n, nullptr, outStones, outSide, outKo);
}

bool GoData::IsLegalMove(int move, int n, const List* added) const {
    BitBoard board(m_size);
    ReplayOnto(board, n, added);
    return board.IsLegal(CodedMove(MovePoint(move), MoveColour(move)));
}

int GoData::ToPlayAfter(int n, const List* added) const {
    BitBoard board(m_size);
    ReplayOnto(board, n, added);
    return board.toPlay;
}
