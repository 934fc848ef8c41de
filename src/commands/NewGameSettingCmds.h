// Small setting commands of the new-game sheet and the readouts beside a game's board:
// SetOptionCmd stores one int option and lets every observer hear of it, NewGameHandicapCmd
// stores the handicap and komi a new game starts with and titles the sheet's handicap items,
// PrisonersCmd reads a colour's prisoner count for the to-play indicator.
#pragma once

#include "tabs/Command.h"

// Sets an int option, then performs OptionsCmd (flags 8) through the user interface.
class SetOptionCmd : public Command {
  public:
    SetOptionCmd(GamesTab* tab, uint32_t flags, int option, int value)
        : Command(tab, flags), m_option(option), m_value(value) {}

    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    // "SetOptionCmd_" and the option index.
    void GetName(String8& name) override;

  private:
    int m_option;  // the option index
    int m_value;   // the value stored
};

// The handicap and komi of the next new game. A negative handicap stands for the options'
// own values (its text then names them; Perform refuses it).
class NewGameHandicapCmd : public Command {
  public:
    NewGameHandicapCmd(GamesTab* tab, uint32_t flags, int handicap, double komi)
        : Command(tab, flags), m_handicap(handicap), m_komi(komi) {}

    // Handicap and Komi (two decimals) stored and saved; false, nothing changed, for a
    // negative handicap.
    bool Perform() override;
    // "Even Game (6½)", "Komi ½", "1 Stone", "5 Stones" ...
    void GetText(int kind, String8& text) override;
    void GetName(String8& name) override { name = "NewGameHandicapCmd"; }

  private:
    int m_handicap;  // stones, or -1 for the options' values
    double m_komi;   // points given to white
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
