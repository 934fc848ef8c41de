// A context menu over a view: the items' titles at a point, and the index of the one the user
// chose. The windowed program shows it as a GTK popover (GtkContextMenuPresenter); tests
// install a recording presenter that chooses from a script. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ViewGeometry.h"

class View;

struct ContextMenuEntry {
    std::string title;
    bool enabled = true;
};

class ContextMenuPresenter {
  public:
    virtual ~ContextMenuPresenter() = default;
    // Shows entries at at (view's coordinates); chosen runs later, at most once, with the
    // index of the item the user picked, and not at all when the menu closes without a choice.
    // Nothing is shown for no entries or a view outside a shown window.
    virtual void Show(View& view, ViewPoint at, const std::vector<ContextMenuEntry>& entries,
                      std::function<void(int index)> chosen) = 0;
};
