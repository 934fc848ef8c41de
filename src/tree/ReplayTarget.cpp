// Counting and taking back the board steps of executed nodes.
#include "tree/ReplayTarget.h"

#include "board/GoBoard.h"
#include "foundation/Assertion.h"

ReplayTarget::ReplayTarget(GoBoard* board) : m_board(board), m_nodeSteps(1, 0) {}

void ReplayTarget::BoardStep(bool recorded, const char* message) {
    if (recorded) {
        ++m_nodeSteps.back();
        return;
    }
    CheckAssertion(0, message, __FILE__, __LINE__);
}

void ReplayTarget::UndoBoardStep() {
    if (m_nodeSteps.back() == 0) return;
    --m_nodeSteps.back();
    (void)m_board->Undo();
}

void ReplayTarget::CountMove(int delta) {
    m_moveCount += delta;
    if (m_variationDepth > 0) m_variationMoveCount += delta;
}

void ReplayTarget::EndNodeUndo(const char* message) {
    if (m_nodeSteps.back() > 0) {
        CheckAssertion(0, message, __FILE__, __LINE__);
        while (m_nodeSteps.back() > 0) UndoBoardStep();
    }
    if (m_nodeSteps.size() > 1) m_nodeSteps.pop_back();
}

void ReplayTarget::ForgetSteps() {
    m_nodeSteps.assign(1, 0);
}
