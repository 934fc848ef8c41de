// GameDb: a game-library database, one collection of 19x19 games in two files.
//
// The index file (".index.kvd") holds the line "Data007 " with a copyright text, a "<strings>"
// section with one table of distinct texts per game-information property, and then one 24-byte
// record per game (GameDbInfoRecord) naming the game's values by their table positions and the
// offset FO of its record in the moves file. The moves file (the path with every ".index."
// replaced by ".moves.") holds the setup and main line of each game (GameDbMoveRecord); byte 0
// comes before the first record, as FO 0 means "no moves". Opening reads the index only; a
// game's moves are read when it is first shown (Node::LoadMoves and the file store's hook,
// which calls ReadGameMoves).
//
// Reading keeps every game that can be read and reports each kind of damage once, naming the
// file, the fault and the first game it touches (Problems). Writing never stores a game damaged:
// a game the files cannot hold as it is refuses the whole write, naming the game and property,
// and both files are left as they were.
//
// A GameDb lives for one load or one save. Its tables refer to the global string store, which
// outlives every root made from them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/String8.h"
#include "game/GameDbStrings.h"
#include "tree/PropertyIds.h"

class FileStream;
class Node;

// One fault met while reading or a reason for refusing a write.
struct GameDbProblem {
    int stringId = 0;     // the message (foundation/StringIds.h)
    int game = 0;         // 1-based game it concerns first; 0 for the file as a whole
    PropID property = 0;  // the property it concerns; 0 for none
    int count = 1;        // games or places with the same fault
    String8 detail;       // the place or value, when useful; may be empty
};

// Adds the counts of every stored property to the groups it belongs to. counts holds two
// consecutive arrays of 260 ints by property number (a first and a second count). A group (flag
// group, not subGroup) whose other flags m are not 0 receives the counts of every property that
// is no group and has all the flags of m.
void SumGroupPropertyCounts(int* counts);

class GameDb {
  public:
    static constexpr PropID kFirstTable = prop::tags;  // 99: tables cover 99..152
    static constexpr int kNumTables = 54;
    static constexpr int kLargestOffset = (1 << 27) - 1;  // the largest FO a root holds
    static constexpr int kMaxOffsetDelta = 2047;          // FO distances of consecutive games

    // The 14 properties with values in a database, in the order of building and writing.
    static constexpr PropID kProperties[14] = {
        prop::gameName, prop::playerBlack, prop::rankBlack, prop::playerWhite, prop::rankWhite,
        prop::event,    prop::round,       prop::date,      prop::place,       prop::komi,
        prop::result,   prop::rules,       prop::tags,      prop::gameComment};

    GameDb();
    ~GameDb();
    GameDb(const GameDb&) = delete;
    GameDb& operator=(const GameDb&) = delete;

    // Empties every table and the problems; the tables point at the global store.
    void Reset();
    // The table of property id (a white member maps to its black partner); null outside 99..152.
    GameDbStrings* Table(PropID id);
    const GameDbStrings* Table(PropID id) const;
    // The number whose table holds id's values: PW -> PB, WR -> BR; 0 when no table holds it.
    static PropID TableProperty(PropID id);
    // The moves file of an index file "NAME.index.kvd": "NAME.moves.kvd" beside it; the path
    // itself when it does not end so.
    static String8 MovesPath(const String8& indexPath);

    // --- Values (GameDbValues.cpp) -----------------------------------------------------------

    // out = the text root contributes to id's table: GN with its date as "%YMD", "%YM" or
    // "%Y"; DT whole when it begins with a full date, else the sort date; KM as komi|handicap,
    // with |OH when present; every other text up to its first TAB. No entry holds a line break
    // (CR and LF become spaces; in GC every run of spaces becomes one) or, for GN and GC, a TAB.
    static void ValueText(const Node* root, PropID id, String8& out);
    // The position of root's value in id's table; 0 for a blank value (and, GN excepted, one of
    // only spaces, TABs, VT and FF); -1 when the value is not in the table or its position is
    // not below 2 to the width.
    int FieldPosition(const Node* root, PropID id, int width) const;
    // The same with 0 for -1.
    int FieldIndex(const Node* root, PropID id, int width) const;
    // The text of entry position of id's table; empty outside it.
    const String8& EntryText(int position, PropID id) const;
    // GN as read back: the first "%YMD", else "%YM", else "%Y" of name replaced by the first
    // 10, 7 or 4 characters of date when date begins with a full date.
    static void RestoreGameName(String8& name, const String8& date);
    // The komi text of a KM entry: sixteenths as a decimal with two places, four when two do
    // not give the value back, trailing zeros removed.
    static void KomiText(int sixteenths, String8& out);
    // The komi in sixteenths of a KM entry's komi text, truncated toward zero; 0 for a text
    // without a number or beyond any komi.
    static int KomiFromText(const String8& text);

