// InputLimits: the one place where bytes from outside meet their limits. Every reader of files,
// compressed streams and settings checks these before it allocates for what it reads, and
// reports a limit it meets by name (ReadFailure) with the offset where it met it.
//
// The limits are far beyond any real game record or settings file (the largest collections
// are a few tens of megabytes; settings are one flat object), and small enough that the
// program never holds more than a few hundred megabytes for one file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class String8;

namespace inputlimits {

// Bytes one read stream delivers: a plain file's bytes, or what a compressed file inflates to.
// A larger file, or an endless input such as /dev/zero, stops here with kTooLarge.
constexpr int64_t kMaxFileBytes = int64_t{256} << 20;
// A compressed stream may inflate to at most this many bytes per compressed byte read...
constexpr int64_t kMaxInflateRatio = 100;
// ...judged once this much has come out (small files of repeated text compress well).
constexpr int64_t kInflateRatioFrom = int64_t{8} << 20;
// Bytes of settings.json; a larger file is kept aside unread.
constexpr int64_t kMaxSettingsBytes = int64_t{16} << 20;
// Nesting depth of arrays and objects in settings.json (the settings are one flat object).
constexpr int kMaxSettingsDepth = 16;
// The reader's notes of one book as stored in the settings: half of what the settings file may
// hold, so that the notes of a book never make the file too large to be read again. A pasted
// notes book larger than this is refused before it is read.
constexpr int64_t kMaxNotesBytes = kMaxSettingsBytes / 2;
// The text of one note (pasted as plain text or typed): a note is a short paragraph.
constexpr int64_t kMaxNoteBytes = int64_t{64} << 10;
// What a book reads again through its includes, all of them together: bytes of element text
// and elements of include files read before. Files may include each other many times over, so
// that a few small files would otherwise make a book without end; the rest is not read, with a
// message. A file read once costs nothing here, however large the book: a real book includes a
// file again only for a short piece it repeats.
constexpr int64_t kMaxRereadIncludeBytes = int64_t{32} << 20;
constexpr int kMaxRereadIncludeElements = 50'000;
// The bytes of a whole book, its own file and every include file read (each time it is read,
// blank lines and all), are bounded by kMaxFileBytes, as one file is.
// Elements one book reads, its own file and its includes together: each costs some hundred
// bytes as a flow and more laid out, and a book of nothing but one-letter paragraphs within
// kMaxFileBytes would make tens of millions. A collection of 100,000 games shown as a book
// makes about 820,000 blocks; the rest of a book past this is not read, with a message.
constexpr int kMaxBookElements = 4'000'000;
// Characters (code points) one paragraph shows, far beyond any real paragraph or game comment
// (some hundred pages of one paragraph): its pages are laid out in the background, and a
// paragraph of hundreds of megabytes would keep them busy for minutes and gigabytes. The rest
// is not shown, with a message, and stays in the source (written back whole).
constexpr int kMaxParagraphChars = 1'000'000;
// Bytes of one image file (a book's picture, a bundled image) and the pixels its header may
// declare (width x height); larger ones are refused before they are decoded.
constexpr int64_t kMaxImageBytes = int64_t{16} << 20;
constexpr uint64_t kMaxImagePixels = 50'000'000;
// A book package (a zip archive of a book source and its pictures): entries listed or read,
// bytes one entry may inflate to, and bytes all its entries may inflate to together. The
// ratio of what comes out to the archive bytes read is kMaxInflateRatio, judged from
// kInflateRatioFrom, as for any compressed file.
constexpr int kMaxPackageEntries = 10000;
constexpr int64_t kMaxPackageEntryBytes = int64_t{64} << 20;
constexpr int64_t kMaxPackageBytes = kMaxFileBytes;
// Pixels (width x height, as the picture's header declares them) of one picture of a package.
// The pictures of a package are decoded when they are drawn, and only those drawn lately keep
// their pixels, so their pixels together have no limit of their own.
constexpr uint64_t kMaxPicturePixels = kMaxImagePixels;
// Player numbers of the player biography files (tag ids, cross-references, records of a text
// file): the records are an array indexed by them.
constexpr int kMaxPlayerNumber = 100'000;
// The board size (SZ) a game file may give: the points of a file are written with the letters
// a-z and A-Z. A larger or non-positive size is refused with a message and the game is read on
// the usual 19 lines.
constexpr int kMaxBoardSize = 52;
// The handicap (HA) a game file may give: the game information keeps it in a byte. A larger or
// negative handicap is refused with a message.
constexpr int kMaxHandicap = 127;
// Properties of an SGF identifier the program does not know: each is kept whole, its identifier
// and its values as written, so that a save writes it back. Besides those bytes each costs
// kUnknownPropertyBytes while its game is held (the 56-byte object in its 64-byte block, 16 of
// its list cell) and, while its game is read, kUnknownRecordBytes of the reader's records (the
// property's record, its share of its node's identifier index) and kUnknownValueRecordBytes of
// a record for each value, its bytes again in the reader's text. The reader's records serve one
// game at a time and are counted for the game being read only. A node may hold any number of
// them, and a file of nothing but "XA[]" within kMaxFileBytes would make sixty million:
// gigabytes. Counted so, the unknown properties of one file may take at most
// kMaxUnknownPropertyRatio times the file's bytes, and any file at least
// kMinUnknownPropertyBudget. Reading stops at the property past that, with a message naming the
// limit, and the game that holds it is not kept; the games before it are. Real files hold a
// few in a game, or one in each move of an analysis: a short one (SBKV[55.32], 11 bytes) takes
// some 91 bytes held, so a collection with one on every move takes about 5 times its bytes and
// two on every move about 7 times; a long one (a kilobyte of variations) about its own bytes.
// The hostile node of 8 million distinct ones (87 MB) is refused at some 4.6 million.
constexpr int64_t kUnknownPropertyBytes = 80;
constexpr int64_t kUnknownRecordBytes = 40;
constexpr int64_t kUnknownValueRecordBytes = 12;
constexpr int64_t kMaxUnknownPropertyRatio = 8;
constexpr int64_t kMinUnknownPropertyBudget = int64_t{32} << 20;
// The bytes the unknown properties of a file of fileBytes may take (see above).
constexpr int64_t UnknownPropertyBudget(int64_t fileBytes) {
    return fileBytes > kMinUnknownPropertyBudget / kMaxUnknownPropertyRatio
               ? fileBytes * kMaxUnknownPropertyRatio
               : kMinUnknownPropertyBudget;
}

// Games of one game-library database (24 bytes each in its index file): the largest real
// collections hold some hundred thousand games; each game read takes a few hundred bytes.
// A larger index is refused before any game is made.
constexpr int64_t kMaxDatabaseGames = 1'000'000;
// The book catalogue ("books.plist", stored or as the server sends it): bytes, nesting of arrays
// and dictionaries, and values (dictionary keys apart; as many keys again are allowed). A real
// catalogue is a few levels deep with some thousands of values; these bound what the property
// list reader builds (a few hundred megabytes at most) before it reads anything.
constexpr int64_t kMaxCatalogueBytes = int64_t{32} << 20;
constexpr int kMaxCatalogueDepth = 32;
constexpr int64_t kMaxCatalogueValues = 1'000'000;

// A name from outside that becomes a file name in one of the program's folders (a store
// download, a picture a book names).
constexpr size_t kMaxFileNameBytes = 128;

}  // namespace inputlimits

