// The partial board: choosing the part of the board that is shown from a node on (its VW list)
// by a selection drawn in mouse mode 17, and going back to the whole board.
#pragma once

#include "tabs/Command.h"

class PartialBoardCmd : public Command {
  public:
    PartialBoardCmd(GamesTab* tab, uint32_t flags, bool warn) : Command(tab, flags), m_warn(warn) {}
    // In mode 17 stores the drawn selection (two points at least) as VW; otherwise starts the
    // selection, or switches a partial view in force off. True.
    bool Perform() override;
    // A partial view applies to the current node, or the selection is being drawn.
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "PartialBoardCmd"; }
    bool Warn() const { return m_warn; }

  private:
    bool m_warn;  // a selection too small posts a message (else it leaves the selection mode)
};
