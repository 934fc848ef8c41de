// GoBoard construction, reset, module functions, side to play, coupons and notification.
#include "board/GoBoard.h"

#include <atomic>
#include <cstring>

#include "board/BoardDiagnostic.h"
#include "foundation/Statistics.h"
#include "foundation/StringIds.h"

namespace {

// The "ExecuteMove" statistic; this file changes it only through std::atomic_ref (the
// statistics registry reads it through a plain pointer).
alignas(std::atomic_ref<uint64_t>::required_alignment) uint64_t s_executeMoveCount = 0;

constexpr int kInitialUndoEntries = 15000;
constexpr int kInitialPoolInts = 160000;
constexpr int kInitialChangeInts = 12000;
constexpr int kInitialMoveEntries = 500;

}  // namespace

void BoardMarker::NewGeneration() {
    if (generation == 255) {
        generation = 1;
        std::memset(marks, 0, sizeof marks);
    } else {
        ++generation;
    }
}

GoBoard::GoBoard(const GoBoardParam& inParam)
    : BaseBoard(ClampBoardSize(inParam.boardSize)),
      size(ClampBoardSize(inParam.boardSize)),
      toPlay(Black),
      param(inParam),
      moveCount(0),
      prisoners{0, 0},
      changeTop(0),
      numStonesOnBoard{0, 0},
      allBlocksHaveLiberties(1),
      notifyObservers(true),
      allowSelfRemoval(false),
      hashPassState(true),
      allowAnyMove(false),
      useSuperKo(false),
      undoingRefusedMove(false),
      lastPassColour(4),
      passCount(0),
      koPoint(NullPoint),
      koColour(Black),
      undoStack(kInitialUndoEntries),
      undoPool(&undoStack, kInitialPoolInts),
      blockFlagsKeepMask(0),
      numBlocks(1),
      moves(kInitialMoveEntries),
      changedPoints(kInitialMoveEntries),
      changedBlocks(kInitialMoveEntries),
      changes(kInitialChangeInts),
      numCaptured(0),
      firstCaptured(NullPoint) {
    marker.size = size;
    std::memset(touchedPoints, 0, sizeof touchedPoints);
    blockChunks.push_back(std::make_unique<BlockInfo[]>(kChunkSize));
    Init(inParam);
}

GoBoard::~GoBoard() = default;

void GoBoard::Init(const GoBoardParam& inParam) {
    param = inParam;
    // Every table of the board has room for 19 lines at most; a size read from a file may be
    // anything.
    param.boardSize = ClampBoardSize(param.boardSize);
    size = param.boardSize;
    toPlay = Black;
    hash = HashCode();
    changeTop = 0;
    moveCount = 0;
    moves[0] = CodedMove();
    prisoners[0] = prisoners[1] = 0;
    couponState = CouponState(param.coupons);
    capturedStones.Clear();
    numCaptured = 0;
    firstCaptured = NullPoint;

    allBlocksHaveLiberties = 1;
    allowSelfRemoval = param.selfRemoval;
    useSuperKo = param.superKo;
    numStonesOnBoard[0] = numStonesOnBoard[1] = 0;
    hashPassState = true;
    allowAnyMove = false;
    undoingRefusedMove = false;
    lastPassColour = 4;
    passCount = 0;
    koPoint = NullPoint;
    koColour = Black;

    for (int& word : color) word = kBorder;
    std::memset(nextStone, 0, sizeof nextStone);
    std::memset(block, 0, sizeof block);
    numBlocks = 1;

    // Hand the liberty arrays out again from the start of the pool. Their logging is dropped
    // with the rest of the log below: Init is not undoable.
    undoPool.used = 0;
    for (int b = 0; b < kInitialBlocks; ++b) {
        BlockInfo& info = BlockRecord(b);
        info.header = 0;
        info.flags = 0;
        info.liberties.Init(&undoPool, kInitialLibertyCapacity);
    }
    // Records of later chunks get their arrays when first handed out.
    for (int b = kInitialBlocks; b < static_cast<int>(blockChunks.size()) * kChunkSize; ++b) {
        BlockInfo& info = BlockRecord(b);
        info.header = 0;
        info.flags = 0;
        info.liberties.pool = &undoPool;
        info.liberties.count = 0;
        info.liberties.capacity = 0;
        info.liberties.start = 0;
    }
    undoStack.Clear();
    undoStack.PushMark();

    for (int row = 1; row <= size; ++row)
        for (int col = 1; col <= size; ++col) color[MakePoint(col, row)] = kEmpty | kNeverOccupied;

    position.Clear();
    emptyPoints.Clear();
    Neighbors::Init(size);
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) emptyPoints.Add(*p);
    std::memset(touchedPoints, 0, sizeof touchedPoints);

    NotifyBoardReset();
}

