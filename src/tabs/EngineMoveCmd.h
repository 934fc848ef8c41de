// EngineMoveCmd: plays the move an engine answered for its colour in a game of the tab. The
// engine's colour has a player, so the user's rules for moving (IsMoveAllowed) do not apply; the
// board's legality does: an occupied point, a ko or a suicide is refused (false, nothing added).
#pragma once

#include "tabs/Command.h"

class EngineMoveCmd : public Command {
  public:
    // point is a board point or PassPoint; colour the engine's colour, which must be to play.
    EngineMoveCmd(GamesTab* tab, int point, int colour)
        : Command(tab, 0), m_point(point), m_colour(colour) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "EngineMoveCmd"; }

  private:
    int m_point;   // board point or PassPoint
    int m_colour;  // 1 black, 2 white
};
