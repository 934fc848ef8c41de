// MouseTracker: turns a press, drag and release on a games tab's board into commands, with live
// feedback while the pointer moves: a tentative stone where a move would go, a mark where it
// would not, the lifted last stone following the pointer, marks added or removed point by
// point, and in the guessing game a verdict on each wrong guess. One tracker per board; the
// board view forwards its mouse events. Points are point codes; 381 is off the board.
#pragma once

class GamesTab;
class Node;
class UserInterface;

class MouseTracker {
  public:
    explicit MouseTracker(GamesTab* tab);

    void MouseDown(int point, bool shift, bool control, bool option, bool caps);
    void MouseDragged(int point, bool shift, bool control, bool option, bool caps);
    void MouseUp(int point, bool shift, bool control, bool option, bool caps);
    // The feedback step of the three above.
    void UpdateHover(int point, bool shift, bool control, bool option, bool caps);
    // Adds or removes a mark of property at point (and the point's block with wholeBlock) on the
    // current node.
    void ToggleHoverMark(int point, int property, bool wholeBlock);
    // The verdict on a guessed coded move: 65 (no verdict), 249 wrong, 250 near, 251 soon.
    int GuessFeedback(int move);

  private:
    bool IsGuessingOrSolving() const;
    // Records a wrong guess at point once per point and node.
    void CountGuess(int point, int move);
    // After the lifted stone moved off or back: the board shows node (the current one) again.
    void ShowNode(Node* node);

    GamesTab* m_tab;
    UserInterface* m_ui;
    int m_hoverPoint;
    int m_pressPoint;
    bool m_stoneOnBoard = false;
    bool m_shift = false;
    bool m_ctrl = false;
    bool m_alt = false;
    bool m_caps = false;
    bool m_addsMark = true;
    bool m_hoverMarkShown = false;
    bool m_hoverMarkWholeBlock = false;
    bool m_movingStone = false;
    bool m_pressCtrl = false;
    int m_hoverMarkProperty = 0;
    int m_movingColor = 1;
};
