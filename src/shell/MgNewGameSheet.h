// The new-game sheet without its window: six pop-ups (white, black, board size, handicap with
// komi, rules, time), each filled from the options the core's new-game command reads and each
// stored back into them when the user confirms. The GTK sheet shows this model as drop-downs.
//
// A stored value that matches no item (a board size of 8, Japanese rules, an engine no longer
// set up) leaves its pop-up without a selection, and a pop-up without a selection stores nothing
// on OK, so such values survive the sheet; every other pop-up stores what it shows. No rules
// stored (-1) shows the simple rules. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "foundation/String8.h"

class MgNewGameSheet {
  public:
    // The command ids of the rows, in the order the sheet shows them.
    enum RowId : int {
        kWhite = 36,
        kBlack = 35,
        kBoardSize = 39,
        kHandicap = 40,
        kRules = 3405,
        kTime = 3395,
    };
    static constexpr std::array<int, 6> kRowOrder = {kWhite, kBlack, kBoardSize,
                                                     kHandicap, kRules, kTime};

    struct PopUp {
        int id = 0;                  // the row's command id
        std::vector<String8> items;  // the titles, in order
        int selected = -1;           // the chosen item; -1 for none
    };

    // Fills every row from the current options.
    MgNewGameSheet();

    // "19 x 19", and "  9 x 9" (two leading blanks) up to 9.
    static String8 StringForBoardSize(int n);
    // 0.5 for a handicap game, else the option EvenGameKomi.
    static double KomiForHandicap(int handicap);
    // The rules kind of item i of the rules row: 0, 4, 3, and 3 for anything else.
    static int RulesAtIndex(int i);
    // The label shown before row id: its text with ":" appended unless it ends in one.
    static String8 LabelText(int id);

    // The row of id; null for an id the sheet has no row of.
    PopUp* Row(int id);
    const PopUp* Row(int id) const;
    // Chooses item of row id; false (nothing changed) for an unknown row or item. A board size
    // chosen relabels the time presets for that size.
    bool Select(int id, int item);

    // OK: stores the rows in the order black, white, board size, handicap, rules, time (a row
    // without a selection stores nothing).
    void Save();

    // Fills popUp for id from the options (an unknown id adds nothing).
    static void AddItemsForCmd(int id, PopUp& popUp);
    // The five time presets of a board size as the items of popUp (its selection kept).
    static void FillTimeItems(int boardSize, PopUp& popUp);
    // Stores the selection of popUp into the options, whether it changed or not.
    static void SaveOptionsForCmd(int id, const PopUp& popUp);

  private:
    std::array<PopUp, 6> m_rows;  // in kRowOrder
};
