// The game commands the answers to the core's questions perform: resigning, adjourning,
// deleting a game and going on to the next game.
#pragma once

#include "tabs/Command.h"

// Resigns the game for the colour to play: RE records the win of the other colour and a
// resignation move ends the line.
class ResignCmd : public Command {
  public:
    ResignCmd(GamesTab* tab, uint32_t flags, bool recordResult, bool alwaysEnabled, bool toReplay)
        : Command(tab, flags), m_recordResult(recordResult), m_alwaysEnabled(alwaysEnabled),
          m_toReplay(toReplay) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ResignCmd"; }

  private:
    bool m_recordResult;
    bool m_alwaysEnabled;
    bool m_toReplay;
};

// Stops the clock of the game and takes it off the games being played.
class AdjournCmd : public Command {
  public:
    AdjournCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "AdjournCmd"; }
};

// Deletes game row of the tab's list from its file; asks first (message 596) unless confirmed
// or the tab does not ask.
class DeleteGameCmd : public Command {
  public:
    DeleteGameCmd(GamesTab* tab, uint32_t flags, int row, bool confirmed)
        : Command(tab, flags), m_row(row), m_confirmed(confirmed) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DeleteGameCmd"; }
    int Row() const { return m_row; }
    bool Confirmed() const { return m_confirmed; }

  private:
    int m_row;         // the row; -1 (the selected games) selects nothing here
    bool m_confirmed;  // the user has said yes already
};

// Shows the next (or previous) game of the tab's list, wrapping around.
class GoToNextGameCmd : public Command {
  public:
    GoToNextGameCmd(GamesTab* tab, uint32_t flags, bool backwards, bool toEnd, bool toRoot)
        : Command(tab, flags), m_backwards(backwards), m_toEnd(toEnd), m_toRoot(toRoot) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "GoToNextGameCmd"; }
    bool Backwards() const { return m_backwards; }
    bool ToEnd() const { return m_toEnd; }
    bool ToRoot() const { return m_toRoot; }

  private:
    bool m_backwards;
    bool m_toEnd;
    bool m_toRoot;
};
