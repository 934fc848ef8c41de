// GameDbInfoRecord: the 24-byte record of one game in a game-library index file: three 64-bit
// little-endian words of bit fields, each the position of one of the game's values in its
// property's table, plus the distance of the game's moves record from the previous game's.
//
//   w0: RE 0-12, GC 13-24, RU 25-31, PB 32-45, RO 46-57           (58-63 zero)
//   w1: PC 0-12, GN 13-23, PW 32-45 (in PB's table), DT 46-60      (24-31, 61-63 zero)
//   w2: KM 0-7 (komi|handicap|OH), FO delta 8-18, EV 32-45, BR 46-54, WR 55-63 (in BR's table)
//
// There is no board size (every game is 19x19) and no count of records.
#pragma once

#include <cstdint>

#include "tree/PropertyIds.h"

class FileStream;
class GameDb;
class Node;
class String8;

class GameDbInfoRecord {
  public:
    static constexpr int kSize = 24;

    // One field: its property, word, first bit and width.
    struct Field {
        PropID id;
        int word;
        int shift;
        int width;
    };
    // The value fields in the order they are encoded; the FO delta is w2 bits 8..18.
    static constexpr Field kFields[13] = {
        {prop::result, 0, 0, 13},       {prop::gameComment, 0, 13, 12}, {prop::rules, 0, 25, 7},
        {prop::playerBlack, 0, 32, 14}, {prop::round, 0, 46, 12},       {prop::place, 1, 0, 13},
        {prop::gameName, 1, 13, 11},    {prop::playerWhite, 1, 32, 14}, {prop::date, 1, 46, 15},
        {prop::komi, 2, 0, 8},          {prop::event, 2, 32, 14},       {prop::rankBlack, 2, 46, 9},
        {prop::rankWhite, 2, 55, 9}};
    static constexpr Field kOffsetDelta = {prop::fileOffset, 2, 8, 11};

    // Three zero words.
    GameDbInfoRecord() = default;

    // The 24 bytes at data.
    void FromBytes(const uint8_t* data);
    // Reads 24 bytes; false when the stream ends first.
    bool Read(FileStream& stream);
    // Writes the 24 bytes.
    bool Write(FileStream& stream) const;
    void ToBytes(uint8_t* out) const;

    // Fills the fields from root with the database's tables and the game's moves offset fo;
    // previousOffset becomes fo. False (previousOffset unchanged) when a value is not in its
    // table or its position does not fit its field, or fo - previousOffset is outside 0..2047;
    // failedId then names the property (FO for the offset), game the 1-based game reported.
    bool Encode(const Node* root, GameDb& db, int fo, int& previousOffset, PropID& failedId);
    // Fills the new root from the record: FO (the running offset grows by the delta; an offset
    // beyond what a root holds is refused and left 0), SZ 19, HA, KM, GN, GC, OH and the texts.
    // A field past its table's end reads as empty; each fault is reported to db as game game.
    void Decode(GameDb& db, Node* root, int64_t& runningOffset, int game) const;

    // The raw value of a field.
    uint32_t FieldValue(const Field& f) const;
    void SetFieldValue(const Field& f, uint32_t value);
    // The position stored for id; 0 for a property without a field.
    int Position(PropID id) const;
    // The stored FO delta (not the running sum).
    int OffsetDelta() const { return int(FieldValue(kOffsetDelta)); }

    // Accessors over the database's tables (nothing in the program needs them yet).
    // SZ 19; HA the handicap; KM komi in sixteenths; FO the stored delta; otherwise 0.
    int IntValue(const GameDb& db, PropID id) const;
    // GN as decoded, KM the komi part, OH, the entry text of the other fields; else empty.
    void TextValue(const GameDb& db, PropID id, String8& out) const;
    // The store index of id's entry; 0 when its table has none.
    int StringIndex(const GameDb& db, PropID id) const;
    int Komi(const GameDb& db) const;
    int Handicap(const GameDb& db) const;
    void OHText(const GameDb& db, String8& out) const;
    void GameName(const GameDb& db, String8& out) const;

    uint64_t words[3] = {};  // w0, w1, w2 as in the table above
};