    // --- String section (GameDbStringSection.cpp) --------------------------------------------

    // Fills and sorts the 14 property tables from games (roots), in game order.
    void BuildStrings(const std::vector<Node*>& games);
    // The header line, "<strings>", a block per table with entries, "</strings>".
    void WriteStrings(FileStream& stream) const;
    // One block for id's table; nothing for a table without entries.
    void WriteStringTable(const GameDbStrings& table, FileStream& stream, PropID id) const;
    // Reads the string section from the stream's position; false when it has no end.
    bool ReadStrings(FileStream& stream);

    // --- Index (GameDbIndex.cpp) -------------------------------------------------------------

    // One record per game, from the game's own FO (a loaded game's FO is negative). False,
    // nothing written, when a game is refused (see Problems).
    bool WriteRecords(FileStream& stream, const std::vector<Node*>& games);
    // BuildStrings must have run. WriteStrings, then WriteRecords; the records are checked first.
    bool WriteIndex(FileStream& stream, const std::vector<Node*>& games);
    // Reads the whole index from the stream into new roots appended to roots (emptied first;
    // the caller owns them). False when the string section has no end, the stream failed or
    // the records are more than inputlimits::kMaxDatabaseGames (then no game is read); every
    // record read is kept otherwise.
    bool ReadIndex(FileStream& stream, std::vector<Node*>& roots);
    // The same over the file's bytes (header line included or not).
    bool ReadIndexBytes(const char* data, size_t size, std::vector<Node*>& roots);
    // Records only, from offset of data to its end; false, nothing read, when they are more
    // than inputlimits::kMaxDatabaseGames.
    bool ReadRecords(const char* data, size_t size, size_t offset, std::vector<Node*>& roots);
    // Reports a moves file that is missing (movesBytes < 0) while games have moves, and games
    // whose moves offset lies at or past the end of the moves file of movesBytes bytes.
    void CheckMoveOffsets(int64_t movesBytes, const std::vector<Node*>& roots);
    // Every problem's text, one a line; empty when there is none.
    String8 ProblemsText() const;

    // --- Moves (GameDbMoves.cpp) -------------------------------------------------------------

    // Reads the moves record at offset of the stream into root: root on success, null on
    // failure (root unchanged; problem, when given, says why). collectionMark marks the moves
    // read, and on success the root, as a collection game. preview only reads and checks.
    static Node* ReadGameMoves(FileStream& stream, int offset, Node* root, bool collectionMark,
                               bool preview, GameDbProblem* problem = nullptr);
    // The same from the moves file's size bytes at data (a file store that holds the file).
    static Node* ReadGameMoves(const uint8_t* data, size_t size, int offset, Node* root,
                               bool collectionMark, bool preview, GameDbProblem* problem = nullptr);

    // --- Whole database (GameDbWrite.cpp) ----------------------------------------------------

    // Writes games (roots) as a database at indexPath and its moves file. A game whose moves are
    // still in a library file is loaded first. Refused (false, both files as they were) when a
    // game cannot be stored as it is or a file cannot be written. The roots are not changed
    // beyond loading their moves.
    bool WriteDatabase(const String8& indexPath, const std::vector<Node*>& games);

    // --- Problems ----------------------------------------------------------------------------

    const std::vector<GameDbProblem>& Problems() const { return m_problems; }
    // The file named in problem texts.
    void SetFileName(const String8& name) { m_fileName = name; }
    // "file: game n, XX: message (detail)" in the user-interface language.
    String8 ProblemText(const GameDbProblem& problem) const;
    // Records a problem; a second one of the same message and property only counts.
    void Report(int stringId, int game, PropID property, const String8& detail = String8());

  private:
    // Checks every game and encodes its record into records (24 bytes each), given each game's
    // FO; false, with the reason reported, at the first game refused.
    bool EncodeRecords(const std::vector<Node*>& games, const std::vector<int>& offsets,
                       std::string& records);
    // The entry lines of a block with their count read; damage is reported.
    struct LineReader;
    // The string section from lines; false when it has no end.
    bool ReadStringSection(LineReader& lines);
    // One block of id's table, after its tag line.
    void ReadBlock(LineReader& lines, PropID id);

    // The store index of each value BuildStrings added, so that the records need not work the
    // values out again: games's position in the list times 14 plus the property's place in
    // kProperties; found through the root. Valid until the next Reset.
    std::vector<int32_t> m_builtIds;
    std::unordered_map<const Node*, int> m_builtGames;  // root -> its position in the list

    GameDbStrings m_tables[kNumTables];     // property 99 + i at slot i
    std::vector<GameDbProblem> m_problems;  // faults met and reasons for refusal, in order
    String8 m_fileName;                     // the file named in problem texts
};
