// String ids of the messages of the game-library database: what its readers report about a
// damaged index or moves file, and why its writer refuses a game. English texts are in
// resources/language.tmx.
#pragma once

namespace gamedbmsg {

// Reading the index file.
constexpr int kStringsNotClosed = 6640;   // the string section has no end: no games
constexpr int kCountDamaged = 6641;       // a table's count line is not a sound number
constexpr int kContinuationLong = 6642;   // a shortened entry is longer than the one before
constexpr int kFieldPastTable = 6643;     // a record names an entry its table does not have
constexpr int kOffsetTooLarge = 6644;     // a game's moves offset is beyond what a root holds
constexpr int kRecordCut = 6645;          // the file ends inside a game record
constexpr int kReadFailed = 6658;         // the file could not be read

// Reading a moves record.
constexpr int kMovesCut = 6646;      // the record ends early
constexpr int kMovesTooLong = 6647;  // more bits than a record holds
constexpr int kMovesBadCode = 6648;  // a code outside 1..511
constexpr int kMovesOffBoard = 6649; // a point off the 19x19 board

// Writing a database: the whole write is refused.
constexpr int kWriteBoardSize = 6650;       // not a 19x19 game
constexpr int kWriteMainLine = 6651;        // more than 500 moves in the main line
constexpr int kWriteRecordFull = 6652;      // setup and moves exceed a record's bits
constexpr int kWriteTableFull = 6653;       // a table position does not fit its field
constexpr int kWriteGameName = 6654;        // GN would read back changed
constexpr int kWriteOffset = 6655;          // FO distance outside 0..2047
constexpr int kWriteMovesNotLoaded = 6656;  // a library game's moves could not be read
constexpr int kWriteFailed = 6657;          // a file could not be written
constexpr int kWriteBadMove = 6659;         // a main-line move a record cannot hold
constexpr int kWriteFileTooLarge = 6660;    // the moves file would pass the largest offset

}  // namespace gamedbmsg
