// BookPackage: a book that comes as a zip archive holding its book source file (".folian") and
// the pictures it shows (".jpg", ".png", ".gif"). Reading a package parses the book source into
// a book and decodes the pictures into a map keyed by their bare file names, from which the
// book later takes the pictures it names. A picture is kept as its bytes, its header judged,
// and decoded only when a page draws it.
//
// Which entries count: entries whose name begins with "__" (folders of system files) and empty
// entries are skipped; the extension is matched in exact case, so "JPG" is not a picture. When
// several book entries parse, the last one in archive order is the book; BookEntry() names it,
// so that a caller can say which of them was opened.
//
// The archive is outside input: every limit lives in foundation/InputLimits.h and is counted on
// the bytes actually read and inflated, never on the sizes the archive declares. Too many
// entries, too many bytes in all or an archive that inflates too much stops the read (no book,
// the reason in Failure()). An entry that is too large, damaged, fails its checksum (checked
// on the bytes read, whatever sizes the headers give), is encrypted or compressed by a method
// other than stored or deflated, has a name that is not plain (a "..", an absolute path, a
// backslash, a control character, invalid UTF-8) or a picture whose header is not a PNG, JPEG
// or GIF one or declares too many pixels is skipped and named in Notes(); the rest of the package is still read. The archive and its
// entries are closed on every path. Book text that is not valid UTF-8 is repaired (each bad
// byte becomes U+FFFD) and NUL bytes are dropped, as the book reader drops them from files,
// before it is parsed.
//
// The book's type is a parameter so that the archive walk needs only its name: the program's
// books (shell/FolianPackage.h) are parsed by the book source reader; the tests and fuzz
// targets give books of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/InputLimits.h"
#include "foundation/String8.h"
#include "platform/ImageDecoder.h"

// A picture of a package, shared with the book that shows it: its header's size and its bytes,
// decoded when it is drawn (DecodedPictures.h).
using PackageImage = std::shared_ptr<const DecodedImage>;

// An entry of the last read that was skipped, and why.
struct PackageNote {
    std::string entry;   // the entry's name as stored, control characters shown as \xNN
    std::string reason;  // "damaged data", "checksum does not match", "name is not plain", ...
};

// The part of a package read that needs no book type: the archive walk, the limits, the
// pictures and the book sources in archive order.
class PackageReader {
  public:
    PackageReader();
    ~PackageReader();
    PackageReader(const PackageReader&) = delete;
    PackageReader& operator=(const PackageReader&) = delete;

    // Pictures collected by every read of this object, by bare file name (a later picture of
    // the same name replaces the earlier one; nothing empties the map).
    const std::map<std::string, PackageImage>& Images() const { return m_images; }
    // Why the last read gave no book; empty after a read that gave one.
    const std::string& Failure() const { return m_failure; }
    // Entries the last read skipped, in archive order.
    const std::vector<PackageNote>& Notes() const { return m_notes; }
    // The names of the book source entries of the last read (those read whole), in archive
    // order.
    const std::vector<std::string>& BookSourceNames() const { return m_sourceNames; }

    // Decodes each picture of the last read, one at a time, its pixels dropped at once, and
    // notes those that do not decode, as a window tells them once it draws them: for a caller
    // that judges a package without drawing it (the command line).
    void NotePicturesThatDoNotDecode();

    // Whether an entry name may name a picture or book of a package: valid UTF-8 without
    // control characters or backslashes, not absolute, no "." or ".." path component, and a
    // last component that is not empty.
    static bool IsPlainEntryName(std::string_view name);

  protected:
    // Reads the archive at path (or, for ReadBytes, the archive bytes in memory): clears the
    // failure, the notes and the book sources, then collects pictures into the map and the
    // repaired text of every book entry into BookSources(). False, with Failure() set, when the
    // archive cannot be opened or read within the limits; the pictures read before stay.
    bool ReadFile(const std::string& path);
    bool ReadBytes(std::string_view bytes);
    // The book sources of the last read, in archive order.
    const std::vector<String8>& BookSources() const { return m_sources; }
    // Sets the reason of a read that ended without a book.
    void SetFailure(std::string reason) { m_failure = std::move(reason); }

  private:
    struct Archive;
    bool ReadArchive(Archive& archive);
    // Reads the current entry's data into data within the limits and checks it against the
    // checksum the archive lists (crc); false, with a note, when the entry is skipped; false
    // with m_failure set when the whole read must stop.
    bool ReadEntryData(Archive& archive, const std::string& name, uint32_t crc,
                       std::string& data);
    // Keeps a picture entry in m_images, its header judged, to be decoded when it is drawn.
    void AddPicture(const std::string& name, std::string_view data);
    void AddNote(std::string_view entry, std::string reason);

    std::map<std::string, PackageImage> m_images;  // every picture read so far, by file name
    std::vector<String8> m_sources;    // last read: text of each book entry, repaired, in order
    std::vector<std::string> m_sourceNames;  // last read: the entry name of each of m_sources
    std::vector<PackageNote> m_notes;  // last read: skipped entries
    // last read: each picture kept, with its entry's name, in archive order
    std::vector<std::pair<std::string, PackageImage>> m_pictureEntries;
    std::string m_failure;             // last read: why there is no book; empty otherwise
    int64_t m_bytesOut = 0;            // last read: bytes inflated from all entries so far
};

template <class Book>
class BookPackage : public PackageReader {
  public:
    // Book source text (valid UTF-8) to a new book; null when the text does not make one.
    using ParseBook = std::function<std::unique_ptr<Book>(const String8& source)>;

    explicit BookPackage(ParseBook parse) : m_parse(std::move(parse)) {}

    // The book of the package at path (the caller owns it), the pictures added to Images();
    // null with Failure() saying why when the archive does not read or holds no book entry
    // that parses.
    std::unique_ptr<Book> ReadBookFromPackageAt(const std::string& path) {
        if (!ReadArchiveAt(path)) return nullptr;
        return BookOfArchive();
    }
    // The same for the archive's bytes in memory.
    std::unique_ptr<Book> ReadBookFromPackageBytes(std::string_view bytes) {
        m_bookEntry.clear();
        if (!ReadBytes(bytes)) return nullptr;
        return ParseLastBook();
    }
    // ReadBookFromPackageAt in two steps, for a caller that reads the archive on a thread
    // other than the one that makes its book: ReadArchiveAt reads the pictures and the book
    // sources (false, with Failure() set, when the archive does not read); BookOfArchive then
    // makes the book of the sources read.
    bool ReadArchiveAt(const std::string& path) {
        m_bookEntry.clear();
        return ReadFile(path);
    }
    std::unique_ptr<Book> BookOfArchive() { return ParseLastBook(); }
    // The name of the entry whose source became the book of the last read; empty when that
    // read gave no book.
    const std::string& BookEntry() const { return m_bookEntry; }

  private:
    // The last book source in archive order that parses; earlier ones are parsed only when a
    // later one fails, so at most one book is ever made.
    std::unique_ptr<Book> ParseLastBook() {
        const std::vector<String8>& sources = BookSources();
        for (size_t i = sources.size(); i-- > 0;) {
            if (std::unique_ptr<Book> book = m_parse(sources[i])) {
                m_bookEntry = BookSourceNames()[i];
                return book;
            }
        }
        SetFailure(sources.empty() ? "the package holds no book"
                                     : "no book element could be read from its book");
        return nullptr;
    }

    ParseBook m_parse;        // book source text to a book
    std::string m_bookEntry;  // last read: the entry the book was made from; empty without one
};
