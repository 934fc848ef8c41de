// CgDiagramReplayController: everything that moves on the diagrams of one book page: stepping
// through a diagram's moves, auto-replay, variation moves, and problem solving, where each move
// of the reader is checked against the book's correct and wrong answer sequences, the book
// replies after option DelayNoComment milliseconds, misses are marked and the status box and
// problem text follow. At most one diagram of the page is active: it has the toolbar and is
// the one stepped and answered.
//
// Replay index: -1 shows the diagram as printed; i from 0 to n shows its first i moves, then
// the added moves (the reader's moves and the book's replies, as move words colour << 10 |
// point). Only points of the diagram's board and passes are ever played; an illegal move is
// never added.
//
// Lifetime: the page is held weakly, and so are the diagram views; the controller holds at most
// one main-loop timer, cancels it when it goes or starts another, and a fired one-shot timer is
// released at once. Timers hold the controller weakly, so a timer never reaches a controller,
// page or view that went. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/List.h"
#include "reader/CgMoveInputController.h"
#include "reader/TgDiagramView.h"

class GoDiagram;
class TgBookReplayView;

// What the replay controller asks of the page it serves.
class DiagramReplayPage {
  public:
    virtual ~DiagramReplayPage() = default;
    // The page's view: its TgDiagramView subviews are the page's diagrams.
    virtual NSUIView& pageView() = 0;
    // The toolbar, or null.
    virtual TgBookReplayView* bookReplayView() = 0;
    virtual bool isCompactWidth() = 0;
    virtual bool shouldEnableGameInfo() = 0;
    virtual void zoomAction() = 0;
    virtual void pinchDiagram(TgDiagramView& view, float scale) = 0;
};

class CgDiagramReplayController : public CgMoveInputDelegate,
                                  public CgDiagramViewDelegate,
                                  public std::enable_shared_from_this<CgDiagramReplayController> {
  public:
    static constexpr uint64_t kAutoReplayMs = 1200;
    static constexpr int kStatusSolving = 1, kStatusSolved = 2, kStatusWrong = 3;

    // A controller for page; the page must outlive it or be a view (its going is noticed).
    static std::shared_ptr<CgDiagramReplayController> Make(DiagramReplayPage& page);
    ~CgDiagramReplayController() override;
    CgDiagramReplayController(const CgDiagramReplayController&) = delete;
    CgDiagramReplayController& operator=(const CgDiagramReplayController&) = delete;

    TgDiagramView* activeDiagramView() const;
    int atIndexInDiagram() const { return m_index; }
    const List& addedMoves() const { return m_added; }
    const List& wrongMoves() const { return m_wrong; }
    bool holdsTimer() const { return m_timer != 0; }
    bool timerRepeats() const { return m_timerRepeats; }

    // The replay of the active diagram: the diagram, the index, the moves added and the misses
    // marked. Kept over a new layout of the page, which replaces the diagram's view.
    struct Replay {
        const GoDiagram* diagram = nullptr;  // null: no diagram active, or shown as printed
        int index = 0;                       // replay index, as m_index
        List added;                          // as m_added
        List wrong;                          // as m_wrong
    };
    Replay currentReplay() const;
    // Shows replay on the page's view of its diagram, made active; false (nothing changed)
    // when the page shows no view of that diagram.
    bool resumeReplay(const Replay& replay);

    // Makes view the active diagram; the one active before goes back to as printed. The page's
    // toolbar takes the window's keys, or, when view is null, gives them back to the views
    // around the page.
    void switchToDiagramView(TgDiagramView* view);
    // -1 for a problem, else 0.
    int startingIndexForDiagram() const;
    // Attaches a move input (this controller its delegate) to every diagram of the page.
    void activateMoveInputs();
    // Detaches the move inputs of the page's diagrams from this controller.
    void releaseMoveInputs();
    TgDiagramView* diagramViewForMoveInputController(const CgMoveInputController& input) const;
    static CgMoveInputController* moveInputControllerForDiagram(const TgDiagramView& view);

    // Shows the active diagram at index with the added moves and misses.
    void showDiagramAtIndex(int index, bool keepDiagramSize);
    void showDiagramAtIndex(int index) { showDiagramAtIndex(index, true); }
    void refreshDiagram() { showDiagramAtIndex(m_index); }
    void updateBookReplayView();
    void updateProblemStatus();

    void startTimerForAutoReplay();
    void startTimerForProblemResponse();
    void stopTimer();
    // Stops a timer; true when one was held.
    bool stopInDiagramReplay();
    void startAutoReplay();
    void continueAutoReplay();
    void pauseAutoReplay();
    void autoReplayAction();
    bool pauseIfInAutoReplay();
    void timerAction();
    // A stone of the colour to play blinks at a random continuation of an active problem.
    void hintAction();
    bool startMoveByMoveReplayAtEnd(bool atEnd);
    void endMoveByMoveReplay();
    void nextMoveAction();
    void prevMoveAction();
    void firstMoveAction();
    void lastMoveAction();
    // Whether a diagram is active with moves to step: its own, or moves added on it.
    bool hasMovesToStep() const;
    // Plays point (382 a pass) on view's diagram, as a click of its move input does.
    void playMoveInDiagram(TgDiagramView& view, int point);
    // 1 or 2: the opponent of the last added move, else the side to play at the index.
    int playerToPlayForGoDiagram(const GoDiagram* diagram) const;

    // CgMoveInputDelegate
    void moveInputControllerPlayMoveAt(CgMoveInputController& input, int point) override;
    int playerToPlayForMoveInputController(CgMoveInputController& input) override;
    void toggleZoomForMoveInputController(CgMoveInputController& input) override;
    void moveInputControllerPinchDiagram(CgMoveInputController& input, double scale) override;
    bool isActiveMoveInputController(CgMoveInputController& input) override;
    void moveInputControllerShowMenuAt(CgMoveInputController&, ViewPoint) override {}
    // CgDiagramViewDelegate
    void passInDiagramView(TgDiagramView& view) override;

  private:
    explicit CgDiagramReplayController(DiagramReplayPage& page);
    DiagramReplayPage* Page() const;
    std::vector<TgDiagramView*> DiagramViews() const;
    const GoDiagram* ActiveDiagram() const;
    // The moves shown before the added ones: the index, or all for -1.
    int MovesShown(const GoDiagram& diagram) const;
    // Whether move word m may be added on diagram now: a pass or a board point, legal there.
    bool IsPlayable(const GoDiagram& diagram, int move) const;
    void StartTimer(uint64_t milliseconds, bool repeats);
    void TimerFired(int id);

    ViewRef m_pageView;                  // weak: the page's view
    DiagramReplayPage* m_page;           // valid while m_pageView is
    ViewRef m_active;                    // weak: the active diagram view
    int m_index = 0;                     // replay index; -1 as printed
    int m_timer = 0;                     // main-loop id of the held timer; 0 none
    bool m_timerRepeats = false;         // the held timer is the auto-replay
    List m_added;                        // move words added after the first m_index moves
    List m_wrong;                        // points marked wrong (382 marks nothing)
};
