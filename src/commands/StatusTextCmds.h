// The live texts of status fields and toolbar titles (flag 0x80): the move number or a
// figure's move range, games, players and files of the tab, guess statistics, prisoners,
// player names and the search readouts. A title command collapses or expands its pane when
// performed; the other readouts do nothing and answer false. Every text is empty when there
// is nothing to tell (no tab, no game, no file).
#pragma once

#include <memory>

#include "tabs/Command.h"

// "120+5" for move 5 of a branch after move 120 (with StartBranchesAt1), else the move
// number; a figure node shows its move range. Performing it toggles the move-number pane.
class MoveNumberReadoutCmd : public Command {
  public:
    MoveNumberReadoutCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "MoveNumberReadoutCmd"; }
};

// Games of the tab: long "40/250 games" (all of them: "250 games"), short "of 250" while a
// filter hides some; the short title leaves the long form empty.
class ToolbarTitleGamesCmd : public Command {
  public:
    ToolbarTitleGamesCmd(GamesTab* tab, uint32_t flags, bool shortTitle)
        : Command(tab, flags), m_short(shortTitle) {}
    bool Perform() override;
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "ToolbarTitleGamesCmd"; }

  private:
    bool m_short;  // the short title
};

// Players listed: "12 players", short "of 30" while some are not listed.
class ToolbarTitlePlayersCmd : public Command {
  public:
    ToolbarTitlePlayersCmd(GamesTab* tab, uint32_t flags, bool shortTitle)
        : Command(tab, flags), m_short(shortTitle) {}
    bool Perform() override;
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "ToolbarTitlePlayersCmd"; }

  private:
    bool m_short;  // the short title
};

// Files of the tab ("3 files"), or the name of the file of the current game.
class ToolbarTitleFilesCmd : public Command {
  public:
    ToolbarTitleFilesCmd(GamesTab* tab, uint32_t flags, bool hide, bool fileName)
        : Command(tab, flags), m_hide(hide), m_fileName(fileName) {}
    bool Perform() override;
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "ToolbarTitleFilesCmd"; }

  private:
    bool m_hide;      // the count is not shown
    bool m_fileName;  // the file name instead of the count
};

// The main-line length of the current game (long form); a space (short form).
class ToolbarTitleTreeCmd : public Command {
  public:
    ToolbarTitleTreeCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "ToolbarTitleTreeCmd"; }
};

// One guessing counter as "3 (25%)", "3", "25%" or "0%", as options GuessShowCount and
// GuessShowPercent say; empty with both off.
class GuessStatCmd : public Command {
  public:
    GuessStatCmd(GamesTab* tab, uint32_t flags, int id, bool addSoon)
        : Command(tab, flags), m_id(id), m_addSoon(addSoon) {}
    bool Perform() override { return false; }
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "GuessStatCmd"; }

  private:
    int m_id;        // the command id, which names the counter
    bool m_addSoon;  // the near counter includes the later-move guesses
};

// Readout of the prisoners one colour took on the tab's board.
class PrisonersCmd : public Command {
  public:
    PrisonersCmd(GamesTab* tab, uint32_t flags, int colour)
        : Command(tab, flags), m_colour(colour) {}
    bool Perform() override { return false; }
    // The count (empty for 0); with ShowPrisonerDiff "+" and the lead, empty without one.
    void GetText(int kind, String8& text) override;
    void GetName(String8& name) override { name = "PrisonersCmd"; }

  private:
    int m_colour;  // 1 black, 2 white
};

// The name of a colour's player while the tab shows player names; checked for the colour
// to play.
class PlayerNameCmd : public Command {
  public:
    PlayerNameCmd(GamesTab* tab, uint32_t flags, int colour) : Command(tab, flags), m_colour(colour) {}
    bool Perform() override { return false; }
    bool IsChecked() override;
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "PlayerNameCmd"; }

  private:
    int m_colour;  // 1 black, 2 white
};

// The search readouts of a tab kind (every kind so far leaves them empty).
class SearchStatCmd : public Command {
  public:
    SearchStatCmd(GamesTab* tab, uint32_t flags, bool time) : Command(tab, flags), m_time(time) {}
    bool Perform() override { return false; }
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = m_time ? "SearchTimeCmd" : "SearchStatCmd"; }

  private:
    bool m_time;  // the search time, else the search statistics
};

// The command of a readout id (4173, 4209, 4210, 4280, 4281, 4395-4398, 4933-4948, 4962);
// null for any other id.
std::unique_ptr<Command> CreateStatusTextCommand(int id, GamesTab* tab);
