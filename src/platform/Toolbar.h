// A window's toolbar as the shell describes it: buttons and segmented controls (linked toggle
// buttons of which one is selected), each carrying a command id as its tag. The toolbar reports
// a click with the item's tag and, for a segmented control, the segment clicked; the shell sets
// which items are enabled and which segment is selected. It cannot be customised. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ToolbarItem {
    int32_t tag = 0;                    // the command id
    std::string title;                  // a button's text; a segmented control's tooltip
    std::vector<std::string> segments;  // empty: a plain button
    std::string tooltip;                // a button's tooltip; empty: none
};

class Toolbar {
  public:
    virtual ~Toolbar() = default;
    // Shows items in place of what was shown; clicked gets the tag and the segment (-1 for a
    // button).
    virtual void Install(const std::vector<ToolbarItem>& items,
                         std::function<void(int32_t tag, int segment)> clicked) = 0;
    virtual void SetEnabled(int32_t tag, bool enabled) = 0;
    // Selects segment of the control of tag (-1: none) without reporting a click.
    virtual void SetSelectedSegment(int32_t tag, int segment) = 0;
};
