// Commands that edit many games of a tab away from the game shown: writing the game information
// of the editor into the selected games, and marking one position per listed game for a
// collection of problems. Both leave the shown game while they work and come back to the node
// shown before, also when a failure passes through them. The game-information and collection
// dialogs build them; no command id does.
#pragma once

#include "commands/GameInfoRecord.h"
#include "tabs/Command.h"

// Writes its record into each game the list shows selected, or the current game when none is,
// and marks each game's file modified. Needs a current node.
class GameInfoCmd : public Command {
  public:
    GameInfoCmd(GamesTab* tab, uint32_t flags, const GameInfoRecord& record)
        : Command(tab, flags), m_record(record) {}
    bool Perform() override;
    bool IsEnabled() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "GameInfoCmd"; }

  private:
    GameInfoRecord m_record;
};

// For each listed game, chooses a main-line move number k from lowest to the smaller of highest
// and the main line's length less 10 (one further when move k took a ko), and stores the point
// of the next move as the RG region of the node at k; a game too short for lowest gets it on
// the root. The name and caption are the collection's and are not written into the games.
class CreateCollectionCmd : public Command {
  public:
    CreateCollectionCmd(GamesTab* tab, uint32_t flags, const String8& name, const String8& caption,
                        int lowest, int highest)
        : Command(tab, flags),
          m_name(name),
          m_caption(caption),
          m_lowest(lowest),
          m_highest(highest) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "CreateCollectionCmd"; }

  private:
    String8 m_name;     // the collection's name
    String8 m_caption;  // the caption of its positions
    int m_lowest;       // the lowest move number chosen
    int m_highest;      // the highest move number chosen
};
