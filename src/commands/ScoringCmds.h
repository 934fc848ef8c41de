// Ending the count of a finished game: storing its counted score and result, or undoing the
// count (its dead-stone and territory marks). The take-back during play is PlayingUndoCmd
// (TreeEditCmds.h).
#pragma once

#include <memory>

#include "tabs/Command.h"

// Stores the counted score as V and the result as RE (an RE already there is replaced only at
// the end of a game the record counts no moves of), takes the game off the games in progress
// and sets the colour to play again. A stored score or result marks the document edited.
class ScoringDoneCmd : public Command {
  public:
    ScoringDoneCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    // False only without a current node; a position with nothing counted stores nothing.
    bool Perform() override;
    // Always: the count may be of any position, moves played or stones set up.
    bool IsEnabled() override { return true; }
    void GetName(String8& name) override { name = "ScoringDoneCmd"; }
};

// Removes the marks of the count (DeleteAllMarksCmd with territory); enabled while scoring.
class ScoringUndoCmd : public Command {
  public:
    ScoringUndoCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ScoringUndoCmd"; }
};

// The command of a scoring id (4627 done, 4628 undo); null for any other id.
std::unique_ptr<Command> CreateScoringCommand(int id, GamesTab* tab);
