// PlayerArray: one row per player named in the PB and PW game information of a game group's
// games, with running statistics (games, wins, losses, resignations, years, score margins).
// Rows are updated game by game as games enter, leave or change, sorted by a list of column
// keys, and read as column values and texts through the player-list column numbers.
//
// Storage: names (string-store indices) and stats are parallel arrays of places in row order.
// A removed row leaves a hole (name 0) instead of moving every row below it, and a tree of hole
// counts turns a place into its row and back in O(log n); the holes are squeezed out once they
// outnumber the rows, and before anything that moves rows (a sort, the filter, an insertion).
// placeOfName maps a string index to its place, so a lookup is one array read. The first
// shownRows rows pass the player filter (all rows without one).
//
// Year ranges: removing a game whose year was a player's first or last year (of a wider range)
// leaves that range unknown; the row then reads 0 for both until the owner repairs it (the
// names waiting for a repair are listed, see YearRepairNames). Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/String8.h"

class Node;
class PlayerArray;
class PlayerArrayObserver;
class StringStore;

// The statistics of one row; all 0 for a new row.
struct PlayerStats {
    double marginSum = 0;      // signed margins of decided games (won +, lost -)
    double marginSquares = 0;  // squares of those margins
    int games = 0;             // games of the player
    int wins = 0;              // games won
    int losses = 0;            // games lost
    int decided = 0;           // games won or lost
    int resignWins = 0;        // games won by resignation
    int resignLosses = 0;      // games lost by resignation
    int yearSum = 0;           // sum of the years of the games that have one
    int yearGames = 0;         // games that have a year
    int firstYear = 0;         // smallest year; 0 when unknown
    int lastYear = 0;          // largest year; 0 when unknown

    friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};

// Decides which rows are shown.
class PlayerFilter {
  public:
    virtual ~PlayerFilter() = default;
    virtual bool Accepts(const PlayerArray& players, int row) const = 0;
};

class PlayerArray {
  public:
    // Columns of the player list (property numbers of the list columns).
    enum Column {
        kColName = 182, kColGames, kColWins, kColLosses, kColWinPercent, kColResignWinPercent,
        kColResignLossPercent, kColMeanYear, kColFirstYear, kColLastYear, kColMeanMargin,
        kColMarginSpread,
        kColNameEnglish = 204, kColNameJapanese, kColNameKorean, kColNameChinese,
        kColNameTaiwanese
    };
    // AddGames reserves rows up front for lists of at least this many games into an empty
    // array.
    static constexpr int kReserveFrom = 5000;

    // An empty array over the string store (the global game-information strings); one sort key,
    // games descending.
    explicit PlayerArray(StringStore* strings);
    // Detaches every observer.
    ~PlayerArray();
    PlayerArray(const PlayerArray&) = delete;
    PlayerArray& operator=(const PlayerArray&) = delete;

    // --- Queries ------------------------------------------------------------------------------

    int Count() const { return int(m_names.size()) - m_holes; }
    int ShownCount() const { return m_shownRows; }
    // The string-store index of row's player; row below Count().
    int NameAt(int row) const { return m_names[size_t(PlaceOf(row))]; }
    const PlayerStats& StatsAt(int row) const { return m_stats[size_t(PlaceOf(row))]; }
    // The row of string index; -1 when absent.
    int FindRow(int stringIndex) const;
    // The row of a player name (its key, the text up to the first TAB); -1 when absent.
    int FindPlayer(const String8& name) const;
    StringStore* Strings() const { return m_strings; }
    int Capacity() const { return int(m_names.capacity()); }
    bool NeedsSort() const { return m_needsSort; }
    // Some row's year range became unknown by a removal (see YearRepairNames).
    bool NeedsRebuild() const { return m_needsRebuild; }
    // The string indices of the rows whose year range waits for a repair, each once.
    const std::vector<int>& YearRepairNames() const { return m_repairNames; }
    const std::vector<int>& SortKeys() const { return m_sortKeys; }

    // --- Changing the statistics --------------------------------------------------------------

    // Adds (remove false) or removes one game's results for its black and then its white
    // player; with notify the observers hear of each row touched, appended or removed.
    void AddGameResults(Node* root, bool remove, bool notify);
    // Adds the results of many games (notices per row unless batch); marks the rows for sorting.
    void AddGames(const std::vector<Node*>& roots, bool batch);
    // No rows; nobody is told.
    void Reset();
    // Removes the row of the player name (interned first) with notices; false when absent.
    bool RemovePlayer(const String8& name);
    // Stores the repaired year range of the player of string index (rows waiting for a repair
    // only); the row's observers hear RowChanged when notify. Call FinishYearRepair after the
    // last one.
    void SetYearRange(int stringIndex, int firstYear, int lastYear, bool notify);
    // Clears the repair list and the rebuild mark.
    void FinishYearRepair();

