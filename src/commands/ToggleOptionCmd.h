// Option toggles: menu items that switch one yes/no option of the registry on or off (or set it
// to a fixed value), then make the change take effect through OptionsCmd. Every option has its
// own class (OptionOnOffCmd<N>) so that each menu command has its own name; they share one
// implementation. FindAllGamesCmd toggles the find scope and is enabled only for a list of games.
#pragma once

#include "foundation/OptionIds.h"
#include "tabs/Command.h"

class ToggleOptionCmd : public Command {
  public:
    // fixed: set value instead of toggling.
    ToggleOptionCmd(GamesTab* tab, uint32_t flags, int option, bool fixed, bool value)
        : Command(tab, flags), m_option(option), m_fixed(fixed), m_value(value) {}

    // Toggles (0 becomes 1, anything else 0) or sets the option, then performs OptionsCmd.
    bool Perform() override;
    // With a fixed value: whether the option's state equals it; else whether the option is on.
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    // "ToggleOptionCmd_" and the option index.
    void GetName(String8& name) override;

    int Option() const { return m_option; }
    bool Fixed() const { return m_fixed; }
    bool Value() const { return m_value; }

  private:
    int m_option;
    bool m_fixed;
    bool m_value;
};

template <int N>
class OptionOnOffCmd : public ToggleOptionCmd {
  public:
    OptionOnOffCmd(GamesTab* tab, uint32_t flags, bool fixed = false, bool value = false)
        : ToggleOptionCmd(tab, flags, N, fixed, value) {}
};

// The find scope: search every game of the list or only the current one.
class FindAllGamesCmd : public OptionOnOffCmd<kOptFindAllGames> {
  public:
    FindAllGamesCmd(GamesTab* tab, uint32_t flags) : OptionOnOffCmd<kOptFindAllGames>(tab, flags) {}

    // Only a list of more than one game has a scope to choose.
    bool IsEnabled() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "FindAllGamesCmd"; }
};
