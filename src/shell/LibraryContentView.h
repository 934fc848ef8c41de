// LibraryContentView: the content of the book library window as the desktop program sees it.
// The library itself lives above the shell and makes the view; the window forwards the switch
// between library and store to it and asks it which toolbar segment to show.
#pragma once

#include <functional>
#include <memory>

#include "platform/View.h"

class LibraryContentView : public View {
  public:
    using View::View;
    // Shows the store (true) or the user's library and remembers the choice.
    virtual void SwitchToStore(bool store) = 0;
    // Rebuilds the list of books shown for the current mode.
    virtual void RefreshState() = 0;
    // The segment the library/store control shows for the commands 330 and 331 (1: the store);
    // -1 for every other command.
    virtual int SelectedSegmentForCmd(int cmd) const = 0;
};

// Makes the content for a window content of the frame's size.
using LibraryContentMaker = std::function<std::unique_ptr<LibraryContentView>(const ViewRect& frame)>;
