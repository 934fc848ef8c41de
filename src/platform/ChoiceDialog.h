// A question answered by one of several choices (a message box with a button for each and
// Cancel). Shown without waiting: done gets the index chosen, or -1 when nothing was (Cancel,
// or the box closed). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ViewWindow;

class ChoiceDialog {
  public:
    virtual ~ChoiceDialog() = default;
    // Asks question (plain text) with choices (plain text), selected the default (-1: none),
    // over parent (null: the program's front window, or none).
    virtual void Show(const std::string& question, const std::vector<std::string>& choices,
                      int selected, const ViewWindow* parent,
                      std::function<void(int index)> done) = 0;
};
