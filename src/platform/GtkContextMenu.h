// GtkContextMenu: a context menu over a window's view area, as a GTK popover of plain item
// buttons at a point. A click on an item closes the menu and hands its index to the caller; a
// click elsewhere or Escape closes it with no choice. One menu at a time per owner; the owner
// keeps it no longer than the window it shows in. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "platform/ContextMenuPresenter.h"
#include "platform/ViewGeometry.h"

class GtkViewHost;
typedef struct _GtkWidget GtkWidget;

class GtkContextMenu {
  public:
    explicit GtkContextMenu(GtkViewHost& host) : m_host(host) {}
    ~GtkContextMenu();
    GtkContextMenu(const GtkContextMenu&) = delete;
    GtkContextMenu& operator=(const GtkContextMenu&) = delete;

    // Shows entries at at (the view area's coordinates), replacing a menu still open; chosen
    // runs with the index of the item clicked. Nothing for no entries.
    void Show(ViewPoint at, const std::vector<ContextMenuEntry>& entries,
              std::function<void(int index)> chosen);
    bool IsOpen() const;
    void Close();

  private:
    void TakeDown();

    GtkViewHost& m_host;
    GtkWidget* m_popover = nullptr;  // parented to the host's drawing area; null once gone
    std::function<void(int)> m_chosen;
    int m_choice = -1;               // the item clicked, performed once the menu has closed
};

// The context menus of views in GtkViewHost windows: one GtkContextMenu at a time, over the
// window of the view asked for.
class GtkContextMenuPresenter : public ContextMenuPresenter {
  public:
    void Show(View& view, ViewPoint at, const std::vector<ContextMenuEntry>& entries,
              std::function<void(int index)> chosen) override;

  private:
    std::unique_ptr<GtkContextMenu> m_menu;  // the last menu shown
    GtkViewHost* m_host = nullptr;           // m_menu's host when it was made
};
