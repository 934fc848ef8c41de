// The settings of the next new game (the new-game sheet and its menu items): sides,
// board size, handicap and komi, rules, event and place, each stored in the options and
// titled from them; SetOptionCmd stores one int option and lets every observer hear of it.
#pragma once

#include <memory>

#include "foundation/String8.h"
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

// Exchanges the sides of the next game: the two player names while the new game is chosen
// by names (NewGameChoice), else the colour the user takes (1 and 2 exchange, 0 becomes 3,
// 3 and above stay).
class NewGameSwapSidesCmd : public Command {
  public:
    NewGameSwapSidesCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "NewGameSwapSidesCmd"; }
};

// The board size of the next game; 0 stands for the option's own size (its title names it,
// Perform refuses it). A size outside 2..19 is refused, nothing changed.
class NewGameBoardSizeCmd : public Command {
  public:
    NewGameBoardSizeCmd(GamesTab* tab, uint32_t flags, int size) : Command(tab, flags), m_size(size) {}
    bool Perform() override;
    // "13 x 13".
    void GetText(int kind, String8& text) override;
    void GetName(String8& name) override { name = "NewGameBoardSizeCmd"; }

  private:
    int m_size;  // lines, or 0 for the option's value
};

// The rules of the next game; -1 stands for the options' rules (title only).
class NewGameRulesCmd : public Command {
  public:
    NewGameRulesCmd(GamesTab* tab, uint32_t flags, int rules) : Command(tab, flags), m_rules(rules) {}
    // Option RulesIndex stored and saved; false, nothing changed, for a negative kind.
    bool Perform() override;
    // The translated rules name.
    void GetText(int kind, String8& text) override;
    void GetName(String8& name) override { name = "NewGameRulesCmd"; }

  private:
    int m_rules;  // rules kind, or -1
};

// The event or place text of the next game (option Event or Place); an empty text titles
// itself with the option's text.
class NewGameTextCmd : public Command {
  public:
    bool Perform() override;
    void GetText(int kind, String8& text) override;

  protected:
    NewGameTextCmd(GamesTab* tab, uint32_t flags, int option, const String8& text)
        : Command(tab, flags), m_option(option), m_text(text) {}

  private:
    int m_option;    // option Event or Place
    String8 m_text;  // the text stored
};

class NewGameEventCmd : public NewGameTextCmd {
  public:
    NewGameEventCmd(GamesTab* tab, uint32_t flags, const String8& event);
    void GetName(String8& name) override { name = "NewGameEventCmd"; }
};

class NewGamePlaceCmd : public NewGameTextCmd {
  public:
    NewGamePlaceCmd(GamesTab* tab, uint32_t flags, const String8& place);
    void GetName(String8& name) override { name = "NewGamePlaceCmd"; }
};

// The command of a new-game setting id (34, 39, 40, 3387, 3390, 3405); null for any other id.
std::unique_ptr<Command> CreateNewGameSettingCommand(int id, GamesTab* tab);
