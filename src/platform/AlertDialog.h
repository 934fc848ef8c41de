// A message box for a queued core message: its text shown as plain text (never markup), its
// buttons, its style. Shown without waiting: done gets the button pressed (0 the first button,
// 1 Cancel) or -1 when the box was closed otherwise. The caller decides whether to wait for it
// (the application runs a modal pass of its main loop). Main thread only.
#pragma once

#include <functional>

#include "foundation/AlertPresentation.h"

class ViewWindow;

class AlertDialog {
  public:
    static constexpr int kFirstButton = 0;
    static constexpr int kCancelButton = 1;
    static constexpr int kClosed = -1;

    virtual ~AlertDialog() = default;
    // Shows alert over parent (null: the program's front window, or none); done runs once.
    virtual void Show(const AlertPresentation& alert, const ViewWindow* parent,
                      std::function<void(int button)> done) = 0;
};
