// CgMoveInputController: turns the mouse events of a book diagram's board image into moves for
// its delegate (the page's replay controller). A mouse-up plays at once, on the point under it;
// a mouse-down or drag is left to the page. Beside that it keeps a timed move-feedback path
// (a pending point, a feedback delay of 0.25 s, a same-point delay of 1 s and a magnifier)
// whose thresholds the replay and a later touch path share.
//
// Lifetime: the board image keeps the controller (its moveInput). The board image and the
// delegate are held weakly: a controller whose image or delegate went does nothing. Its timers
// hold it weakly too and are cancelled when it goes, so no timer outlives it. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/BoardImageLayout.h"
#include "shell/TgBoardImage.h"

class CgMoveInputController;

// What a move input asks of whoever takes its moves.
class CgMoveInputDelegate {
  public:
    virtual ~CgMoveInputDelegate() = default;
    // Plays point (a point code, or 382 for a pass) on the input's diagram.
    virtual void moveInputControllerPlayMoveAt(CgMoveInputController& input, int point) = 0;
    // The colour to play on the input's diagram: 1 black, 2 white.
    virtual int playerToPlayForMoveInputController(CgMoveInputController& input) = 0;
    virtual void toggleZoomForMoveInputController(CgMoveInputController& input) = 0;
    virtual void moveInputControllerPinchDiagram(CgMoveInputController& input, double scale) = 0;
    // Whether clicks on the input's diagram are moves.
    virtual bool isActiveMoveInputController(CgMoveInputController& input) = 0;
    virtual void moveInputControllerShowMenuAt(CgMoveInputController& input, ViewPoint at) = 0;
};

class CgMoveInputController : public BoardMoveInput,
                              public std::enable_shared_from_this<CgMoveInputController> {
  public:
    static constexpr int kNoPoint = 381;
    static constexpr uint64_t kFeedbackDelayMs = 250;    // feedback shows after this
    static constexpr uint64_t kSamePointDelayMs = 1000;  // the same point held this long
    static constexpr float kMagnifyMaxGrid = 30.0f;      // magnify grids up to this
    static constexpr float kNoFeedbackMinGrid = 24.0f;   // lines this far apart need none

    // A controller for image (weak) sending moves to delegate (weak); view is where a
    // magnifier would show (weak, may be null).
    static std::shared_ptr<CgMoveInputController> Make(TgBoardImage* image,
                                                       std::weak_ptr<CgMoveInputDelegate> delegate,
                                                       bool isBookDiagram, View* viewForMagnify);
    ~CgMoveInputController() override;
    CgMoveInputController(const CgMoveInputController&) = delete;
    CgMoveInputController& operator=(const CgMoveInputController&) = delete;

    // True for every mouse-up of an active diagram (on the board or not); a mouse-up on a point
    // plays it. Mouse-downs and drags, and any event of an inactive diagram, answer false.
    bool handleMouseEvent(TgBoardImage& image, const MouseEvent& event, Phase phase) override;
    // The point under the event (381 off the board or without an image) and its modifiers.
    int getPointOfEvent(const MouseEvent& event, bool* shift, bool* control, bool* option,
                        bool* caps) const;
    // Sends point to the delegate, then clears the pending point.
    void playMoveAt(int point);
    // Changes the pending point; a change to a point starts the same-point timer. Setting the
    // point already pending does nothing.
    void setPointToPlay(int point);
    int pointToPlay() const { return m_pointToPlay; }
    // The point under location becomes pending, and feedback follows after 0.25 s.
    void startTimerForMoveFeedbackAt(ViewPoint location);
    // The delegate becomes none: moves go nowhere from now on.
    void clearDelegateAndCleanup();
    // The image's scale back to 1.
    void restoreScale();
    static float distanceBetweenPoints(ViewPoint a, ViewPoint b);
    // Options MagnifyingGlass and MagnifyIfZoomed against the image's grid.
    bool showMagnifyingGlass() const;
    // The same for a grid of the given points per line.
    static bool showMagnifyingGlassAtGrid(float grid);
    // The image's grid is at least 24 points.
    bool allowMoveWithoutFeedback() const;
    static bool allowMoveWithoutFeedbackAtGrid(float grid) { return grid >= kNoFeedbackMinGrid; }
    // At least a second has passed since the pending point was set.
    bool samePointFeedback() const;
    // 0 when black is to play, else 1.
    int currentMouseMode();
    // Plays the pending point.
    void doPlayMove();
    void timerAction();
    void viewDidDisappear() { endMoveFeedback(); }

    TgBoardImage* boardImage() const;
    std::shared_ptr<CgMoveInputDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CgMoveInputDelegate> delegate) { m_delegate = std::move(delegate); }
    bool isBookDiagram() const { return m_isBookDiagram; }
    void setIsBookDiagram(bool on) { m_isBookDiagram = on; }
    uint64_t startAtPointToPlay() const { return m_startAtPointToPlay; }
    bool showingMoveFeedback() const { return m_showMoveFeedback; }
    bool disableNextDoubleTap() const { return m_disableNextDoubleTap; }
    // The magnifier image (owned), or null.
    TgBoardImage* magnifyImage() const { return m_magnifyImage.get(); }
    void setMagnifyImage(std::unique_ptr<TgBoardImage> image) { m_magnifyImage = std::move(image); }
    // Timers scheduled and not yet fired.
    size_t pendingTimers() const { return m_timers.size(); }

  private:
    CgMoveInputController(TgBoardImage* image, std::weak_ptr<CgMoveInputDelegate> delegate,
                          bool isBookDiagram, View* viewForMagnify);
    // A one-shot timer calling action on this controller while it lives.
    void Schedule(uint64_t delayMs, void (CgMoveInputController::*action)());
    void moveFeedbackAction();
    void samePointTimerAction();
    // Hooks a touch platform fills in; nothing here.
    void startMoveFeedbackAt(ViewPoint) {}
    void endMoveFeedback() {}
    void checkForModifyCurrentMove() {}

    ViewRef m_boardImage;                            // weak
    int m_pointToPlay = kNoPoint;                    // pending point, 381 none
    LayoutPoint m_gridToPlay;                        // grid position of the pending point
    ViewPoint m_touchLocation;                       // where feedback began
    bool m_disableNextDoubleTap = false;             // a move was played by the feedback path
    bool m_showMoveFeedback = false;                 // feedback of the pending point shows
    bool m_disableMoveFeedback = false;              // skips the next feedback start once
    bool m_ignoreRemainingTouches = false;           // cleared when feedback starts or a move plays
    std::unique_ptr<TgBoardImage> m_magnifyImage;    // magnifier, null unless set
    ViewRef m_viewForMagnify;                        // weak
    bool m_magnifyOnRight = false;
    bool m_isBookDiagram = false;
    std::weak_ptr<CgMoveInputDelegate> m_delegate;   // weak
    uint64_t m_startAtPointToPlay = 0;               // ticks when the pending point was set; 0 none
    bool m_modifyCurrentMove = false;                // drag feedback
    bool m_goToCurrentMove = false;                  // go-to feedback
    std::vector<int> m_timers;                       // main-loop timer ids not yet fired
};
