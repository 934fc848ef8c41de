// The host of the board diagnostic's view: where a position that failed a board check is drawn.
// The board library needs only this one service of the user interface; the user interface of
// the tabs library registers a host that forwards to its own board view, so the board library
// never depends on it.
#pragma once

class GoBoardView;

class DiagnosticViewHost {
  public:
    // The first host created becomes the global one.
    DiagnosticViewHost();
    // The global one clears the global pointer when destroyed.
    virtual ~DiagnosticViewHost();
    DiagnosticViewHost(const DiagnosticViewHost&) = delete;
    DiagnosticViewHost& operator=(const DiagnosticViewHost&) = delete;

    // The board view the diagnostic draws into, or null (the base answers null).
    virtual GoBoardView* DiagnosticBoardView() { return nullptr; }

    // The first host created and not yet destroyed, or null.
    static DiagnosticViewHost* Global();
};
