#include "reader/CgMoveInputController.h"

#include <algorithm>
#include <cmath>

#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TimeHelpers.h"
#include "platform/MainLoop.h"

std::shared_ptr<CgMoveInputController> CgMoveInputController::Make(
    TgBoardImage* image, std::weak_ptr<CgMoveInputDelegate> delegate, bool isBookDiagram,
    View* viewForMagnify) {
    return std::shared_ptr<CgMoveInputController>(
        new CgMoveInputController(image, std::move(delegate), isBookDiagram, viewForMagnify));
}

CgMoveInputController::CgMoveInputController(TgBoardImage* image,
                                             std::weak_ptr<CgMoveInputDelegate> delegate,
                                             bool isBookDiagram, View* viewForMagnify)
    : m_boardImage(image),
      m_viewForMagnify(viewForMagnify),
      m_isBookDiagram(isBookDiagram),
      m_delegate(std::move(delegate)) {}

CgMoveInputController::~CgMoveInputController() {
    if (MainLoop* loop = MainLoop::Current()) {
        for (int id : m_timers) loop->CancelTimer(id);
    }
}

TgBoardImage* CgMoveInputController::boardImage() const {
    return static_cast<TgBoardImage*>(m_boardImage.Get());
}

bool CgMoveInputController::handleMouseEvent(TgBoardImage& image, const MouseEvent& event,
                                             Phase phase) {
    auto delegate = m_delegate.lock();
    if (!delegate || !delegate->isActiveMoveInputController(*this)) return false;
    if (phase != Phase::kUp) return false;
    (void)image;
    const int point = getPointOfEvent(event, nullptr, nullptr, nullptr, nullptr);
    if (point != kNoPoint) playMoveAt(point);
    return true;
}

int CgMoveInputController::getPointOfEvent(const MouseEvent& event, bool* shift, bool* control,
                                           bool* option, bool* caps) const {
    TgBoardImage* image = boardImage();
    if (image == nullptr) return kNoPoint;
    return image->getPointOfEvent(event, shift, control, option, caps);
}

void CgMoveInputController::playMoveAt(int point) {
    // The delegate may drop this controller while it plays: keep it alive to the end.
    std::shared_ptr<CgMoveInputController> keep = shared_from_this();
    if (auto delegate = m_delegate.lock()) delegate->moveInputControllerPlayMoveAt(*this, point);
    setPointToPlay(kNoPoint);
}

void CgMoveInputController::setPointToPlay(int point) {
    if (point == m_pointToPlay) return;
    if (point == kNoPoint) {
        m_startAtPointToPlay = 0;
    } else {
        m_startAtPointToPlay = static_cast<uint64_t>(GetTicks());
        Schedule(kSamePointDelayMs, &CgMoveInputController::samePointTimerAction);
    }
    m_pointToPlay = point;
}

void CgMoveInputController::startTimerForMoveFeedbackAt(ViewPoint location) {
    TgBoardImage* image = boardImage();
    if (image == nullptr) return;
    setPointToPlay(image->getPointAt(location));
    if (m_pointToPlay == kNoPoint) return;
    m_disableNextDoubleTap = false;
    m_ignoreRemainingTouches = false;
    m_touchLocation = location;
    m_gridToPlay = image->gridAtLocation(location);
    Schedule(kFeedbackDelayMs, &CgMoveInputController::moveFeedbackAction);
}

void CgMoveInputController::clearDelegateAndCleanup() {
    m_delegate.reset();
}

void CgMoveInputController::restoreScale() {
    if (TgBoardImage* image = boardImage()) image->setScale(1.0f);
}

float CgMoveInputController::distanceBetweenPoints(ViewPoint a, ViewPoint b) {
    return static_cast<float>(std::hypot(a.x - b.x, a.y - b.y));
}

bool CgMoveInputController::showMagnifyingGlass() const {
    TgBoardImage* image = boardImage();
    return showMagnifyingGlassAtGrid(image != nullptr ? image->grid() : 0.0f);
}

bool CgMoveInputController::showMagnifyingGlassAtGrid(float grid) {
    if (Options::GetInt(kOptionMagnifyingGlass) == 0) return false;
    return grid <= kMagnifyMaxGrid || Options::GetInt(kOptionMagnifyIfZoomed) != 0;
}

bool CgMoveInputController::allowMoveWithoutFeedback() const {
    TgBoardImage* image = boardImage();
    return image != nullptr && allowMoveWithoutFeedbackAtGrid(image->grid());
}

bool CgMoveInputController::samePointFeedback() const {
    // The clock never runs backwards here, but a start in the future answers no.
    const uint64_t now = static_cast<uint64_t>(GetTicks());
    return now >= m_startAtPointToPlay && now - m_startAtPointToPlay >= kSamePointDelayMs;
}

int CgMoveInputController::currentMouseMode() {
    auto delegate = m_delegate.lock();
    return delegate && delegate->playerToPlayForMoveInputController(*this) == 1 ? 0 : 1;
}

void CgMoveInputController::doPlayMove() {
    m_disableNextDoubleTap = true;
    m_ignoreRemainingTouches = false;
    endMoveFeedback();
    playMoveAt(m_pointToPlay);
}

void CgMoveInputController::timerAction() {
    if (m_pointToPlay != kNoPoint) doPlayMove();
}

void CgMoveInputController::Schedule(uint64_t delayMs, void (CgMoveInputController::*action)()) {
    MainLoop* loop = MainLoop::Current();
    if (loop == nullptr) return;
    std::weak_ptr<CgMoveInputController> weak = weak_from_this();
    auto id = std::make_shared<int>(0);
    *id = loop->AddTimerAfter(delayMs, 0, MainLoop::TimerModes::kDefault, [weak, id, action] {
        auto self = weak.lock();
        if (!self) return;
        std::erase(self->m_timers, *id);
        ((*self).*action)();
    });
    m_timers.push_back(*id);
}

void CgMoveInputController::moveFeedbackAction() {
    if (m_pointToPlay != kNoPoint && !m_showMoveFeedback && !m_disableMoveFeedback) {
        startMoveFeedbackAt(m_touchLocation);
    }
    m_disableMoveFeedback = false;
}

void CgMoveInputController::samePointTimerAction() {
    checkForModifyCurrentMove();
    (void)samePointFeedback();
    if (m_pointToPlay == kNoPoint) return;
    m_showMoveFeedback = true;
    const int mode = currentMouseMode();
    if (TgBoardImage* image = boardImage()) {
        image->showMoveFeedbackAtGridPoint(m_gridToPlay, mode, m_modifyCurrentMove,
                                           m_goToCurrentMove);
    }
    if (showMagnifyingGlass() && m_magnifyImage) {
        m_magnifyImage->showMoveFeedbackAtGridPoint(m_gridToPlay, mode, m_modifyCurrentMove,
                                                    m_goToCurrentMove);
    }
}
