// Guessing the next move of a game (game mode 4): the verdict on a guess, the count of wrong
// guesses (shared with the mouse tracker), a guess made as a command, and the hint that
// narrows where the next move may be.
#pragma once

#include "tabs/Command.h"

// The verdict on a guessed coded move at tab's current node: 65 (right, or no next move), 249
// wrong, 250 near the next move, 251 a move played a little later.
int GuessFeedbackAt(GamesTab* tab, int move);
// Records the guess of move at point in the current node's point set of its verdict and, the
// first time there, counts it in the guessing options (GuessMinus never above 10).
void RecordGuess(GamesTab* tab, int point, int move);

// A guess at an empty point while guessing; false outside guessing or on a stone.
class GuessMoveCmd : public Command {
  public:
    GuessMoveCmd(GamesTab* tab, uint32_t flags, int point) : Command(tab, flags), m_point(point) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "GuessMoveCmd"; }

  private:
    int m_point;
};

// Narrows the points where the next move may be to at most half (rounded up), always keeping
// the move itself; narrowing costs two points of GuessMinus.
class GuessMoveHintCmd : public Command {
  public:
    GuessMoveHintCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    // The current node has a child whose move is a board point.
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "GuessMoveHintCmd"; }
};
