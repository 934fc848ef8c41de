// The board mouse tracker.
#include "commands/MouseTracker.h"

#include <algorithm>
#include <cstdlib>

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "commands/GoToMoveCmd.h"
#include "commands/GuessCmds.h"
#include "commands/MarkupEditCmds.h"
#include "commands/MoveCmds.h"
#include "commands/PartialBoardCmd.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/MouseModes.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// Modes whose drag draws a selection: selected points and the partial board.
bool IsSelectionMode(int mode) {
    return mode == mouse_mode::kSelect || mode == mouse_mode::kPartialBoard;
}

// The slot check adds nothing for a board of 19 lines or less, but shows the optimiser that the
// index stays in the board's arrays (the hover at NullPoint inlined here read as an index of 381).
bool HoldsStone(const GoBoard& board, int point) {
    return IsOnBoard(point, board.size) && point < kNumPointSlots && board.HoldsStone(point);
}

}  // namespace

MouseTracker::MouseTracker(GamesTab* tab)
    : m_tab(tab), m_ui(tab->Ui()), m_hoverPoint(NullPoint), m_pressPoint(NullPoint) {}

bool MouseTracker::IsGuessingOrSolving() const {
    return m_tab->GameMode() == GamesTab::kModeGuess || m_tab->IsSolving();
}

void MouseTracker::MouseDown(int point, bool shift, bool control, bool option, bool caps) {
    m_pressPoint = point;
    m_hoverPoint = NullPoint;
    m_stoneOnBoard = false;
    m_shift = shift;
    m_ctrl = control;
    m_alt = option;
    m_caps = caps;
    m_addsMark = true;
    m_hoverMarkProperty = 0;
    m_movingColor = 1;
    m_hoverMarkShown = m_hoverMarkWholeBlock = m_movingStone = m_pressCtrl = false;
    Node* current = m_tab->Contest().CurrentNode();
    const int mode = m_tab->MouseMode();
    if (option) {
        // Option-click goes to the move that placed the stone there (and draws no selection:
        // its release does nothing, so nothing would end it).
        GoToMoveCmd go(m_tab, 0, point, true);
        if (m_ui != nullptr) m_ui->Perform(&go, go.Flags());
        return;
    }
    if (IsSelectionMode(mode)) m_tab->Contest().SetSelecting(true);
    if (IsStoneMouseMode(mode)) {
        if (current != nullptr && Node::Point(current) == point && !IsGuessingOrSolving()) {
            m_movingStone = m_stoneOnBoard = true;
            m_movingColor = Node::MoveColor(current);
        }
    } else {
        MarkPointCmd mark(m_tab, 0, point, point, false, shift, control, false, 0);
        m_addsMark = mark.AddsMark();
        m_pressCtrl = control;
    }
    UpdateHover(point, shift, control, false, caps);
    m_tab->UpdateMouseFeedback();
}

void MouseTracker::MouseDragged(int point, bool shift, bool control, bool option, bool caps) {
    if (option) return;
    UpdateHover(point, shift, control, false, caps);
    if (point == NullPoint) m_tab->Contest().UpdateView();
    m_tab->UpdateMouseFeedback();
}

void MouseTracker::ShowNode(Node* current) {
    GameContest& record = m_tab->Contest();
    if (current == nullptr) return;
    m_tab->GoToNode(Node::Parent(current) != nullptr ? Node::Parent(current) : current);
    m_tab->GoToNode(current);
    record.UpdateView();
    if (m_ui != nullptr) {
        m_ui->RefreshTab(m_tab, 0);
        m_ui->ValidateToolbar(m_tab);
    }
}

void MouseTracker::MouseUp(int point, bool shift, bool control, bool option, bool caps) {
    if (option) return;
    UpdateHover(NullPoint, shift, control, false, caps);
    GameContest& record = m_tab->Contest();
    const int mode = m_tab->MouseMode();
    if (IsSelectionMode(mode)) {
        record.SetSelecting(false);
        record.UpdateView();
    }
    Node* current = record.CurrentNode();
    const bool putBack = IsStoneMouseMode(mode) && m_movingStone && point == m_pressPoint;
    if (point == NullPoint || putBack) {
        if (m_movingStone && !m_stoneOnBoard && current != nullptr) {
            // Dragged off the board, or released where it was picked up: the stone goes back
            // where it was and its target mark goes.
            Node::DeleteProp(current, prop::temporary);
            (void)m_tab->Board().ExecuteMove(m_pressPoint, m_movingColor);
            ShowNode(current);
        }
        record.UpdateView();
        if (putBack && current != nullptr) {
            // Released where it was picked up, it is a click on a stone: as on any other, the
            // move cannot be played there and the click toggles a triangle; never a second move.
            PlayMoveCmd play(m_tab, 0x20, point, m_movingColor, false, control, false, true);
            if (m_ui != nullptr) m_ui->Perform(&play, play.Flags());
        }
        return;
    }
    if (IsStoneMouseMode(mode) && m_movingStone && current != nullptr) {
        Node::DeleteProp(current, prop::temporary);
        // The last stone dragged to another point: the move changes when that point is legal
        // there, except a protected main-line move of a collection game. The lifted stone is
        // off the board, which stands at the parent's position: the stone is played at the
        // release point (a pass where the board refuses it), so that the board again holds
        // one move for the current node and going to the parent takes back that move alone.
        Node* parent = Node::Parent(current);
        const bool protectedMove = (Node::FlagsOf(current) & kNodeCollectionGame) != 0 &&
                                   Node::IsMainLine(current);
        const bool legal = m_tab->Board().ExecuteMove(point, m_movingColor);
        if (!legal) (void)m_tab->Board().ExecuteMove(PassPoint, m_movingColor);
        if (parent != nullptr && !protectedMove) {
            m_tab->GoToNode(parent);
            if (legal) {
                GameChangeScope scope(Node::Root(current));
                Node::SetMove(current, CodedMove(point, m_movingColor).Word() & 0xfff, true);
                m_tab->SetModified(true);
            }
        }
        ShowNode(current);
        return;
    }
    if (IsStoneMouseMode(mode)) {
        if (current == nullptr) return;
        int colour = record.ToPlay();
        if (shift) colour ^= 3;
        const bool onStone = HoldsStone(m_tab->Board(), point);
        if (control && !onStone) colour ^= 3;
        const int move = CodedMove(point, colour).Word() & 0xfff;
        const bool child = Node::FindChildWithMove(current, move, true, nullptr);
        if (IsGuessingOrSolving() && !child) {
            Node::DeleteProp(current, prop::tempCross);
            m_tab->UpdateMouseFeedback();
            if (m_tab->IsSolving() && !onStone) m_tab->SetProblemMark(current, true);
            return;
        }
        PlayMoveCmd play(m_tab, 0x20, point, colour, child && !(control && !onStone),
                         control && onStone, control && !onStone, true);
        if (m_ui != nullptr) m_ui->Perform(&play, play.Flags());
        return;
    }
    if (m_movingStone && !m_stoneOnBoard) {
        Node::DeleteProp(current, prop::temporary);
        ShowNode(current);
    }
    if (mode == mouse_mode::kPartialBoard) {
        // The drawn selection becomes the shown part of the board.
        PartialBoardCmd partial(m_tab, 0x40, true);
        if (m_ui != nullptr) m_ui->Perform(&partial, partial.Flags());
    }
}

