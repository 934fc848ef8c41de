// GoBoard move execution: the dispatch of move words, moves with captures, suicide, ko and
// repetition, passes and coupons, the setup operations and the legality test.
#include "board/GoBoard.h"

namespace {

// Index of the pass-state code after a counted pass. Folding the count keeps any number of
// passes inside the code table; games of fewer than 700 passes get the unfolded codes.
int PassCodeIndex(int lastPassColour, int passCount) {
    return HashCode::PassIndex(lastPassColour, passCount % 700);
}

bool IsStoneColour(int c) {
    return c == Black || c == White;
}

// A setup word: the point and player with one of the three setup flags.
enum class SetupKind { kAddStone, kRemoveStone, kIllegalPoint };
CodedMove SetupWord(int p, int c, SetupKind kind) {
    CodedMove word(p, c);
    word.isAddStone = kind == SetupKind::kAddStone;
    word.isRemoveStone = kind == SetupKind::kRemoveStone;
    word.isIllegalPoint = kind == SetupKind::kIllegalPoint;
    return word;
}

}  // namespace

bool GoBoard::Execute(const CodedMove& move) {
    const int point = move.point;
    const int player = static_cast<int>(move.player);
    if (move.isAddStone) return AddStone(point, player);
    if (move.isRemoveStone) return RemoveStone(point);
    if (move.isIllegalPoint) return SetIllegalPoint(point, player);
    if (point == NullPoint) return ExecuteMove(PassPoint, toPlay);
    return ExecuteMove(point, player);
}

void GoBoard::OpenMove(const CodedMove& word) {
    ReserveUndo();
    PushChange(kMoveMark);
    undoStack.PushMark();
    hash.SaveForUndo(undoStack);
    ++moveCount;
    if (moveCount >= static_cast<int>(moves.size())) {
        const size_t grown = 2 * moves.size();
        moves.resize(grown);
        changedPoints.resize(grown);
        changedBlocks.resize(grown);
    }
    moves[moveCount] = word;
    if (notifyObservers) {
        changedPoints[moveCount].Clear();
        changedBlocks[moveCount].Clear();
    }
}

CodedMove GoBoard::OpenMove(int pointAndPlayer, bool isAddStone, bool isRemoveStone,
                            bool isIllegalPoint) {
    CodedMove word = CodedMove::FromWord(pointAndPlayer & 0xFFF);
    word.isAddStone = isAddStone;
    word.isRemoveStone = isRemoveStone;
    word.isIllegalPoint = isIllegalPoint;
    word.toPlayAfterMove = 4;
    OpenMove(word);
    // Undo tells move observers of every operation it takes back: tell them of this one too.
    NotifyPlayed(word, false);
    return word;
}

bool GoBoard::ExecuteMove(int p, int c) {
    CountExecuteMove();
    capturedStones.Clear();
    moveInfo = MoveInfo();
    numCaptured = 0;
    firstCaptured = NullPoint;
    const int o = c ^ 3;
    const CodedMove word(p, c);

    if (IsSpecialPoint(p)) {
        OpenMove(word);
        if (koPoint != NullPoint) {
            Log(koPoint);
            koPoint = NullPoint;
        }
        if (p == PassPoint2) {
            PushChange(passCount);
            PushChange(kCountedPass);
            Log(lastPassColour);
            ++passCount;
            lastPassColour = o;
            hash.Add(PassCodeIndex(lastPassColour, passCount));
        } else if (param.coupons.step != 0 && couponState.value >= param.coupons.minimum) {
            couponState.SaveForUndo(undoStack);
            couponState.TakeCoupon(c, param.coupons);
        }
        if (p != ResignPoint && toPlay == c) {
            toPlay = o;
            PushChange(kToPlaySwitched);
        }
        NotifyPlayed(word, true);
        return true;
    }

    // Points off the board and colours other than black and white are refused outright:
    // playing them would write outside the board's tables.
    if (!IsBoardPoint(p) || !IsStoneColour(c)) return false;
    touchedPoints[p] = 1;
    if (!(color[p] & kEmpty) && !allowAnyMove) return false;

    OpenMove(word);
    const bool replaced = !(color[p] & kEmpty);
    if (replaced) SplitAndLift(p);
    const int oldWord = color[p];
    PlaceStone(p, c);

    // Captures.
    Log(prisoners[c - 1]);
    ForEachOrthogonal(p, Nibble(p, o), [&](int q) {
        if (color[q] == o && BlockOf(q).liberties.count == 0) RemoveBlock(q, c);
    });
    moveInfo.isCapture = numCaptured > 0;

    // Suicide.
    bool refused = false;
    if (Nibble(p, 0) == 0) {
        Log(prisoners[o - 1]);
        if (BlockOf(p).liberties.count == 0) {
            RemoveBlock(p, o);
            moveInfo.isSuicide = true;
            // A one-stone suicide leaves p without an empty neighbour: never legal.
            if (!allowAnyMove && (!allowSelfRemoval || Nibble(p, 0) == 0)) {
                moveInfo.isIllegalSuicide = true;
                refused = true;
            }
        }
    }

    // Removing stones can give a liberty-less block its liberty back; so can lifting a
    // replaced stone.
    if ((numCaptured > 0 || replaced) && allBlocksHaveLiberties == 0 && AllBlocksHaveLiberties()) {
        Log(allBlocksHaveLiberties);
        allBlocksHaveLiberties = 1;
    }

    if (!refused) {
        bool violation;
        if (p == koPoint && c == koColour)
            violation = true;
        else if (oldWord & kNeverOccupied)
            violation = false;  // no earlier position had a stone here
        else
            violation = IsRepetition();
        if (violation) {
            moveInfo.isKoViolation = true;
            refused = !allowAnyMove;
        }
    }

    if (refused) {
        undoingRefusedMove = true;
        Undo();
        undoingRefusedMove = false;
        capturedStones.Clear();
        return false;
    }

    if (toPlay == c) {
        toPlay = o;
        PushChange(kToPlaySwitched);
    }
    if (koPoint != NullPoint) {
        Log(koPoint);
        koPoint = NullPoint;
    }
    if (numCaptured == 1 && color[p] == c && BlockOf(p).liberties.count <= 1 &&
        IsKoCapture(p, firstCaptured)) {
        Log(koPoint);
        Log(koColour);
        koPoint = firstCaptured;
        koColour = o;
    }
    if (numCaptured > 0) hash.Add(HashCode::CaptureIndex(firstCaptured, moveCount));

    NotifyPlayed(word, true);
    return true;
}

