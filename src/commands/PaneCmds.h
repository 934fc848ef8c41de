// Showing and collapsing panes of a tab by their bits (the pane readouts and toolbar titles
// act through these).
#pragma once

#include <cstdint>

#include "tabs/Command.h"

// Shows the panes of a mask (showOnly) or toggles them, notifying the user interface.
class ShowPaneCmd : public Command {
  public:
    ShowPaneCmd(GamesTab* tab, uint32_t flags, uint64_t panes, bool showOnly)
        : Command(tab, flags), m_panes(panes), m_showOnly(showOnly) {}
    bool Perform() override;
    // The panes meet the tab's allowed panes.
    bool IsEnabled() override;
    // The panes meet the tab's visible panes.
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "ShowPaneCmd"; }

  private:
    uint64_t m_panes;  // pane bits
    bool m_showOnly;   // only shows; else toggles
};

// Expands the panes of a mask when any of them is collapsed, else collapses them.
class CollapsePaneCmd : public Command {
  public:
    CollapsePaneCmd(GamesTab* tab, uint32_t flags, uint64_t panes)
        : Command(tab, flags), m_panes(panes) {}
    bool Perform() override;
    // None of the panes is collapsed.
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "CollapsePaneCmd"; }

  private:
    uint64_t m_panes;  // pane bits
};
