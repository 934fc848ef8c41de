// OptionsCmd: makes changed options take effect: saves them and applies them to the tab. Many
// commands perform it after changing an option, so every view hears of the change.
#pragma once

#include "tabs/Command.h"

class OptionsCmd : public Command {
  public:
    OptionsCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}

    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "OptionsCmd"; }
};
