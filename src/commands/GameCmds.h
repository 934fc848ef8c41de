// The game commands the answers to the core's questions perform: resigning, adjourning,
// deleting a game and going on to the next game.
#pragma once

#include <vector>

#include "tabs/Command.h"

class Node;

// The rows of the tab's list that its games list shows selected, in increasing order; the
// current game's row when none is (nothing when the current game is not listed either).
std::vector<int> SelectedGameRows(GamesTab* tab);

// Resigns the game for the user: the colour to play, or, while a player of the program thinks
// on the colour to play (the clock runs) and none holds the other colour, that other colour,
// the user's; the player thinking is let go. RE records the win of the other colour and a
// resignation move of the resigning colour ends the line; either change marks the document
// edited. With recordResult the ladder counts the game (once). Enabled while the resigning
// colour may pass, or always with alwaysEnabled.
class ResignCmd : public Command {
  public:
    ResignCmd(GamesTab* tab, uint32_t flags, bool recordResult, bool alwaysEnabled, bool toReplay)
        : Command(tab, flags), m_recordResult(recordResult), m_alwaysEnabled(alwaysEnabled),
          m_toReplay(toReplay) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "ResignCmd"; }

  private:
    bool m_recordResult;
    bool m_alwaysEnabled;
    bool m_toReplay;
};

// Stops the clock of the game and takes it off the games being played.
class AdjournCmd : public Command {
  public:
    AdjournCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "AdjournCmd"; }
};

// Deletes game row of the tab's list, or the games the list shows selected (the current game
// when none is), from their file; asks first (message 596) unless confirmed or the tab does not
// ask. False when there is no game to delete.
class DeleteGameCmd : public Command {
  public:
    DeleteGameCmd(GamesTab* tab, uint32_t flags, int row, bool selected, bool confirmed)
        : Command(tab, flags), m_row(row), m_selected(selected), m_confirmed(confirmed) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DeleteGameCmd"; }
    // The rows the command acts on, in increasing order.
    std::vector<int> CollectGames();
    int Row() const { return m_row; }
    bool Selected() const { return m_selected; }
    bool Confirmed() const { return m_confirmed; }

  private:
    int m_row;         // the row when not m_selected
    bool m_selected;   // the selected games instead of the row
    bool m_confirmed;  // the user has said yes already
};

// Marks the root of game row, or of the selected games (the current game when none is), with
// a problem mark (HO or CH); again on a marked game removes it; property 0 clears both. A game
// is marked modified only when its marks changed.
class MarkGameCmd : public Command {
  public:
    MarkGameCmd(GamesTab* tab, uint32_t flags, int row, int property, bool selected)
        : Command(tab, flags), m_row(row), m_property(property), m_selected(selected) {}
    // False when there is no game to mark.
    bool Perform() override;
    void GetName(String8& name) override { name = "MarkGameCmd"; }
    void MarkRoot(Node* root);
    int Row() const { return m_row; }
    int Property() const { return m_property; }
    bool Selected() const { return m_selected; }

  private:
    int m_row;
    int m_property;  // 98 HO, 96 CH, 0 none
    bool m_selected;
};

// Shows the next (or previous) game of the tab's list, wrapping around.
class GoToNextGameCmd : public Command {
  public:
    GoToNextGameCmd(GamesTab* tab, uint32_t flags, bool backwards, bool toEnd, bool toRoot)
        : Command(tab, flags), m_backwards(backwards), m_toEnd(toEnd), m_toRoot(toRoot) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "GoToNextGameCmd"; }
    bool Backwards() const { return m_backwards; }
    bool ToEnd() const { return m_toEnd; }
    bool ToRoot() const { return m_toRoot; }

  private:
    bool m_backwards;
    bool m_toEnd;
    bool m_toRoot;
};
