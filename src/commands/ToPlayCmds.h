// Choosing the colour to play: a fixed colour (checked while it is to play) or the opponent.
#pragma once

#include "tabs/Command.h"

class SetToPlayCmd : public Command {
  public:
    SetToPlayCmd(GamesTab* tab, uint32_t flags, int colour) : Command(tab, flags), m_colour(colour) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "SetToPlayCmd"; }
    int Colour() const { return m_colour; }

  private:
    int m_colour;  // 1 black, 2 white
};

class OpponentToPlayCmd : public Command {
  public:
    OpponentToPlayCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "OpponentToPlayCmd"; }
};
