// CompanionFile: the records of a companion file (".user") around its changed games, which tie
// it to the file it was saved for and show that it is whole, and the check of a companion before
// its games are applied.
//
// A companion begins with a record that names its file by content, the file's size in bytes and
// the CRC-32 of its bytes (LIBFILE), and ends with a record of the bytes before it, their count
// and CRC-32 (LIBEND), with nothing after it. Content rather than the file's modification time:
// a copy of the file and its companion to another folder or machine, or a program update that
// installs the same resource file again, keeps the bytes but not the time; and all of the bytes
// rather than the first ones, as a file edited in place may keep its start and its size. Both
// records are games without a place, which the readers of companions without them drop.
//
// A companion is applied when its last record checks out and its first one names the file as it
// lies on disk. One without the first record was written before companions named their file: it
// is applied as it stands, unless its reading ends inside a game or a value.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/String8.h"

// A file's content as a companion names it.
struct FileFingerprint {
    int64_t bytes = -1;  // its size; -1 when it could not be read
    uint32_t crc = 0;    // the CRC-32 of its bytes
    bool Known() const { return bytes >= 0; }
    bool operator==(const FileFingerprint& other) const = default;
};

class CompanionFile {
  public:
    // The root property of the first record: the size and CRC-32 of the file saved for.
    static constexpr const char* kFileIdent = "LIBFILE";
    // The root property of the last record: the count and CRC-32 of the bytes before it.
    static constexpr const char* kEndIdent = "LIBEND";

    // What a companion's bytes are.
    enum class Kind {
        kOld,      // no record of its file (written before companions had one), or empty
        kWhole,    // its first record names a file and its last one checks the bytes before it
        kDamaged,  // cut or changed since it was written
    };

    // The fingerprint of the bytes, or of the file at path (unknown when it cannot be read).
    static FileFingerprint Of(const std::string& bytes);
    static FileFingerprint OfFile(const String8& path);
    // The first record of a companion of file, with its line break.
    static String8 FileRecord(const FileFingerprint& file);
    // The last record of a companion whose other bytes are before.
    static String8 EndRecord(const String8& before);
    // What bytes are; for kWhole, file receives the fingerprint its first record names.
    static Kind Check(const std::string& bytes, FileFingerprint& file);
    // Moves the companion at path to the first free name of path + ".not-applied" (then "-2",
    // "-3" ...), never over a file; the name taken, or empty when it could not be moved.
    static String8 SetAside(const String8& path);
};