void MouseTracker::UpdateHover(int point, bool shift, bool control, bool option, bool caps) {
    Node* current = m_tab->Contest().CurrentNode();
    if (current == nullptr) return;
    if (point == m_hoverPoint && shift == m_shift && control == m_ctrl && option == m_alt &&
        caps == m_caps)
        return;
    const int mode = m_tab->MouseMode();
    GoBoard& board = m_tab->Board();
    if (!IsStoneMouseMode(mode)) {
        if (point != NullPoint && mode == mouse_mode::kPartialBoard) {
            SelectRectCmd select(m_tab, 0, m_pressPoint, point, prop::temporary);
            if (m_ui != nullptr) m_ui->Perform(&select, select.Flags());
        } else if (point != NullPoint) {
            MarkPointCmd mark(m_tab, 0, point, m_pressPoint, m_addsMark, shift, control, m_pressCtrl,
                              0);
            if (m_ui != nullptr) m_ui->Perform(&mark, mark.Flags());
        }
    } else {
        if (m_stoneOnBoard) {
            board.Undo();
            m_stoneOnBoard = false;
        }
        if (m_hoverMarkShown)
            ToggleHoverMark(m_hoverPoint, m_hoverMarkProperty, m_hoverMarkWholeBlock);
        int colour = m_movingColor;
        if (!m_movingStone) {
            colour = m_tab->Contest().ToPlay();
            if (shift) colour ^= 3;
            if (IsOnBoard(point, board.size) && control && !HoldsStone(board, point)) colour ^= 3;
        }
        const int move = CodedMove(point, colour).Word() & 0xfff;
        if (point == NullPoint || !IsOnBoard(point, board.size)) {
            m_stoneOnBoard = false;
            if (m_hoverMarkProperty != 0 && m_hoverMarkProperty != prop::triangle)
                m_tab->Contest().UpdateView();
        } else {
            const bool child = Node::FindChildWithMove(current, move, true, nullptr);
            const bool refuseAtOnce = IsGuessingOrSolving() && !child;
            if (!refuseAtOnce) m_stoneOnBoard = board.ExecuteMove(point, colour);
            if (refuseAtOnce || !m_stoneOnBoard) {
                const bool onStone = HoldsStone(board, point);
                const int property =
                    IsGuessingOrSolving() || !onStone ? prop::tempCross : prop::triangle;
                if (m_tab->GameMode() == GamesTab::kModeGuess && !onStone)
                    CountGuess(point, move);
                else
                    ToggleHoverMark(point, property, control);
            }
            if (m_movingStone) {
                List target;
                target.Append(point);
                Node::SetList(current, prop::temporary, target);
            }
            m_tab->Contest().UpdateView();
        }
    }
    m_hoverPoint = point;
    m_shift = shift;
    m_ctrl = control;
    m_alt = option;
    m_caps = caps;
}

void MouseTracker::ToggleHoverMark(int point, int property, bool wholeBlock) {
    Node* current = m_tab->Contest().CurrentNode();
    if (current == nullptr || property == 0) return;
    List marks;
    Node::GetList(current, PropID(property), marks);
    List points;
    if (wholeBlock && HoldsStone(m_tab->Board(), point)) m_tab->Board().BlockStones(point, points);
    else points.Append(point);
    if (marks.Contains(point)) marks.RemoveAll(points);
    else marks.UnionWith(points);
    if (marks.Length() == 0) Node::DeleteProp(current, PropID(property));
    else Node::SetList(current, PropID(property), marks);
    m_hoverMarkShown = !m_hoverMarkShown;
    m_hoverMarkProperty = property;
    m_hoverMarkWholeBlock = wholeBlock;
}

void MouseTracker::CountGuess(int point, int move) { RecordGuess(m_tab, point, move); }

int MouseTracker::GuessFeedback(int move) { return GuessFeedbackAt(m_tab, move); }
