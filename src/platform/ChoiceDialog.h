// A choice of one item among several (a pop-up list over a view rectangle or a small dialog).
// Shown without waiting: done gets the index chosen, or -1 when nothing was. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ChoiceDialog {
  public:
    virtual ~ChoiceDialog() = default;
    // Offers choices (shown as plain text) titled title, selected preselected (-1: none).
    virtual void Show(const std::string& title, const std::vector<std::string>& choices,
                      int selected, std::function<void(int index)> done) = 0;
};
