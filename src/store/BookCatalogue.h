// BookCatalogue: one immutable reading of "books.plist", the book server's catalogue: its
// revision, the table of downloadable files with their lengths and checksums, and the book
// entries. Readers share one catalogue through a shared_ptr; replacing the catalogue swaps the
// pointer, so a reader sees the old or the new catalogue whole.
//
// Shape: the root is a dictionary with an integer "Revision"; "Files" and "Books", when
// present, are arrays. Bytes of any other shape are refused as a whole. Within the arrays,
// entries of the wrong type are kept but match nothing (a value of the wrong type counts as
// absent).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/PropertyList.h"

class BookCatalogue {
  public:
    // Reads bytes as a catalogue. False, out unchanged, when they are not a property list of the
    // catalogue's shape or pass a limit; error says what went wrong.
    [[nodiscard]] static bool TryRead(std::string_view bytes, std::shared_ptr<const BookCatalogue>& out,
                                      std::string& error);

    int64_t Revision() const { return m_revision; }
    // The whole root dictionary.
    const PlistValue& Root() const { return m_root; }
    // The "Books" array; an empty array when absent.
    const PlistValue& Books() const;
    // The "Length" of the first "Files" entry named name exactly; 0 when there is none.
    int64_t LengthOfFile(std::string_view name) const;
    // The "Sha" of that entry; null when there is no entry or it has no "Sha" string.
    const std::string* ShaOfFile(std::string_view name) const;

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const PlistValue* FileEntry(std::string_view name) const;

    PlistValue m_root;      // the root dictionary as read
    int64_t m_revision = 0;  // its "Revision"
    // Index of the first "Files" entry of each name (entries with a string "Name" only).
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> m_fileIndex;
};
