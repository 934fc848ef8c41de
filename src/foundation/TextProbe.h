// TextProbe: what the start of a file says about reading it as text, judged the one way by every
// place that opens a file of text (the command line, the book window, the game window) before
// its reader reads it.
//
// The probe reads the first kBinaryProbeBytes through FileStream, so a compressed file (a
// "DataNNN " header line, then zlib) is judged by what it inflates to. The form of the text is
// known before any NUL byte is counted: a byte-order mark (UTF-8, UTF-16 little- or big-endian)
// or, where the reader takes it (game records), UTF-16 without a mark, whose first characters
// are ASCII with a zero byte beside each; UTF-16 is judged by its 16-bit units, a zero unit
// counting as a NUL.
//
// Text holds no NUL. A few NULs in a text are damage its reader drops, with a note: game records
// take at most one NUL plus one per kCharactersPerNul characters of the probe (1 in a small
// file, 65 in the whole 64 KiB), among at most one other control character (C0 but for tab, the
// line breaks, form feed and escape) plus one per kCharactersPerControl. More is binary data (a
// picture, an archive, a program, random bytes: one byte in 256 of random data is a NUL and one
// in ten another control), which no reader of text takes. A book source takes no NUL at all.
// Past the probe a reader drops every NUL it meets, with its note. In UTF-16 a unit no text
// holds counts as a control too: an unpaired surrogate, a noncharacter, a private-use character
// (random bytes after a mark decode to one in eight of them, a text to next to none).
//
// A book source is UTF-8 (or a legacy charset): one in UTF-16 is known by its form and refused
// as what it is (kUtf16BookText), never read as bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/String8.h"

// Characters (bytes, or UTF-16 units) of a file's start that judge it.
constexpr int64_t kBinaryProbeBytes = int64_t{64} << 10;
// A few NULs (see above): at most one, and one more per so many characters.
constexpr int64_t kCharactersPerNul = 1024;
constexpr int64_t kCharactersPerControl = 64;
// Why a game file of binary data is refused.
constexpr const char* kBinaryDataText = "the file holds binary data, not a game record";
// Why a book source file of binary data is refused.
constexpr const char* kBinaryBookText = "the file holds binary data, not a book source";
// Why a book source in UTF-16 is refused: the book reader reads UTF-8.
constexpr const char* kUtf16BookText = "the file is a book source in UTF-16: save it as UTF-8";

// How a text's characters are stored.
enum class TextForm {
    kPlain,        // bytes in the reader's encoding (UTF-8, a legacy charset)
    kUtf8Mark,     // UTF-8 after the mark EF BB BF
    kUtf16Little,  // UTF-16 little-endian, after the mark FF FE or without one
    kUtf16Big,     // UTF-16 big-endian, after the mark FE FF or without one
};

// The reader a file is probed for: what it takes decides what is binary data.
enum class TextReader {
    kGameRecords,  // the game-file reader: UTF-16 too, a few NULs dropped with a note
    kBookSource,   // the book reader: UTF-8 or a legacy charset, no NUL
};

// The form of the text in bytes (the file's first bytes, length of them); markLength is how many
// bytes of a byte-order mark precede the text. With utf16 false UTF-16 is not taken (its marks
// are plain bytes); with it, UTF-16 without a mark is taken too when the first eight units are
// ASCII with a zero high byte (at least four of them, the others zero).
TextForm TextFormOf(const uint8_t* bytes, size_t length, bool utf16, size_t& markLength);
// Appends the text of bytes (a whole file's, length of them) to out as UTF-8, in the form
// TextFormOf (with utf16) finds: the byte-order mark left out, UTF-16 decoded (AppendUtf16AsUtf8),
// other bytes as they are. The form.
TextForm AppendTextOf(const uint8_t* bytes, size_t length, bool utf16, String8& out);

// Appends the UTF-16 text in bytes (length of them, after any mark) to out as UTF-8; an odd last
// byte is left out, an unpaired surrogate passes through. A zero unit becomes a NUL byte.
void AppendUtf16AsUtf8(const uint8_t* bytes, size_t length, bool littleEndian, String8& out);
// Appends the bytes (length of them) to out but for their NULs; how many NULs were left out.
// False (out as it was) when out would pass String8::kMaxLength.
[[nodiscard]] bool AppendWithoutNuls(const char* bytes, size_t length, String8& out, int64_t& nuls);

// What the start of a file is, as its reader would read it.
struct TextProbe {
    bool opened = false;  // the file was opened for reading
    TextForm form = TextForm::kPlain;
    TextReader reader = TextReader::kGameRecords;
    int64_t bytes = 0;       // bytes read (inflated bytes of a compressed file), mark included
    int64_t characters = 0;  // characters judged: bytes, or UTF-16 units, after the mark
    int64_t nuls = 0;        // NUL bytes (zero units) among them
    int64_t controls = 0;    // other control characters among them (C0 but for tab, LF, VT,
                             // FF, CR and escape), and in UTF-16 the units no text holds
    String8 text;            // the characters as UTF-8 without the mark, NULs left out
    String8 failure;         // why the file could not be opened or read to the probe's end;
                             // empty when it was

    // The text is UTF-16 (after a mark or without one).
    bool Utf16() const;
    // A file that holds only NULs (and perhaps a mark).
    bool OnlyNuls() const { return characters > 0 && nuls == characters; }
    // NULs the reader drops with a note, in a text of characters (see the file's comment).
    bool FewNuls() const;
    // Binary data, which no reader of text takes.
    bool Binary() const;
    // Why the reader refuses the file, as every opener says it: binary data (kBinaryDataText,
    // kBinaryBookText) or a book source in UTF-16 (kUtf16BookText); null when the reader takes
    // it (a file that cannot be opened or is empty is its opener's to name).
    const char* Refusal() const;
};

// Probes the file at path for reader. Never waits on a FIFO or a device (FileStream).
TextProbe ProbeText(const String8& path, TextReader reader);
