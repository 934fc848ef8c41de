// The execute and undo steps of the property classes: what a node's properties do to the board
// and the counters of the game record that replays the node.
#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "tree/ListProperty.h"
#include "tree/ReplayTarget.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr const char* kExecuteProp = "ExecuteProp";
constexpr const char* kExecuteMove = "ExecuteProp(GoMove)";

}  // namespace

void SimpleProperty::ExecuteProp(ReplayTarget& record) {
    if (ID() == prop::loseTime) record.SetClockLoseOnTime();
}

void IntProperty::ExecuteProp(ReplayTarget& record) {
    if (ID() == prop::style) {
        if (Options::GetInt(kOptReadMarkup) != 0) record.SetMarkupStyle(m_value);
    } else if (ID() == prop::otNuMoves) {
        record.SetClockOvertimeMoves(m_value);
    }
}

void MvNumberProperty::ExecuteProp(ReplayTarget& record) {
    record.CountMoveNumberMark(1);
}

void MvNumberProperty::UndoProp(ReplayTarget& record) {
    record.CountMoveNumberMark(-1);
}

void TimeProperty::ExecuteProp(ReplayTarget& record) {
    if (ID() == prop::otPeriod) record.SetClockOvertimePeriod(m_value);
}

void MoveProperty::ExecuteProp(ReplayTarget& record) {
    GoBoard& board = record.ReplayBoard();
    const int colour = Colour();
    if (colour == Black || colour == White) {
        int point = Point();
        if (!IsSpecialPoint(point) && !IsOnBoard(point, board.size)) point = PassPoint;
        // A recorded move is always played, also when it breaks the board's rules.
        const bool allowed = board.allowAnyMove;
        board.allowAnyMove = true;
        record.BoardStep(board.ExecuteMove(point, colour), kExecuteMove);
        board.allowAnyMove = allowed;
    } else {
        record.BoardStep(false, kExecuteMove);
    }
    record.CountMove(1);
}

void MoveProperty::UndoProp(ReplayTarget& record) {
    record.UndoBoardStep();
    record.CountMove(-1);
}

void PlayerProperty::ExecuteProp(ReplayTarget& record) {
    record.ReplayBoard().SetToPlay(m_colour);
}

void AddStoneProperty::ExecuteProp(ReplayTarget& record) {
    GoBoard& board = record.ReplayBoard();
    const int colour = Property::GetColor(*this);
    for (ListIterator it(m_points); it; ++it) {
        const int point = int(*it);
        bool recorded;
        if (!IsOnBoard(point, board.size)) {
            recorded = board.ExecuteMove(PassPoint, board.toPlay);
        } else if (colour == Black || colour == White) {
            recorded = board.AddStone(point, colour);
        } else {
            recorded = board.RemoveStone(point);
        }
        record.BoardStep(recorded, kExecuteProp);
    }
}

void AddStoneProperty::UndoProp(ReplayTarget& record) {
    for (int i = m_points.Length(); i > 0; --i) record.UndoBoardStep();
}

void IllegalProperty::ExecuteProp(ReplayTarget& record) {
    if (m_points.IsEmpty()) return;
    GoBoard& board = record.ReplayBoard();
    record.BoardStep(board.SetIllegalPoint(int(m_points.First()), board.toPlay), kExecuteProp);
}

void IllegalProperty::UndoProp(ReplayTarget& record) {
    if (!m_points.IsEmpty()) record.UndoBoardStep();
}
