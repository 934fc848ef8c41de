// GameInfoRecord: the game information of one or several games as the game-information editor
// shows it: filled from each game with Collect, edited, then written into each game with Apply.
//
// A text field holding "---" (kDiffers) stands for games that differ in it and is never
// written. Apply writes only what the editor changed: a field still equal to what Collect left
// in it is not written again, so an untouched field neither rewrites a game's text (localised
// texts are shown in the user-interface language) nor rounds its time limit to whole minutes.
// A record filled without Collect compares against an empty record, so its empty texts delete
// nothing. HA, TM, OT, CO and KM belong to one game and are written only when the record holds
// exactly one; a komi text that is not a number, and numbers the game cannot hold (handicap
// outside 0..127, a time limit beyond the int range of milliseconds), leave that property as
// it was.
#pragma once

#include <array>

#include "foundation/String8.h"

class Node;

class GameInfoRecord {
  public:
    // The text fields, in the order the editor lists them.
    enum Field : int {
        kBlack,        // PB
        kWhite,        // PW
        kDate,         // DT
        kKomi,         // KM as shown ("6.5"), one game only
        kResult,       // RE
        kGameName,     // GN
        kPlace,        // PC
        kEvent,        // EV
        kRound,        // RO
        kOvertime,     // OT, one game only
        kMainTime,     // the text of TM, one game only
        kBlackRank,    // BR
        kWhiteRank,    // WR
        kBlackTeam,    // BT
        kWhiteTeam,    // WT
        kRules,        // RU
        kFilePath,     // the file of the game, shown only
        kCharset,      // CA
        kTags,         // T
        kSource,       // SO
        kCopyright,    // CP
        kAnalysis,     // AN
        kUser,         // US
        kGameComment,  // GC
        kApplication,  // AP, shown only
        kFormat,       // "FF[4]", shown only, one game only
        kMainLine,     // the length of the main line, shown only, one game only
        kGameCount,    // the number of games collected, shown only
        kGenre,        // GE
        kDifficulty,   // DI
        kNumFields
    };
    static constexpr const char* kDiffers = "---";

    // Empties every text and zeroes every number, the collected state included.
    void Clear();
    // Adds the game of node: its game information is that of the nearest node at or above it
    // holding any. A text differing from the field fills an empty field and turns a filled one
    // into "---"; the one-game fields are taken from the first game and cleared on the second.
    void Collect(Node* node);
    // Writes the record into the game of root inside one change bracket (see the banner).
    void Apply(Node* root) const;
    // kGameCount := the number of games collected with its noun.
    void UpdateCountText();

    String8& Text(Field f) { return m_texts[size_t(f)]; }
    const String8& Text(Field f) const { return m_texts[size_t(f)]; }

    int hours = 0;                // main time, hours part
    int minutes = 0;              // main time, minutes part
    bool mainTimeIsText = false;  // TM is the text of kMainTime, not hours and minutes
    int handicap = 0;             // HA
    int boardSize = 0;            // SZ, shown only; 0 for several games
    int games = 0;                // games collected
    int coolness = 0;             // CO; 0 is not written

  private:
    // Writes field f as property id unless it differs across games or was not changed.
    void ApplyText(Node* root, Field f, int id) const;
    // Whether field f still holds what Collect left in it.
    bool Unchanged(Field f) const { return m_texts[size_t(f)] == m_collected[size_t(f)]; }
    // Writes HA, and new handicap stones where the old ones were handicap stones or the
    // rules are Japanese.
    void ApplyHandicap(Node* root) const;
    // Writes OT and TM.
    void ApplyTime(Node* root) const;
    // Writes KM from the komi text.
    void ApplyKomi(Node* root) const;
    // Merges text into field f (see Collect).
    void Merge(Field f, const String8& text);

    std::array<String8, kNumFields> m_texts;      // the fields as edited
    std::array<String8, kNumFields> m_collected;  // the fields as Collect left them
    int m_collectedHours = 0;                     // the numbers as Collect left them
    int m_collectedMinutes = 0;
    bool m_collectedTimeIsText = false;
    int m_collectedHandicap = 0;
    int m_collectedCoolness = 0;
};