    // --- Filter and order ---------------------------------------------------------------------

    // Installs the filter (not owned; null for none); it takes effect at ApplyFilter.
    void SetFilter(PlayerFilter* filter) { m_filter = filter; }
    PlayerFilter* Filter() const { return m_filter; }
    // Moves the rows the filter accepts to the front (see the .cpp for the notices).
    void ApplyFilter();
    // Stores the sort keys (a positive column sorts ascending, a negative one descending) and
    // marks the rows for sorting.
    void SetSortKeys(const std::vector<int>& keys);
    // Sorts the shown rows by the keys when marked for sorting (Shell sort, not stable).
    void Sort();
    // Marks the rows for sorting.
    void SetNeedsSort() { m_needsSort = true; }
    // The gaps a sort of n rows uses, largest first, ending with 1.
    static std::vector<int> SortGaps(int n);

    // --- Columns (PlayerArrayColumns.cpp) -----------------------------------------------------

    // The number a numeric column shows (183..191 whole numbers, 192 and 193 with decimals);
    // 0 for the name columns and rows outside the array.
    double ColumnValue(int row, int column) const;
    // The text of a column for row; empty outside the rows.
    void ColumnText(int row, int column, String8& out) const;
    // The name of row in the names language (column 182's sort text).
    void NameText(int row, String8& out) const;
    // The name as lists show it: the names-language text with the Japanese (or, for Japanese
    // and Korean, the English) name in parentheses when it differs.
    void DisplayName(int row, String8& out) const;
    // The order of rows a and b by one signed key: -1, 0 or 1 (negated for a negative key).
    int CompareByKey(int a, int b, int key) const;
    // The order of rows a and b by each sort key in turn; 0 when all tie.
    int CompareRows(int a, int b) const;

    // --- Notices ------------------------------------------------------------------------------

    void SendCountChanged();
    void SendRowsChanged(int first, int last);
    void SendRowChanged(int row);

    std::vector<PlayerArrayObserver*> observers;  // the attached observers, each once

  private:
    // The order of a held row (name, stats) against the row in place by one key.
    int CompareEntries(int nameA, const PlayerStats& a, int nameB, const PlayerStats& b,
                       int key) const;
    int CompareEntriesByKeys(int nameA, const PlayerStats& a, int nameB,
                             const PlayerStats& b) const;
    // Appends a zeroed row for string index; answers its row (see the .cpp for the notices).
    int AppendRow(int stringIndex, bool notify);
    // Removes row; the rows below move up one place in order.
    void RemoveRow(int row, bool notify);
    // One colour of AddGameResults.
    void AddPlayerResult(int stringIndex, int sign, double margin, bool byResign, int year,
                         bool remove, bool notify);
    // Enters place in placeOfName, growing it when the string index does not fit.
    void EnterLookup(int stringIndex, int place);
    // Re-enters every place from first on.
    void EnterLookupFrom(int first);
    // The place of a string index; -1 when absent.
    int FindPlace(int stringIndex) const;
    // The place of row, and the row of a place that holds a row.
    int PlaceOf(int row) const;
    int RowOfPlace(int place) const;
    // Holes before place.
    int HolesBefore(int place) const;
    // Squeezes the holes out: places become rows again.
    void Compact();
    void MarkForYearRepair(int stringIndex);
    void SendChangesPending(bool pending);
    void SendRowRemoved(int row);
    void SendRowInserted(int row);

    StringStore* m_strings;            // the global game-information strings; not owned
    std::vector<int> m_names;          // per row: the player's string index
    std::vector<PlayerStats> m_stats;  // per row, beside m_names
    std::vector<int> m_placeOfName;    // per string index: its place or -1
    std::vector<int> m_holeTree;       // with holes: a Fenwick tree of hole counts per place
    int m_holes = 0;                   // removed rows still in the arrays (name 0)
    std::vector<uint8_t> m_repairMarked;  // per string index: listed in m_repairNames
    std::vector<int> m_sortKeys{-kColGames};  // signed columns, first key first
    std::vector<int> m_repairNames;    // string indices whose year range is unknown, each once
    int m_shownRows = 0;               // leading rows that pass the filter
    bool m_needsRebuild = false;       // some year range waits for a repair
    bool m_needsSort = true;           // rows were added or removed since the last sort
    PlayerFilter* m_filter = nullptr;  // decides the shown rows; none by default; not owned
};
