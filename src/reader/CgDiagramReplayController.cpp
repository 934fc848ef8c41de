#include "reader/CgDiagramReplayController.h"

#include <algorithm>

#include "board/PointCode.h"
#include "board/ViewData.h"
#include "book/GoData.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "platform/MainLoop.h"
#include "platform/ViewWindow.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookReplayView.h"
#include "shell/TgBoardImage.h"

namespace {

// The wrong-guess mark a game record shows for a wrong guess.
constexpr uint64_t kWrongGuessBits = FlagDot1 | FlagColorCross;

bool Contains(const List& list, int value) {
    for (ListIterator it(list); it; ++it) {
        if (int(*it) == value) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<CgDiagramReplayController> CgDiagramReplayController::Make(
    DiagramReplayPage& page) {
    return std::shared_ptr<CgDiagramReplayController>(new CgDiagramReplayController(page));
}

CgDiagramReplayController::CgDiagramReplayController(DiagramReplayPage& page)
    : m_pageView(&page.pageView()), m_page(&page) {}

CgDiagramReplayController::~CgDiagramReplayController() {
    stopTimer();
    releaseMoveInputs();
}

DiagramReplayPage* CgDiagramReplayController::Page() const {
    return m_pageView.Get() != nullptr ? m_page : nullptr;
}

TgDiagramView* CgDiagramReplayController::activeDiagramView() const {
    return static_cast<TgDiagramView*>(m_active.Get());
}

const GoDiagram* CgDiagramReplayController::ActiveDiagram() const {
    TgDiagramView* view = activeDiagramView();
    return view != nullptr ? view->goDiagram() : nullptr;
}

std::vector<TgDiagramView*> CgDiagramReplayController::DiagramViews() const {
    std::vector<TgDiagramView*> out;
    if (DiagramReplayPage* page = Page()) {
        for (View* v : page->pageView().subviews()) {
            if (auto* d = dynamic_cast<TgDiagramView*>(v)) out.push_back(d);
        }
    }
    return out;
}

int CgDiagramReplayController::MovesShown(const GoDiagram& diagram) const {
    return m_index < 0 ? diagram.MoveCount() : m_index;
}

bool CgDiagramReplayController::IsPlayable(const GoDiagram& diagram, int move) const {
    const int point = GoData::MovePoint(move);
    if (point != PassPoint && !IsOnBoard(point, diagram.BoardSize())) return false;
    // The position after the first i moves is the one before move i + 1.
    return diagram.IsLegalMove(move, MovesShown(diagram) + 1, &m_added);
}

// --- Diagrams and move inputs ------------------------------------------------------------------

void CgDiagramReplayController::switchToDiagramView(TgDiagramView* view) {
    if (view == activeDiagramView()) return;
    if (TgDiagramView* before = activeDiagramView()) {
        before->setKeyPoint(TgDiagramView::kNoKeyPoint);
        showDiagramAtIndex(-1);
    }
    m_active = ViewRef(view);
    // The toolbar takes the keys while a diagram is active, so the arrows step it; with none
    // active it hands them back, so the arrows turn pages again.
    if (DiagramReplayPage* page = Page()) {
        TgBookReplayView* toolbar = page->bookReplayView();
        if (toolbar != nullptr && toolbar->window() != nullptr) {
            if (view != nullptr)
                toolbar->window()->setFirstResponder(toolbar);
            else
                toolbar->window()->takeKeysFrom(*toolbar);
        }
    }
    m_index = startingIndexForDiagram();
    m_added.Clear();
    m_wrong.Clear();
    updateBookReplayView();
}

CgDiagramReplayController::Replay CgDiagramReplayController::currentReplay() const {
    Replay replay;
    if (m_index < 0 && m_added.IsEmpty()) return replay;  // as printed: nothing to keep
    replay.diagram = ActiveDiagram();
    replay.index = m_index;
    replay.added = m_added;
    replay.wrong = m_wrong;
    return replay;
}

bool CgDiagramReplayController::resumeReplay(const Replay& replay) {
    if (replay.diagram == nullptr || replay.index < 0) return false;
    for (TgDiagramView* view : DiagramViews()) {
        if (view->goDiagram() != replay.diagram) continue;
        switchToDiagramView(view);
        m_added = replay.added;
        m_wrong = replay.wrong;
        showDiagramAtIndex(replay.index);
        return true;
    }
    return false;
}

int CgDiagramReplayController::startingIndexForDiagram() const {
    const GoDiagram* diagram = ActiveDiagram();
    return diagram != nullptr && diagram->IsProblem() ? -1 : 0;
}

void CgDiagramReplayController::activateMoveInputs() {
    DiagramReplayPage* page = Page();
    if (page == nullptr) return;
    for (TgDiagramView* view : DiagramViews()) {
        view->setDelegate(weak_from_this());
        TgBoardImage* image = view->diagramImage();
        if (image->moveInput() == nullptr) {
            image->setMoveInput(
                CgMoveInputController::Make(image, weak_from_this(), true, &page->pageView()));
        } else if (auto* input = dynamic_cast<CgMoveInputController*>(image->moveInput())) {
            input->setDelegate(weak_from_this());
        }
    }
}

void CgDiagramReplayController::releaseMoveInputs() {
    for (TgDiagramView* view : DiagramViews()) {
        if (CgMoveInputController* input = moveInputControllerForDiagram(*view)) {
            input->clearDelegateAndCleanup();
        }
    }
}

TgDiagramView* CgDiagramReplayController::diagramViewForMoveInputController(
    const CgMoveInputController& input) const {
    TgBoardImage* image = input.boardImage();
    if (image == nullptr) return nullptr;
    for (TgDiagramView* view : DiagramViews()) {
        if (view->diagramImage() == image) return view;
    }
    return nullptr;
}

CgMoveInputController* CgDiagramReplayController::moveInputControllerForDiagram(
    const TgDiagramView& view) {
    return dynamic_cast<CgMoveInputController*>(view.diagramImage()->moveInput());
}

// --- Showing ------------------------------------------------------------------------------------

void CgDiagramReplayController::showDiagramAtIndex(int index, bool keepDiagramSize) {
    m_index = index;
    if (index == -1) {
        m_added.Clear();
        m_wrong.Clear();
    }
    TgDiagramView* view = activeDiagramView();
    const GoDiagram* diagram = ActiveDiagram();
    if (diagram != nullptr) {
        const int size = ClampBoardSize(diagram->BoardSize());
        ViewData content(size);
        diagram->FillViewData(content, diagram->Languages(), index, &m_added);
        for (ListIterator it(m_wrong); it; ++it) {
            const int point = int(*it);
            if (IsOnBoard(point, size)) content.flags[point] |= kWrongGuessBits;
        }
        DiagramReplayPage* page = Page();
        const bool compact = page != nullptr && page->isCompactWidth();
        if (compact && view->zoomed() && content.shownRect.IsEmpty()) {
            // Narrow screens show min(size, 9) columns by min(size, 13) rows.
            PointRect region = diagram->ChooseViewRect(index < 0 ? diagram->MoveCount() : index,
                                                       std::min(size, 9));
            region.GrowToMinSize(size, std::min(size, 9), std::min(size, 13));
            content.shownRect = region;
            content.layoutRect = region;
        }
        view->setViewContent(content, keepDiagramSize, index, compact);
    }
    if (index < 0) stopTimer();
    if (diagram != nullptr) updateBookReplayView();
}

void CgDiagramReplayController::updateBookReplayView() {
    DiagramReplayPage* page = Page();
    TgBookReplayView* toolbar = page != nullptr ? page->bookReplayView() : nullptr;
    if (toolbar != nullptr) {
        const bool added = !m_added.IsEmpty();
        bool previous = true, next = false;
        if (m_index == 0) {
            previous = added;
            next = !added;
        } else if (m_index > 0) {
            next = !added;
        }
        toolbar->setShowPause(holdsTimer());
        toolbar->setEnablePreviousNextBackToMain(previous, next, added);
        toolbar->setEnableGameInfo(page->shouldEnableGameInfo());
    }
    updateProblemStatus();
}

void CgDiagramReplayController::updateProblemStatus() {
    TgDiagramView* view = activeDiagramView();
    const GoDiagram* diagram = ActiveDiagram();
    if (diagram == nullptr) return;
    DAvProblemStatus* box = view->probStatusView();
    if (box == nullptr) return;
    int toPlay = diagram->ToPlayAfter(MovesShown(*diagram) + 1, &m_added);
    int status = kStatusSolving;
    if (!m_wrong.IsEmpty()) {
        status = kStatusWrong;
        if (diagram->NoContinuation(&m_added)) toPlay = 0;
    } else if (diagram->NoCorrectContinuation(&m_added)) {
        status = kStatusSolved;
    }
    if (CgProblemTextView* textView = view->probTextView()) {
        String8 text;
        (void)diagram->ProblemText(m_index, &m_added, text);
        text.TrimRight();
        textView->setParagraph(Paragraph::FromText(text));
    }
    box->setToPlay(toPlay, status, 0);
}

// --- Timers -------------------------------------------------------------------------------------

void CgDiagramReplayController::StartTimer(uint64_t milliseconds, bool repeats) {
    stopTimer();
    MainLoop* loop = MainLoop::Current();
    if (loop == nullptr) return;
    std::weak_ptr<CgDiagramReplayController> weak = weak_from_this();
    auto id = std::make_shared<int>(0);
    *id = loop->AddTimerAfter(milliseconds, repeats ? milliseconds : 0,
                              MainLoop::TimerModes::kDefault, [weak, id] {
                                  if (auto self = weak.lock()) self->TimerFired(*id);
                              });
    m_timer = *id;
    m_timerRepeats = repeats;
}

void CgDiagramReplayController::TimerFired(int id) {
    // A timer replaced or stopped meanwhile is not this controller's any more.
    if (id != m_timer) return;
    // Keeps the controller alive through the tick, whatever the tick tears down.
    std::shared_ptr<CgDiagramReplayController> keep = shared_from_this();
    const bool oneShot = !m_timerRepeats;
    if (oneShot) m_timer = 0;  // fired and gone: the toolbar shows play again
    timerAction();
    if (oneShot) updateBookReplayView();
}

void CgDiagramReplayController::startTimerForAutoReplay() { StartTimer(kAutoReplayMs, true); }

void CgDiagramReplayController::startTimerForProblemResponse() {
    const int delay = std::max(0, int(Options::GetInt(kOptDelayNoComment)));
    StartTimer(uint64_t(delay), false);
}

void CgDiagramReplayController::stopTimer() {
    if (m_timer == 0) return;
    if (MainLoop* loop = MainLoop::Current()) (void)loop->CancelTimer(m_timer);
    m_timer = 0;
    m_timerRepeats = false;
}

bool CgDiagramReplayController::stopInDiagramReplay() {
    const bool held = holdsTimer();
    stopTimer();
    updateBookReplayView();
    return held;
}

void CgDiagramReplayController::startAutoReplay() {
    if (!holdsTimer()) {
        startTimerForAutoReplay();
        if (m_index < 0) m_index = 0;
        m_added.Clear();
        m_wrong.Clear();
        refreshDiagram();
    }
    updateBookReplayView();
}

void CgDiagramReplayController::continueAutoReplay() {
    if (!holdsTimer()) {
        startTimerForAutoReplay();
        refreshDiagram();
    }
    updateBookReplayView();
}

void CgDiagramReplayController::pauseAutoReplay() {
    stopTimer();
    updateBookReplayView();
}

void CgDiagramReplayController::autoReplayAction() {
    if (activeDiagramView() != nullptr) {
        if (holdsTimer()) {
            pauseAutoReplay();
        } else {
            startAutoReplay();
        }
    }
    updateBookReplayView();
}

bool CgDiagramReplayController::pauseIfInAutoReplay() {
    if (holdsTimer()) pauseAutoReplay();
    return false;
}

void CgDiagramReplayController::timerAction() {
    const GoDiagram* diagram = ActiveDiagram();
    if (diagram == nullptr) return;
    if (diagram->IsProblem()) {
        if (m_added.Length() % 2 == 0) return;  // no reply is due
        List next;
        if (!diagram->CorrectContinuations(&m_added, next)) {
            (void)diagram->WrongContinuations(&m_added, next);
        }
        if (next.IsEmpty()) return;
        const int colour = playerToPlayForGoDiagram(diagram);
        const int move = GoData::MakeMove(colour, int(next.Nth(0)));
        if (IsPlayable(*diagram, move)) {
            m_added.Append(move);
            refreshDiagram();
        }
        return;
    }
    m_index = m_index != -1 && m_index < diagram->MoveCount() ? m_index + 1 : -1;
    refreshDiagram();
}

void CgDiagramReplayController::hintAction() {
    TgDiagramView* view = activeDiagramView();
    const GoDiagram* diagram = ActiveDiagram();
    if (diagram == nullptr || !diagram->IsProblem()) return;
    List next;
    if (!diagram->CorrectContinuations(&m_added, next)) {
        (void)diagram->WrongContinuations(&m_added, next);
    }
    // Only points of the board can be shown.
    List points;
    for (ListIterator it(next); it; ++it) {
        if (IsOnBoard(int(*it), diagram->BoardSize())) points.Append(*it);
    }
    if (points.IsEmpty()) return;
    view->diagramImage()->animateStoneOfColor(playerToPlayForGoDiagram(diagram),
                                              int(points.RandomValue()));
}

// --- Stepping -----------------------------------------------------------------------------------

bool CgDiagramReplayController::startMoveByMoveReplayAtEnd(bool atEnd) {
    if (m_index >= 0) return false;
    const GoDiagram* diagram = ActiveDiagram();
    showDiagramAtIndex(atEnd && diagram != nullptr ? diagram->MoveCount() : 0);
    return true;
}

void CgDiagramReplayController::endMoveByMoveReplay() {
    if (activeDiagramView() != nullptr) showDiagramAtIndex(-1);
}

void CgDiagramReplayController::nextMoveAction() {
    const GoDiagram* diagram = ActiveDiagram();
    if (diagram == nullptr) return;
    (void)pauseIfInAutoReplay();
    if (!m_added.IsEmpty() || m_index == -1) return;
    if (m_index < diagram->MoveCount()) {
        ++m_index;
        refreshDiagram();
    } else {
        endMoveByMoveReplay();
    }
}

void CgDiagramReplayController::prevMoveAction() {
    if (ActiveDiagram() == nullptr) return;
    (void)pauseIfInAutoReplay();
    if (!m_added.IsEmpty()) {
        m_added.RemoveNth(m_added.Length() - 1);
        refreshDiagram();
    } else if (m_index == -1) {
        (void)startMoveByMoveReplayAtEnd(true);
    } else if (m_index == 0) {
        endMoveByMoveReplay();
    } else {
        --m_index;
        refreshDiagram();
    }
}

void CgDiagramReplayController::firstMoveAction() {
    if (ActiveDiagram() == nullptr) return;
    (void)pauseIfInAutoReplay();
    if (!m_added.IsEmpty()) {
        m_added.Clear();
        m_wrong.Clear();
        refreshDiagram();
    } else if (m_index != 0) {
        m_wrong.Clear();
        showDiagramAtIndex(0);
    } else {
        lastMoveAction();
    }
}

void CgDiagramReplayController::lastMoveAction() {
    if (ActiveDiagram() == nullptr) return;
    (void)pauseIfInAutoReplay();
    m_added.Clear();
    m_wrong.Clear();
    showDiagramAtIndex(-1);
}

bool CgDiagramReplayController::hasMovesToStep() const {
    const GoDiagram* diagram = ActiveDiagram();
    return diagram != nullptr && (diagram->MoveCount() > 0 || !m_added.IsEmpty());
}

// --- Moves --------------------------------------------------------------------------------------

int CgDiagramReplayController::playerToPlayForGoDiagram(const GoDiagram* diagram) const {
    if (diagram == nullptr) return Black;
    if (!m_added.IsEmpty()) return (GoData::MoveColour(m_added.Last()) ^ 3) & 3;
    return diagram->ToPlayAfter(MovesShown(*diagram) + 1, nullptr);
}

void CgDiagramReplayController::playMoveInDiagram(TgDiagramView& view, int point) {
    if (view.goDiagram() == nullptr) return;
    // The view may go while the move is played (a page torn down): keep this controller.
    std::shared_ptr<CgDiagramReplayController> keep = shared_from_this();
    switchToDiagramView(&view);
    const GoDiagram* diagram = ActiveDiagram();
    if (diagram == nullptr) return;
    const int colour = playerToPlayForGoDiagram(diagram);
    const int move = GoData::MakeMove(colour, point);
    const bool legal = IsPlayable(*diagram, move);
    if (!diagram->IsProblem()) {
        if (legal) m_added.Append(move);
    } else {
        List correct, wrong;
        (void)diagram->CorrectContinuations(&m_added, correct);
        (void)diagram->WrongContinuations(&m_added, wrong);
        if (legal && Contains(correct, point)) {
            m_added.Append(move);
            m_wrong.Clear();
            List after;
            if (diagram->CorrectContinuations(&m_added, after)) startTimerForProblemResponse();
        } else if (legal && Contains(wrong, point)) {
            m_added.Append(move);
            m_wrong.Clear();
            m_wrong.Append(point);
            List after;
            if (diagram->WrongContinuations(&m_added, after)) startTimerForProblemResponse();
        } else if (correct.IsEmpty() && wrong.IsEmpty()) {
            showDiagramAtIndex(-1);  // finished, or no sequences: start over
        } else if (legal) {
            m_wrong.Append(point);
        } else {
            // An illegal move while the problem goes on changes nothing.
        }
    }
    showDiagramAtIndex(m_index < 0 ? diagram->MoveCount() : m_index);
}

void CgDiagramReplayController::moveInputControllerPlayMoveAt(CgMoveInputController& input,
                                                              int point) {
    if (TgDiagramView* view = diagramViewForMoveInputController(input)) {
        playMoveInDiagram(*view, point);
    }
}

int CgDiagramReplayController::playerToPlayForMoveInputController(CgMoveInputController& input) {
    TgDiagramView* view = diagramViewForMoveInputController(input);
    if (view == nullptr) return Black;
    switchToDiagramView(view);
    return playerToPlayForGoDiagram(view->goDiagram());
}

void CgDiagramReplayController::toggleZoomForMoveInputController(CgMoveInputController& input) {
    TgDiagramView* view = diagramViewForMoveInputController(input);
    if (view == nullptr) return;
    switchToDiagramView(view);
    if (DiagramReplayPage* page = Page()) page->zoomAction();
}

void CgDiagramReplayController::moveInputControllerPinchDiagram(CgMoveInputController& input,
                                                                double scale) {
    TgDiagramView* view = diagramViewForMoveInputController(input);
    DiagramReplayPage* page = Page();
    if (view != nullptr && page != nullptr) page->pinchDiagram(*view, float(scale));
}

bool CgDiagramReplayController::isActiveMoveInputController(CgMoveInputController& input) {
    TgDiagramView* view = diagramViewForMoveInputController(input);
    if (view == nullptr) return false;
    return view == activeDiagramView() ||
           (view->goDiagram() != nullptr && view->goDiagram()->IsProblem());
}

void CgDiagramReplayController::passInDiagramView(TgDiagramView& view) {
    if (CgMoveInputController* input = moveInputControllerForDiagram(view)) {
        moveInputControllerPlayMoveAt(*input, PassPoint);
    } else {
        playMoveInDiagram(view, PassPoint);
    }
}
