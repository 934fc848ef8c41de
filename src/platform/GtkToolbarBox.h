// The toolbar on GTK 4: a horizontal box of buttons, and of segmented controls as linked
// toggle buttons in a group (selecting one unselects the others). The widget goes into a
// window with GtkViewHost::SetToolbar. Main thread only.
#pragma once

#include <map>
#include <vector>

#include "platform/Toolbar.h"

typedef struct _GtkWidget GtkWidget;

class GtkToolbarBox : public Toolbar {
  public:
    GtkToolbarBox();
    ~GtkToolbarBox() override;
    GtkToolbarBox(const GtkToolbarBox&) = delete;
    GtkToolbarBox& operator=(const GtkToolbarBox&) = delete;

    void Install(const std::vector<ToolbarItem>& items,
                 std::function<void(int32_t tag, int segment)> clicked) override;
    void SetEnabled(int32_t tag, bool enabled) override;
    void SetSelectedSegment(int32_t tag, int segment) override;
    // The box to put in a window (referenced by this object as long as it lives).
    GtkWidget* widget() const { return m_box; }

  private:
    friend struct GtkToolbarBoxCallbacks;
    struct Item {
        GtkWidget* widget;                // the button or the linked box
        std::vector<GtkWidget*> buttons;  // a segmented control's toggle buttons
    };

    GtkWidget* m_box;                    // holds the items
    std::map<int32_t, Item> m_items;     // by tag
    std::function<void(int32_t, int)> m_clicked;
    bool m_setting = false;              // a selection of ours: no click reported
};
