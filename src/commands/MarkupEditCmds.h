// Commands that edit the marks of the current node and choose the board's mouse mode: the
// selection rectangle a drag draws, clearing marks, territory and labels, and the mode commands
// of the menus and toolbar.
#pragma once

#include "tabs/Command.h"

// Replaces a point list of the current node (the temporary list while the partial board is
// chosen) by the rectangle of two points. A display aid: no change notice, not modified.
class SelectRectCmd : public Command {
  public:
    SelectRectCmd(GamesTab* tab, uint32_t flags, int point, int point2, int property)
        : Command(tab, flags), m_point(point), m_point2(point2), m_property(property) {}
    // False without a current node or with a corner off the board.
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "SelectRectCmd"; }

  private:
    int m_point;
    int m_point2;
    int m_property;  // the point-list property written
};

// Deletes every markup of the current node, or with territory every territory mark (and, where
// the node counted territory, its value and labels too).
class DeleteAllMarksCmd : public Command {
  public:
    DeleteAllMarksCmd(GamesTab* tab, uint32_t flags, bool territory)
        : Command(tab, flags), m_territory(territory) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DeleteAllMarksCmd"; }
    bool Territory() const { return m_territory; }

  private:
    bool m_territory;
};

// Deletes the labels (LB) of the current node.
class DeleteLabelsCmd : public Command {
  public:
    DeleteLabelsCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DeleteLabelsCmd"; }
};

// Tells the user interface that the user wants to enter a game record (nothing else here).
class EnterGameRecordCmd : public Command {
  public:
    EnterGameRecordCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "EnterGameRecordCmd"; }
};

// Chooses the board's mouse mode; choosing the active mode again goes back to the stone mode.
class SetMouseModeCmd : public Command {
  public:
    SetMouseModeCmd(GamesTab* tab, uint32_t flags, int mode) : Command(tab, flags), m_mode(mode) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "SetMouseModeCmd"; }
    int Mode() const { return m_mode; }

  private:
    int m_mode;  // 0..18
};
