#include "reader/TgBookReplayView.h"

#include <algorithm>

#include "reader/ReplayToolbarPictures.h"
#include "platform/ViewRectReport.h"

ReplayToolbarButton::ReplayToolbarButton(const ViewRect& frame, std::string image,
                                         std::function<void()> action)
    : NSUIView(frame), m_image(std::move(image)), m_action(std::move(action)) {}

void ReplayToolbarButton::setImage(const std::string& image) {
    if (image == m_image) return;
    m_image = image;
    setNeedsDisplay();
}

void ReplayToolbarButton::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    setNeedsDisplay();
}

void ReplayToolbarButton::performClick() {
    if (m_enabled && m_action) m_action();
}

// A secondary click is for the context menu of the page that holds the toolbar.
void ReplayToolbarButton::mouseDown(const MouseEvent& event) {
    if (event.button == MouseButton::kSecondary) View::mouseDown(event);
}

void ReplayToolbarButton::mouseUp(const MouseEvent& event) {
    if (event.button == MouseButton::kSecondary) return View::mouseUp(event);
    const ViewRect b = bounds();
    if (event.location.x >= b.minX() && event.location.x < b.maxX() &&
        event.location.y >= b.minY() && event.location.y < b.maxY()) {
        performClick();
    }
}

void ReplayToolbarButton::reportRects(ViewReport& report) const {
    report.Add(*this, "replaybutton", "image=" + m_image + (m_enabled ? " enabled=1" : " enabled=0"));
}

void ReplayToolbarButton::drawRect(Canvas& canvas, const ViewRect&) {
    (void)DrawReplayToolbarPicture(canvas, m_image, bounds(), m_enabled);
}

TgBookReplayView::TgBookReplayView(const ViewRect& frame, NSUIView* target)
    : NSUIView(frame), m_target(target) {
    m_gameInfo = AddButton("game-info-circle", &BookReplayTarget::gameInfoAction);
    m_autoReplay = AddButton("tabmenu-play", &BookReplayTarget::autoReplayAction);
    m_firstMove = AddButton("to-start", &BookReplayTarget::firstMoveAction);
    m_prevMove = AddButton("tabmenu-prev", &BookReplayTarget::prevMoveAction);
    m_nextMove = AddButton("tabmenu-next", &BookReplayTarget::nextMoveAction);
}

BookReplayTarget* TgBookReplayView::Target() const {
    return dynamic_cast<BookReplayTarget*>(m_target.Get());
}

ReplayToolbarButton* TgBookReplayView::AddButton(const std::string& image,
                                                 void (BookReplayTarget::*action)()) {
    auto button = std::make_unique<ReplayToolbarButton>(
        ViewRect{m_nextButtonX, 0, kButtonWidth, kButtonHeight}, image, [this, action] {
            if (BookReplayTarget* target = Target()) (target->*action)();
        });
    m_nextButtonX += kButtonWidth;
    return static_cast<ReplayToolbarButton*>(addSubview(std::move(button)));
}

bool TgBookReplayView::setFrame(const ViewRect& frame) {
    if (!View::setFrame(frame)) return false;
    double right = 0;
    for (View* v : subviews()) {
        if (dynamic_cast<ReplayToolbarButton*>(v) != nullptr) right = std::max(right, v->frame().maxX());
    }
    const double shift = frame.width - right - kRightInset;
    for (View* v : subviews()) {
        if (dynamic_cast<ReplayToolbarButton*>(v) == nullptr) continue;
        ViewRect f = v->frame();
        f.x += shift;
        (void)v->setFrame(f);
    }
    setNeedsDisplay();
    return true;
}

void TgBookReplayView::setShowPause(bool on) {
    if (on == m_showPause) return;
    m_showPause = on;
    if (m_autoReplay) m_autoReplay->setImage(on ? "tabmenu-pause" : "tabmenu-play");
}

void TgBookReplayView::setShowZoomOut(bool on) {
    if (on == m_showZoomOut) return;
    m_showZoomOut = on;
    if (m_zoom) m_zoom->setImage(on ? "zoom-out" : "zoom-in");
}

void TgBookReplayView::setShowBackToMain(bool on) {
    if (on == m_showBackToMain) return;
    m_showBackToMain = on;
    if (m_firstMove) {
        m_firstMove->setImage(on ? "tabmenu-back-to-main"
                                 : (m_enablePrevious ? "to-start" : "to-end"));
    }
}

void TgBookReplayView::setEnableNext(bool on) {
    if (on == m_enableNext) return;
    m_enableNext = on;
    if (m_nextMove) m_nextMove->setEnabled(on);
    if (m_lastMove) m_lastMove->setEnabled(on);
}

void TgBookReplayView::setEnablePrevious(bool on) {
    if (on == m_enablePrevious) return;
    m_enablePrevious = on;
    if (m_prevMove) m_prevMove->setEnabled(on);
    if (m_firstMove) m_firstMove->setEnabled(on);
}

void TgBookReplayView::setEnableGameInfo(bool on) {
    if (on == m_enableGameInfo) return;
    m_enableGameInfo = on;
    if (m_gameInfo) m_gameInfo->setEnabled(on);
}

void TgBookReplayView::setEnablePreviousNextBackToMain(bool previous, bool next, bool backToMain) {
    if (previous == m_enablePrevious && next == m_enableNext && backToMain == m_showBackToMain) {
        return;
    }
    m_enablePrevious = previous;
    m_enableNext = next;
    m_showBackToMain = backToMain;
    if (m_prevMove) m_prevMove->setEnabled(previous);
    if (m_nextMove) m_nextMove->setEnabled(next);
    if (m_firstMove == nullptr) return;
    if (backToMain) {
        m_firstMove->setImage("tabmenu-back-to-main");
        m_firstMove->setEnabled(true);
    } else if (previous) {
        m_firstMove->setImage("to-start");
        m_firstMove->setEnabled(true);
    } else {
        m_firstMove->setImage("to-end");
        m_firstMove->setEnabled(next);
    }
}

void TgBookReplayView::doToggleZoom() {
    if (BookReplayTarget* target = Target()) target->zoomAction();
}

void TgBookReplayView::keyDown(const KeyEvent& event) {
    if ((event.modifiers & kModifierNumericPad) == 0) {
        View::keyDown(event);
        return;
    }
    BookReplayTarget* target = Target();
    if (target == nullptr) return;
    const bool sideways = event.code == KeyCode::kLeftArrow || event.code == KeyCode::kRightArrow;
    if (sideways && !target->hasMovesToStep()) {
        View::keyDown(event);
        return;
    }
    if (event.code == KeyCode::kLeftArrow) target->prevMoveAction();
    if (event.code == KeyCode::kRightArrow) target->nextMoveAction();
}

void TgBookReplayView::drawRect(Canvas& canvas, const ViewRect& dirty) {
    canvas.SetColor(CanvasColor{0.63, 0.57, 0.49, 0.9});
    canvas.AddRect(dirty);
    canvas.Fill();
}
