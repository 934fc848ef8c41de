// TgBookReplayView: the replay toolbar under the active diagram of a page: image buttons for
// game information, play/pause, first move, previous and next move, side by side from the
// left and moved to end 10 points inside the right edge whenever the frame is set. The left
// and right arrow keys step the diagram, or turn the page when it has no moves to step. The buttons send their actions to the target (the
// page view, held weakly), which passes them to its replay controller; the controller sets the
// toolbar's state back. Main thread.
#pragma once

#include <functional>
#include <string>

#include "shell/NSUIView.h"

// Receives the toolbar's actions (the page view).
class BookReplayTarget {
  public:
    virtual ~BookReplayTarget() = default;
    virtual void gameInfoAction() = 0;
    virtual void autoReplayAction() = 0;
    virtual void firstMoveAction() = 0;
    virtual void prevMoveAction() = 0;
    virtual void nextMoveAction() = 0;
    virtual void zoomAction() = 0;
    // Whether the arrow keys have moves to step: false leaves them to the views around (the
    // page turns), as on a diagram without moves.
    virtual bool hasMovesToStep() = 0;
};

// A borderless button showing one of the toolbar pictures; a click (press and release inside)
// runs its action when enabled.
class ReplayToolbarButton : public NSUIView {
  public:
    ReplayToolbarButton(const ViewRect& frame, std::string image, std::function<void()> action);
    const std::string& image() const { return m_image; }
    void setImage(const std::string& image);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Runs the action when enabled.
    void performClick();

    void mouseDown(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    // "replaybutton image=NAME enabled=0|1" in the view report.
    void reportRects(ViewReport& report) const override;

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    std::string m_image;             // picture name
    std::function<void()> m_action;  // what a click does
    bool m_enabled = true;
};

class TgBookReplayView : public NSUIView {
  public:
    static constexpr double kButtonWidth = 38, kButtonHeight = 40, kRightInset = 10;

    // target must be a view implementing BookReplayTarget (or null); it is held weakly.
    TgBookReplayView(const ViewRect& frame, NSUIView* target);

    // Moves the buttons so the rightmost ends kRightInset inside the right edge.
    [[nodiscard]] bool setFrame(const ViewRect& frame);

    bool showPause() const { return m_showPause; }
    void setShowPause(bool on);
    bool showZoomOut() const { return m_showZoomOut; }
    void setShowZoomOut(bool on);
    bool showBackToMain() const { return m_showBackToMain; }
    void setShowBackToMain(bool on);
    bool enablePrevious() const { return m_enablePrevious; }
    void setEnablePrevious(bool on);
    bool enableNext() const { return m_enableNext; }
    void setEnableNext(bool on);
    bool enableGameInfo() const { return m_enableGameInfo; }
    void setEnableGameInfo(bool on);
    // The one setter of the replay: previous, next and the first button's image and state.
    void setEnablePreviousNextBackToMain(bool previous, bool next, bool backToMain);
    void doToggleZoom();

    ReplayToolbarButton* autoReplayControl() const { return m_autoReplay; }
    ReplayToolbarButton* zoomControl() const { return m_zoom; }
    ReplayToolbarButton* firstMoveControl() const { return m_firstMove; }
    ReplayToolbarButton* nextMoveControl() const { return m_nextMove; }
    ReplayToolbarButton* prevMoveControl() const { return m_prevMove; }
    ReplayToolbarButton* lastMoveControl() const { return m_lastMove; }
    ReplayToolbarButton* gameInfoControl() const { return m_gameInfo; }

    bool acceptsFirstResponder() const override { return true; }
    void mouseUp(const MouseEvent&) override {}
    void keyDown(const KeyEvent& event) override;

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    // A button at the right of the ones made so far.
    ReplayToolbarButton* AddButton(const std::string& image, void (BookReplayTarget::*action)());
    BookReplayTarget* Target() const;

    ReplayToolbarButton* m_autoReplay = nullptr;  // subviews, owned by the view tree
    ReplayToolbarButton* m_zoom = nullptr;        // never made
    ReplayToolbarButton* m_firstMove = nullptr;   // also back-to-main and to-end
    ReplayToolbarButton* m_nextMove = nullptr;
    ReplayToolbarButton* m_prevMove = nullptr;
    ReplayToolbarButton* m_lastMove = nullptr;    // never made
    ReplayToolbarButton* m_gameInfo = nullptr;
    bool m_showPause = false;       // a replay runs
    bool m_showZoomOut = false;
    bool m_showBackToMain = false;  // moves were added
    bool m_enablePrevious = true;
    bool m_enableNext = true;
    bool m_enableGameInfo = true;
    ViewRef m_target;               // weak
    double m_nextButtonX = 0;       // x of the next button made
};
