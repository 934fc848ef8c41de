// ReplacementFile: writes a new version of a file beside it and puts it in place only when
// complete, so a failed save never leaves the old file truncated or half written.
//
// The new bytes go to a temporary file in the same folder (so the final rename stays on one
// file system); Commit flushes and syncs it, then renames it over the target. Until Commit
// succeeds the old file is untouched.
#pragma once

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/String8.h"

class ReplacementFile {
  public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Discards an uncommitted temporary file.
    ~ReplacementFile();

    // errno after Open refused a path that exists as something other than a plain file (a
    // folder, a FIFO, a device, a socket, or a link to one): such a name is never written.
    static constexpr int kNotAPlainFile = ENODEV;

    // Creates the temporary file for path. False when it cannot be created, or when path (or
    // the file its link names) exists and is not a plain file (errno kNotAPlainFile) or may not
    // be written; nothing is changed on disk then.
    [[nodiscard]] bool Open(const String8& path);
    // The open temporary file, or null.
    FILE* File() const { return m_file; }
    // The temporary file's path while open, for a writer that opens the file by name (it is
    // synced and renamed by Commit all the same).
    const String8& TempPath() const { return m_temp; }
    // Whether Commit syncs the file and its folder to the disk. A file read only while the
    // program runs (a report for tests) needs the whole-file rename, not the sync.
    enum class Sync { kToDisk, kNone };
    // Flushes, syncs (unless told not to) and closes the temporary file, then renames it over
    // the target. True when every step succeeded; otherwise the temporary file is removed and
    // the target is as it was.
    [[nodiscard]] bool Commit(Sync sync = Sync::kToDisk);
    // Closes and removes the temporary file; the target is left as it was.
    void Discard();

    // Why a save failed, for a message: errorNumber is the errno after Open, Commit or
    // WriteWhole failed.
    static const char* FailureText(int errorNumber);

    // Writes bytes as the whole new content of path through a replacement file; false, path
    // as it was, when any step fails (errno tells why).
    [[nodiscard]] static bool WriteWhole(const String8& path, std::string_view bytes,
                                         Sync sync = Sync::kToDisk);

    // Removes the temporary files in folder that a process no longer running left behind (it
    // was killed before Commit or Discard); answers how many. Files of running processes and
    // every other file stay.
    static int RemoveStaleTemporaries(const String8& folder);
    // The same for the temporary files of the file at path only (Open does this before each
    // save, and a file being opened calls it, so an interrupted save leaves nothing for long).
    static int RemoveStaleTemporariesOf(const String8& path);

  private:
    FILE* m_file = nullptr;  // the temporary file while open, else null
    String8 m_target;        // the file to replace (a symbolic link is followed)
    String8 m_temp;          // path of the temporary file; valid while m_file is set
};

// Moves path to the first free name of base, base-2, base-3... (up to 1000) without ever
// replacing a file that is there; used receives the name taken. False (errno set) when the file
// could not be moved.
bool MoveAsideWithoutReplacing(const std::string& path, const std::string& base,
                               std::string& used);
