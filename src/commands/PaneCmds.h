// Showing and collapsing panes of a tab by their bits (the pane readouts and toolbar titles
// act through these), and how the board numbers moves and the game tree is drawn.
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

// The move-number menu: setting -1 shows or hides move numbers, 0 hides them, 1 and 2 number
// that many last moves, 3 numbers every move (asking once whether the user meant it), 4 marks
// the last move instead of numbering it; markLast marks the last move of those numbered.
class ShowMoveNumberCmd : public Command {
  public:
    ShowMoveNumberCmd(GamesTab* tab, uint32_t flags, int setting, bool markLast)
        : Command(tab, flags), m_setting(setting), m_markLast(markLast) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    // The menu text of the setting; empty for -1.
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "ShowMoveNumberCmd"; }
    int Setting() const { return m_setting; }
    bool MarkLast() const { return m_markLast; }

  private:
    int m_setting;
    bool m_markLast;
};

// Compresses the tab's game tree or draws it in full again; new tabs take the choice.
class TreeCompressCmd : public Command {
  public:
    TreeCompressCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "TreeCompressCmd"; }
};

// Makes the icons of the tab's game tree two points smaller or larger, within 2 to 48; new
// tabs take the size.
class TreeIconSizeCmd : public Command {
  public:
    TreeIconSizeCmd(GamesTab* tab, uint32_t flags, bool smaller)
        : Command(tab, flags), m_smaller(smaller) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "TreeIconSizeCmd"; }
    bool Smaller() const { return m_smaller; }

  private:
    bool m_smaller;
};

// Shows or hides the game tree in the tab's present situation: in problem tabs while solving
// or while replaying, in the others in portrait or landscape layout; each has its own option.
class ToggleTreeViewCmd : public Command {
  public:
    ToggleTreeViewCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "ToggleTreeViewCmd"; }
};
