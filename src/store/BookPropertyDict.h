// BookPropertyDict: the process-wide holder of the current book catalogue. It prefers the copy
// in the application data folder ("books.plist") and falls back to the copy among the bundled
// resources; with neither there is no catalogue (revision 0, no files, no books).
//
// Any thread: the current catalogue is an immutable BookCatalogue behind a shared_ptr that is
// swapped under a mutex, so a reader holding it sees the old or the new catalogue whole.
// The loaders store a download only when its checksum equals the catalogue's; a name without a
// catalogue entry has no checksum and is not fetched (see ExpectedShaOfFile).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/BookCatalogue.h"

class BookPropertyDict {
  public:
    // The catalogue in force; null when there is none. Loads it on first use.
    static std::shared_ptr<const BookCatalogue> Current();
    // Path of "books.plist" in the application data folder; empty without that folder.
    static std::string LocalPathForBookList();
    // The local copy when it reads as a catalogue, else the bundled copy, else null.
    static std::shared_ptr<const BookCatalogue> ReadBookListFromDisk();
    // Reads the catalogue again from disk and makes it current.
    static void ReloadFromLocalFile();
    // The revision of the current catalogue; 0 without one.
    static int64_t Revision();
    // "Length" of the first file entry of the name; 0 when there is none.
    static int64_t LengthOfFile(std::string_view name);
    // "Sha" of the first file entry of the name; none when there is no catalogue, no entry or
    // no checksum: such a file is not to be fetched or stored.
    static std::optional<std::string> ExpectedShaOfFile(std::string_view name);
    // Replaces the catalogue with bytes from the server: they are parsed first; when they are a
    // catalogue whose revision is not below the current one they are written to the local file
    // atomically and made current. Otherwise the old file and catalogue stay. Answers the
    // revision in force afterwards.
    static int64_t WriteBookListFromData(std::string_view bytes);
    // The same, answering whether the bytes became the catalogue; error says why not.
    [[nodiscard]] static bool TryWriteBookListFromData(std::string_view bytes, std::string& error);
    // Forgets the current catalogue so that the next use reads the disk again (tests, and a
    // change of the data folder).
    static void Forget();
};
