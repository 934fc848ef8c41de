// LevelLadder: the playing level of every human who plays against the program's engine, one
// coded value per board-size column, kept in the text option Players (208) so that it persists
// with the other options.
//
// The text is a TAB-separated list of entries; an entry is "name|v1|v2|...|v6", where column n
// holds the coded value of the board sizes of that column (LadderColumnOfBoardSize). A coded
// value v is level L and grade g with v = 10 L + g and g in -3..6: grades 3 to 6 mark a new,
// provisional level that moves in big steps, -3 to 2 count wins and losses at a settled level.
// A missing column, or one that reads as 0, holds the default of the size asked for.
//
// Damaged texts never fail: a field that is not a number reads as 0 (the default), extra fields
// are kept as they are, and any value at all splits into a level and a grade in -3..6 (floor
// division), so the next result stores a level in 1..32 again. Main thread only.
#pragma once

#include "foundation/OptionIds.h"
#include "foundation/String8.h"

// The column 1..6 of a board size: below 9 column 1, else (size - 7) / 2, at most 6.
int LadderColumnOfBoardSize(int size);
// Default coded value: 66 up to size 10, 86 for 11 and 12, 106 from 13 on.
int DefaultLevelValue(int size);
// Splits a coded value into level and grade (grade always in -3..6).
void SplitLevelValue(int value, int& level, int& grade);
// The level of a value followed by " - -" for grade -2, " -" for -1, " +" for 1 and " + +" for
// 2 to 6 (nothing for -3 and 0).
void GradeText(int value, String8& out);
// A decimal number (after blanks, with an optional '-') plus one for every '+' and minus one for
// every '-' right after it; a blank ends the marks. 0 without digits.
int ParseGradeSuffix(const String8& text);
// The text of a coded move word (colour << 10 | point): pass, tenuki, no move and resignation by
// their translated strings, any other point by its coordinate, after "B." or "W." with
// withColour.
void CodedMoveText(int move, String8& out, bool withColour, int size, int language);

class LevelLadder {
  public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 32;

    // An empty ladder (no entries); Load fills it from the option.
    LevelLadder() = default;
    explicit LevelLadder(const String8& text) : m_text(text) {}

    // Copies option Players.
    void Load();
    const String8& Text() const { return m_text; }

    // --- Entries ----------------------------------------------------------------------------

    // Number of TAB-separated entries; 0 for the empty text.
    int EntryCount() const { return m_text.FieldCount('\t'); }
    // Index of the first entry whose name equals the part of name before any '|' (ASCII letter
    // case ignored); -1 when none.
    int FindPlayer(const String8& name) const;
    // Appends name (the part before any '|', TABs made blanks) with three fields 66 and stores
    // the option; ignored for a blank name or one holding "Kirvano" in any case.
    void AddPlayer(const String8& name);
    // Adds the player named by option Player (slot 0), BlackPlayer (1) or WhitePlayer (2) when
    // the ladder does not know it; other slots nothing.
    void EnsurePlayer(int slot);
    // Removes the entry of name and stores the option; nothing when there is none.
    void RemovePlayer(const String8& name);
    // Field 0 of entry index (empty for an index outside the list).
    void PlayerName(int index, String8& out) const;
    // Sets field 0 of entry index (cut before '|', TABs made blanks) and stores the option.
    void SetPlayerName(int index, const String8& name);

    // --- Levels -----------------------------------------------------------------------------

    // The coded value of entry index at size; the size's default for a missing column, one
    // that reads as 0, or an index outside the list.
    int Value(int index, int size) const;
    // The level at size, with its grade.
    int Level(int index, int size, int& grade) const;
    // Writes 10 * level + grade (level clamped to 1..32) into the size's column, first
    // appending columns of the size's default value when the entry is shorter; stores the
    // option. Nothing for an index outside the list.
    void SetLevel(int index, int size, int level, int grade);
    // Moves the level after a game at size (won or lost) and stores it.
    void RecordResult(int index, int size, bool won);
    // The level and grade RecordResult would store (before clamping).
    void ProposedLevel(int index, int size, bool won, int& level, int& grade) const;
    // Whether a win would raise the level (grade 2 or more) and whether a loss would lower it
    // (grade -2 or less, or 3 or more).
    void WouldChange(int index, int size, bool& winRaises, bool& lossLowers) const;
    // The level as a decimal number, then "+" when only a win would change it, "-" when only a
    // loss would.
    void LevelText(int index, int size, String8& out) const;
    // Sizes below 10 are open; 11 is locked while the 9x9 value is below 87; 13 while the
    // 11x11 value is below 107 or the 9x9 value below 87; every other size from 10 up is locked.
    bool IsSizeLocked(int index, int size) const;
    // 13 when the 9x9 value is above 86 and the 11x11 value above 106; else 9 when the 9x9
    // value is below 87; else 11.
    int SuggestedBoardSize(int index) const;
    // Handicap, komi and whether the engine takes black for the level at size.
    void GameSettings(int index, int size, int& handicap, double& komi,
                      bool& enginePlaysBlack) const;

  private:
    // Writes the text into option Players and saves the options.
    void Store();

    String8 m_text;  // the ladder text: TAB-separated entries of '|'-separated fields
};
