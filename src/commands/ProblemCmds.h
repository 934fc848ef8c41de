// Problem solving in a problems tab: the markup style that shows or hides the next moves,
// guessing and solving on and off, the next and previous problem (in list or random order, in a
// random orientation and colours), resetting the problem marks, going back to the start or to
// the last choice, and replaying the solution.
//
// The markup style word: bit 0 alternate markup, bit 1 next moves hidden, bit 2 upper-case
// labels. With a tab it is the word of the tab's record (SetContestFlags sets the tab's copy
// with it); without one it is made from the options AutoMarkup, MarkupAlternate and
// MarkupUppercase.
#pragma once

#include <memory>

#include "tabs/Command.h"

class Node;

// Shows or hides the next moves on the board: mode 0 toggles, 1 hides, 2 shows the standard
// markup (leaving guessing and solving), 3 shows the alternate markup with upper-case labels.
// The new style goes to the tab, the options and, with option SaveMarkup, the game's ST.
class ShowNextMoveCmd : public Command {
  public:
    ShowNextMoveCmd(GamesTab* tab, uint32_t flags, int mode) : Command(tab, flags), m_mode(mode) {}
    bool Perform() override;
    // Without a tab always; while solving only hiding.
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "ShowNextMoveCmd"; }
    // The menu text of the mode.
    void GetText(int kind, String8& text) override;
    int Mode() const { return m_mode; }

  private:
    int m_mode;
};

// Enters the guessing display state, or leaves it in game mode 4; the game mode itself is
// GameModeCmd's.
class GuessNextMoveCmd : public Command {
  public:
    GuessNextMoveCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "GuessNextMoveCmd"; }
};

// Turns solving on (on) or toggles it (on false). Entering hides the next moves; leaving shows
// them again as they were shown before solving began, and leaves them hidden when they were not.
class SolveProblemsCmd : public Command {
  public:
    SolveProblemsCmd(GamesTab* tab, uint32_t flags, bool on) : Command(tab, flags), m_on(on) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "SolveProblemsCmd"; }
    bool On() const { return m_on; }

  private:
    bool m_on;
};

// Shows the next problem. Tab type 1: the problem left by going back when there is one, else a
// listed problem not answered yet (with option RepeatProblems also a missed one), the next in
// list order after the current game or, with RandomOrder, any; RandomOrient and RandomColor
// turn its whole tree and exchange its colours so its answers stay right. Message 509 when no
// problem is left. Tab type 6 steps to the next game.
class NextProblemCmd : public Command {
  public:
    NextProblemCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "NextProblemCmd"; }
    // "solved / answered" over the listed problems, as "3 / 5"; empty outside problems tabs.
    void GetText(int kind, String8& text) override;
};

// Shows the problem visited before (its marks stay), else the game before in the list.
class PrevProblemCmd : public Command {
  public:
    PrevProblemCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "PrevProblemCmd"; }
};

// Back to the current problem's start, then removes the problem marks of the listed games (all
// games with allGames). Enabled while one of those games has a mark.
class ResetProblemsCmd : public Command {
  public:
    ResetProblemsCmd(GamesTab* tab, uint32_t flags, bool allGames)
        : Command(tab, flags), m_allGames(allGames) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ResetProblemsCmd"; }
    bool AllGames() const { return m_allGames; }

  private:
    bool m_allGames;
};

// Removes the problem marks of one game (back to its start when it is shown).
class ResetOneProblemCmd : public Command {
  public:
    ResetOneProblemCmd(GamesTab* tab, uint32_t flags, Node* root)
        : Command(tab, flags), m_root(root) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "ResetOneProblemCmd"; }

  private:
    Node* m_root;  // not owned
};

// While solving: back to the position the problem starts from.
class StartOfProblemCmd : public Command {
  public:
    StartOfProblemCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "StartOfProblemCmd"; }
};

// While solving: back to the last node above the current one where the user was to play.
class BackToChoiceCmd : public Command {
  public:
    BackToChoiceCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "BackToChoiceCmd"; }
};

// While solving: counts the problem as missed (a solved one stays solved) and replays its
// solution from the start at the speed of option SolutionSpeed.
class ReplaySolutionCmd : public Command {
  public:
    ReplaySolutionCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ReplaySolutionCmd"; }
    // What the problem status of the current node means for the user; empty outside problems
    // tabs or off the problem's lines.
    void GetText(int kind, String8& text) override;
};

// The problem-solving command of id; null for any other id.
std::unique_ptr<Command> CreateProblemCommand(int id, GamesTab* tab);
