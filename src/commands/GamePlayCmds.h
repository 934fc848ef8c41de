// Commands that start and run games: a new game, resuming and stopping play, the clock readout,
// passing, and walking to a random game or resetting the guessing statistics.
#pragma once

#include "board/GoBoardParam.h"
#include "game/TimeRecord.h"
#include "tabs/Command.h"

// Starts a new game in the tab's files with its players, rules and clocks.
class NewGameCmd : public Command {
  public:
    // The menu's new game (id 4804): 19 x 19 under the default rules, no players named.
    NewGameCmd(GamesTab* tab, uint32_t flags);
    NewGameCmd(GamesTab* tab, uint32_t flags, const GoBoardParam& param, const String8& black,
               const String8& white, const TimeSetting& blackTime, const TimeSetting& whiteTime,
               const String8& rules, bool engineClocksOnly, bool noPlayers, bool newFile);
    // False when no file takes the new game.
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "NewGameCmd"; }

    void SetEvent(const String8& text) { m_event = text; }
    void SetPlace(const String8& text) { m_place = text; }
    const GoBoardParam& Param() const { return m_param; }
    const String8& Rules() const { return m_rules; }
    bool NoPlayers() const { return m_noPlayers; }

    // A player text "name/rank" (the name cut again at '|'): its name and rank.
    static void SplitPlayer(const String8& text, String8& name, String8& rank);

  private:
    GoBoardParam m_param;
    String8 m_black;         // "name/rank" of black
    String8 m_white;         // "name/rank" of white
    TimeSetting m_blackTime;
    TimeSetting m_whiteTime;
    String8 m_rules;         // RU of the new game
    String8 m_event;         // EV
    String8 m_place;         // PC
    bool m_engineClocksOnly;  // clocks only for the sides the program plays
    bool m_noPlayers;         // names, players and clocks are left alone
    bool m_newFile;           // the game goes into a new file
};

// The clock readout of one colour (its text); performed, it sets both clocks and the overtime.
class SetTimeLeftCmd : public Command {
  public:
    SetTimeLeftCmd(GamesTab* tab, uint32_t flags, int colour, int blackSeconds, int whiteSeconds,
                   int moves, int periodMinutes)
        : Command(tab, flags), m_colour(colour), m_blackSeconds(blackSeconds),
          m_whiteSeconds(whiteSeconds), m_moves(moves), m_periodMinutes(periodMinutes) {}
    // False for a readout (every value 0): it sets no clock.
    bool Perform() override;
    void GetName(String8& name) override { name = "SetTimeLeftCmd"; }
    // " m:ss" of the colour's time left, with " / n = ks" in overtime; " (0:00)" below zero;
    // empty without a clock.
    void GetText(int kind, String8& text) override;
    // The text for t milliseconds left and n overtime moves left.
    static void ClockText(int32_t t, int32_t n, String8& text);
    int Colour() const { return m_colour; }

  private:
    int m_colour;  // 1 black, 2 white, 0 no text
    int m_blackSeconds;
    int m_whiteSeconds;
    int m_moves;
    int m_periodMinutes;
};

// Whether the game shown in tab has ended: by passes as its rules say, or by a resignation
// (whoever resigned, whatever the rules say of the last move); true without a game shown.
bool GameHasEnded(GamesTab* tab);

// Passes (or plays elsewhere, tenuki) for the colour to play. Enabled while the game has not
// ended (two passes or a resignation); a pass also where the rules allow it.
class PlayPassCmd : public Command {
  public:
    PlayPassCmd(GamesTab* tab, uint32_t flags, bool tenuki) : Command(tab, flags), m_tenuki(tenuki) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "PlayPassCmd"; }
    bool Tenuki() const { return m_tenuki; }

  private:
    bool m_tenuki;
};

// Shows a random unsolved game of the tab's list (the current one when all are solved).
class GoToRandomGameCmd : public Command {
  public:
    GoToRandomGameCmd(GamesTab* tab, uint32_t flags, bool toEnd, bool toRoot)
        : Command(tab, flags), m_toEnd(toEnd), m_toRoot(toRoot) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "GoToRandomGameCmd"; }
    bool ToEnd() const { return m_toEnd; }
    bool ToRoot() const { return m_toRoot; }

  private:
    bool m_toEnd;
    bool m_toRoot;
};

// Zeroes the guessing statistics and removes the guess marks from every game of the record.
// Enabled while a statistic is not 0 (every guess mark came with a count).
class ResetGuessCmd : public Command {
  public:
    ResetGuessCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ResetGuessCmd"; }
};

// Takes up play again in the shown game: with the clock stopped, the program's players named in
// PB and PW take their seats again; the game joins the games in progress, the tab goes to play
// mode and the clock starts. Enabled while the clock does not run.
class ResumePlayCmd : public Command {
  public:
    // tourney: the tab was a tourney tab when the command was made (kept, not used).
    ResumePlayCmd(GamesTab* tab, uint32_t flags, bool tourney)
        : Command(tab, flags), m_tourney(tourney) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ResumePlayCmd"; }
    bool Tourney() const { return m_tourney; }

  private:
    bool m_tourney;
};

// Stops whatever runs in the tab: ends the mouse mode's pending input and, while the game is
// busy (clock running or a game mode set), drops the pending lists and stops the clock; redraws
// the search readout when its pane is shown.
class StopSearchCmd : public Command {
  public:
    StopSearchCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    // Only while something runs that Stop ends: the clock (and with it an engine to move) or a
    // replay. A record naming an engine is not enough: after the game it has nothing to stop.
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "StopSearchCmd"; }
};