// Whether a name from outside may become a file name in one of the program's folders: 1 to 128
// bytes of ASCII letters, digits, '.', '-' and '_', not beginning with '.'. Everything else
// (path separators, "..", NULs, backslashes, non-ASCII) is refused.
bool IsSafeFileName(std::string_view name);

// Why a read stream stopped before the end of its input.
enum class ReadFailure {
    kNone,
    kReadError,          // the system reported an error while reading
    kDamagedCompressed,  // the zlib stream is damaged or ends early
    kTrailingData,       // bytes other than blanks follow the end of the zlib stream
    kTooLarge,           // more than kMaxFileBytes
    kInflatesTooMuch,    // a compressed stream inflated beyond kMaxInflateRatio
    kFolder,             // the path names a folder: nothing is read
    kNotAFile,           // a FIFO, a device or a socket: nothing is read (OutsideFile)
    kUnknownProperties,  // a game file's unknown properties past their budget (the game reader)
};

// Appends the message of failure with its number filled in: offset, the byte where reading
// stopped (kReadError, kDamagedCompressed, kTrailingData); limit, the limit in bytes that was
// met (kTooLarge; kUnknownProperties: the file's budget); the ratio for kInflatesTooMuch.
// Nothing for kNone.
void AppendReadFailureText(ReadFailure failure, int64_t offset, int64_t limit, String8& out);
