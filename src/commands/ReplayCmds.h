// The automatic replay of a games tab and its speed, the markup style of the shown game and
// whether player names are shown. The replay itself (its timer and steps) belongs to the tab;
// these commands start, stop and pace it, and keep a running replay alive while they run.
#pragma once

#include <memory>

#include "tabs/Command.h"

// Starts the tab's replay, or stops it when it runs.
class AutoReplayCmd : public Command {
  public:
    AutoReplayCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    // A replay step leads somewhere (the next move, or the next node in tree order while the
    // replay follows the find), or else games may be crossed (option FindAllGames).
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "AutoReplayCmd"; }
};

// The replay speed: 0 slow, 1 normal, 2 fast start the replay at that speed, its delay back at
// its default; 3 (faster) and -1 (slower) change the delay of the tab's current speed.
class AutoSpeedCmd : public Command {
  public:
    static constexpr int kFaster = 3;
    static constexpr int kSlower = -1;
    static constexpr int kShortestDelay = 100;    // milliseconds
    static constexpr int kLongestDelay = 60000;

    AutoSpeedCmd(GamesTab* tab, uint32_t flags, int speed) : Command(tab, flags), m_speed(speed) {}
    bool Perform() override;
    // As an AutoReplayCmd of the same tab would be.
    bool IsEnabled() override;
    // The tab's speed is this one (never for faster and slower).
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "AutoSpeedCmd"; }

    // The delay one step faster (kFaster) or slower (kSlower) than delay milliseconds: coarse
    // steps for long delays, a fifth of the delay for short ones, within 100..60000.
    static int SteppedDelay(int delay, int direction);

  private:
    int m_speed;  // 0, 1, 2, kFaster or kSlower
};

// Stores the markup style options and gives the contest their style word; with SaveMarkup the
// shown game keeps the word as its ST, without it loses its ST.
class MarkupStyleCmd : public Command {
  public:
    struct Style {
        bool automatic = true;   // next moves are marked automatically
        bool alternate = false;  // variations shown as alternatives of the current move
        bool upperCase = false;  // upper-case labels
        bool read = false;       // a game's own ST is read
        bool save = false;       // the style is saved as ST
    };
    MarkupStyleCmd(GamesTab* tab, uint32_t flags, const Style& style)
        : Command(tab, flags), m_style(style) {}
    // The result of the OptionsCmd that broadcasts the options.
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "MarkupStyleCmd"; }
    // alternate 1 + 2 without automatic markup + 4 for upper case.
    static int StyleWord(const Style& style);

  private:
    Style m_style;
};

// Shows or hides the players' names beside the board.
class ShowPlayerNamesCmd : public Command {
  public:
    ShowPlayerNamesCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "ShowPlayerNamesCmd"; }
};

// The command of a replay id (4162 replay, 4163..4167 speeds, 4975 player names); null for
// any other id.
std::unique_ptr<Command> CreateReplayCommand(int id, GamesTab* tab);