bool GoBoard::InitModule() {
    Statistics::RegisterStatistics("ExecuteMove", &s_executeMoveCount);
    return true;
}

// The counter is shared by every board, and boards may run on different threads (one board
// replayed on a worker while another is played), so it is changed atomically.
void GoBoard::ResetStatistics() {
    std::atomic_ref<uint64_t>(s_executeMoveCount).store(0, std::memory_order_relaxed);
}

uint64_t GoBoard::ExecuteMoveCount() {
    return std::atomic_ref<uint64_t>(s_executeMoveCount).load(std::memory_order_relaxed);
}

void GoBoard::CountExecuteMove() {
    std::atomic_ref<uint64_t>(s_executeMoveCount).fetch_add(1, std::memory_order_relaxed);
}

void GoBoard::SetToPlay(int colour) {
    // The colour may come from a stored move word: anything but black or white would leave
    // the board without a side to play.
    if (colour != Black && colour != White) return;
    toPlay = colour;
    moves[moveCount].toPlayAfterMove = static_cast<uint32_t>(colour) & 15;
    if (notifyObservers) moveObservers.ForEach([](MoveObserver& o) { o.ToPlayChanged(); });
}

void GoBoard::SetNotifyObservers(bool on) {
    if (notifyObservers == on) return;
    if (!on) {
        hashAtNotifyOff = hash;
    } else if (!(hash == hashAtNotifyOff)) {
        ShowGoBoardFault(*this, NullPoint, kStrBoardNotifyWrongState);
    }
    notifyObservers = on;
}

void GoBoard::SetCouponStack(const CouponStack& stack) {
    param.coupons = stack;
    couponState = CouponState(stack);
}

void GoBoard::SetCouponState(const CouponState& state) {
    couponState.Assign(state);
}

void GoBoard::NotifyBoardReset() {
    if (!notifyObservers) return;
    stoneObservers.ForEach([](StoneObserver& o) { o.BoardReset(); });
    blockObservers.ForEach([](BlockObserver& o) { o.BoardReset(); });
    moveObservers.ForEach([](MoveObserver& o) { o.BoardReset(); });
    boardObservers.ForEach([](BoardObserver& o) { o.BoardReset(); });
}

void GoBoard::NotifyPlayed(const CodedMove& word, bool blocksChanged) {
    if (!notifyObservers) return;
    if (blocksChanged) {
        List& points = changedPoints[moveCount];
        List& anchors = changedBlocks[moveCount];
        blockObservers.ForEach([&](BlockObserver& o) { o.BlocksChanged(points, anchors); });
    }
    moveObservers.ForEach([&](MoveObserver& o) { o.MovePlayed(word); });
}

void GoBoard::NotifyStoneAdded(int p, int c) {
    if (notifyObservers) stoneObservers.ForEach([=](StoneObserver& o) { o.StoneAdded(p, c); });
}

void GoBoard::NotifyStoneRemoved(int p, int c) {
    if (notifyObservers) stoneObservers.ForEach([=](StoneObserver& o) { o.StoneRemoved(p, c); });
}

MoveObserver::MoveObserver(GoBoard& inBoard) : board(&inBoard) {
    if (!board->moveObservers.Contains(this)) board->moveObservers.Append(this);
}

MoveObserver::~MoveObserver() {
    board->moveObservers.Remove(this);
}

void MoveObserver::Replay() {
    BoardReset();
    if (board->moves[0].toPlayAfterMove == White) ToPlayChanged();
    for (int i = 1; i <= board->moveCount; ++i) MovePlayed(board->moves[i]);
}