void GoBoard::SetAllBlocksHaveLiberties(int value) {
    if (value == allBlocksHaveLiberties) return;
    Log(allBlocksHaveLiberties);
    allBlocksHaveLiberties = value;
}

bool GoBoard::AddStone(int p, int c) {
    if (!IsBoardPoint(p) || !IsStoneColour(c)) return false;
    const CodedMove word = SetupWord(p, c, SetupKind::kAddStone);
    OpenMove(word);
    touchedPoints[p] = 1;
    if (color[p] != c) {
        if (!(color[p] & kEmpty)) SplitAndLift(p);
        PlaceStone(p, c);
        if (allBlocksHaveLiberties == 1) {
            // Only the new stone's block and the opponent blocks next to it can have lost
            // their last liberty.
            bool lost = BlockOf(p).liberties.count == 0;
            ForEachOrthogonal(p, Nibble(p, c ^ 3), [&](int q) {
                if (BlockOf(q).liberties.count == 0) lost = true;
            });
            if (lost) SetAllBlocksHaveLiberties(0);
        } else if (AllBlocksHaveLiberties()) {
            SetAllBlocksHaveLiberties(1);
        }
    }
    NotifyPlayed(word, true);
    return true;
}

bool GoBoard::RemoveStone(int p) {
    if (!IsBoardPoint(p)) return false;
    const CodedMove word = SetupWord(p, Black, SetupKind::kRemoveStone);
    OpenMove(word);
    touchedPoints[p] = 1;
    if (!(color[p] & kEmpty)) {
        SplitAndLift(p);
        if (allBlocksHaveLiberties == 0 && AllBlocksHaveLiberties()) SetAllBlocksHaveLiberties(1);
    }
    NotifyPlayed(word, true);
    return true;
}

bool GoBoard::SetIllegalPoint(int p, int c) {
    if (!IsBoardPoint(p) || !IsStoneColour(c)) return false;
    const CodedMove word = SetupWord(p, c, SetupKind::kIllegalPoint);
    OpenMove(word);
    Log(koPoint);
    Log(koColour);
    koPoint = p;
    koColour = c;
    NotifyPlayed(word, false);
    return true;
}

bool GoBoard::IsLegal(int p, int c) {
    moveInfo = MoveInfo();
    if (p >= PassPoint && p <= ResignPoint) return true;
    if (p < 1 || p >= kNumPointSlots) return false;
    touchedPoints[p] = 1;
    if (!(color[p] & kEmpty)) return false;
    // A never-occupied point with an empty neighbour allows no capture, suicide or repetition;
    // only an illegal-point mark can bar it.
    if ((color[p] & kNeverOccupied) && Nibble(p, 0) != 0 && p != koPoint) return true;
    const bool wasNotifying = notifyObservers;
    SetNotifyObservers(false);
    const bool legal = ExecuteMove(p, c & 3);
    if (legal) Undo();
    SetNotifyObservers(wasNotifying);
    return legal;
}
