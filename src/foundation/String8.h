// String8: the core's one text type. A mutable, NUL-terminated byte string (normally UTF-8)
// that owns its storage. Short texts (up to 17 bytes) live inline in the object; longer ones in
// one heap block owned by this object alone. Lengths, positions and counts are byte counts.
//
// Members are grouped by concern; each group's definitions live in their own source file
// (String8.cpp holds storage, comparison and basic editing).
#pragma once

#include <cstddef>
#include <cstdint>

class List;

class String8 {
  public:
    // Capacity of the inline buffer, not counting the NUL.
    static constexpr int kInlineCapacity = 17;
    // Platform encoding number of UTF-8.
    static constexpr int kEncodingUTF8 = 0x08000100;
    // The longest text a string can hold (a multiple of 4, so that it is also a capacity).
    // Growth beyond it is refused and the text stays as it was; readers check their limits
    // before, and the Try members below answer false.
    static constexpr int kMaxLength = 0x7FFFFFF0;
    // Append growth follows the small-text rule (doubling, then 5,000 bytes at a time) up to
    // this length and grows by half the length beyond, so long texts are built in linear time.
    static constexpr int kGeometricGrowthFrom = 65536;

    // --- Construction and destruction -------------------------------------------------------

    // Empty inline string.
    String8();
    // Bytes of text up to its NUL (exact fit); null or "" gives the empty string.
    String8(const char* text);  // NOLINT(google-explicit-constructor): texts convert freely
    // Exact-fit copy; inline when the length is at most 17.
    String8(const String8& other);
    // A text of length 1 holding c.
    explicit String8(char c);
    // UTF-8 text of count code points, one per 64-bit slot, converted leniently; empty when
    // four bytes per code point would pass kMaxLength.
    String8(const uint64_t* codePoints, int count);
    // Bytes in a platform encoding; UTF-8 is taken as is, any other encoding is converted through
    // the text hooks. Without text hooks the string stays empty.
    String8(const char* bytes, int encoding);
    ~String8();

    // --- Assignment and storage -------------------------------------------------------------

    // Exact-fit copy (so assignment may shrink the storage); self-assignment is safe.
    String8& operator=(const String8& other);
    String8& operator=(const char* text);
    // In place: null or "" resets (frees the heap block); keeps the storage when it suffices.
    void SetText(const char* text);
    // In place, count bytes (NULs included); count 0 empties the text and keeps the storage.
    void AssignBytes(const char* bytes, int count);
    // Empties the text (keeping storage), then appends at most count bytes, stopping at a NUL.
    void SetTextCount(const char* text, int count);
    // Empties the text, then appends the low byte of each value; stops at a value of 0 and skips
    // values whose low byte is 0.
    void SetFromIntArray(const int* values, int count);
    // Exchanges the storage of two strings, re-pointing inline buffers.
    void Swap(String8& other);
    // Frees the heap block and returns to the empty inline state.
    void Reset();
    // Length 0; the storage stays.
    void Clear();
    // Grows, when the capacity is below size, to size + extra (rounded, at most kMaxLength),
    // keeping the text. A size above kMaxLength is refused (the storage stays).
    void Reserve(int size, int extra);
    // Reserve that answers false, nothing changed, when size is negative or above kMaxLength
    // (extra is cut to what can be held).
    [[nodiscard]] bool TryReserve(int64_t size, int64_t extra);
    // Recomputes the length as the position of the first NUL after a direct write into Buffer().
    void UpdateLength();
    // Sets the length to n (0..MaxLength()) and writes the NUL there.
    void SetLength(int n);
    // Stores c at pos (0..Length()); storing NUL also sets the length to pos.
    void SetAt(int pos, char c);
    // Copies min(size, Length() + 1) bytes into buffer; the NUL only when size exceeds the length.
    void CopyTo(char* buffer, int size) const;

    // --- Access -----------------------------------------------------------------------------

    const char* Text() const { return m_pString; }
    // Writable storage of MaxLength() + 1 bytes; call UpdateLength() after writing.
    char* Buffer() { return m_pString; }
    int Length() const { return m_length; }
    int MaxLength() const { return m_maxLength; }
    bool IsEmpty() const { return m_length == 0; }
    bool IsInline() const { return m_pString == m_buffer; }
    // Byte at pos as stored (pos within 0..Length(); the byte at Length() is NUL).
    char At(int pos) const { return m_pString[pos]; }
    char operator[](int pos) const { return m_pString[pos]; }
    // Last byte, or NUL for an empty text.
    char LastChar() const { return m_length > 0 ? m_pString[m_length - 1] : '\0'; }
    operator const char*() const { return m_pString; }  // NOLINT: used as a C text throughout

    // --- Comparison -------------------------------------------------------------------------
    // Byte loops stop at the NUL; bytes are ordered as signed 8-bit values.

    bool operator==(const String8& other) const;
    bool operator!=(const String8& other) const { return !(*this == other); }
    // A null pointer equals exactly the empty string.
    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    // -1, 0 or 1; an empty string sorts before any non-empty one.
    int Compare(const String8& other) const;
    // -1, 0 or 1 comparing with 'a'..'z' mapped to 'A'..'Z'.
    int CompareNoCase(const String8& other) const;
    // Equal lengths and every byte pair equal under the loose case rule.
    bool EqualsNoCase(const String8& other) const;
    // Both texts agree up to the first terminator or the end of either text.
    bool EqualsUpTo(const String8& other, char terminator) const;

    // --- Search and editing -----------------------------------------------------------------

    // Index of the first c, -1 if none.
    int FindChar(char c) const;
    // Splits at the first c: before (when not null) gets the text in front, this string keeps
    // the text after. False, nothing changed, when there is no c.
    bool SplitAtChar(char c, String8* before);
    // out receives bytes first..last inclusive. last < first resets out (true); first or last at
    // or beyond the length answers false with out unchanged.
    bool SubString(int first, int last, String8& out) const;
    // Inserts text at pos (clamped to 0..Length()); null inserts nothing.
    void InsertText(int pos, const char* text);
    void InsertChar(int pos, char c);
    // Removes the first / last n bytes; false when n < 1 or n > Length().
    bool DeleteFirst(int n);
    bool DeleteLast(int n);
    // Removes the last byte when it equals c; true if it did.
    bool RemoveTrailingChar(char c);
    // Removes all trailing ASCII digits.
    void StripTrailingDigits();
    // Inserts prefix before the first line and after every CR or LF that is not the last byte.
    void PrefixLines(const String8& prefix);
    // Appends other; appending a string to itself doubles it.
    String8& Append(const String8& other);
    String8& Append(const char* text);
    // Appends one byte; NUL is ignored. Inline when the byte fits, so that building a long text
    // byte by byte costs a store per byte.
    String8& AppendChar(char c) {
        if (c != '\0' && m_length < m_maxLength) {
            m_pString[m_length] = c;
            m_pString[++m_length] = '\0';
            return *this;
        }
        return AppendCharGrowing(c);
    }
    // Appends count bytes (NULs included), growing to an exact fit (by the append rule once a
    // text beyond kGeometricGrowthFrom grows again). A text that would pass kMaxLength is
    // refused, unchanged, as by every appending member.
    String8& AppendBytes(const char* bytes, int count);
    // AppendBytes that answers false, nothing appended, when the text would pass kMaxLength.
    [[nodiscard]] bool TryAppendBytes(const char* bytes, int64_t count);

    // --- Case and blanks --------------------------------------------------------------------

    void ToLower();
    void ToUpper();
    // True when empty or every byte is TAB, VT, FF or space (CR and LF are not blank).
    bool IsBlank() const;
    // True when empty or every byte is 0x09..0x0D or space.
    bool IsWhiteSpace() const;
    // Remove trailing / leading bytes of 0x09..0x0D and space.
    void TrimRight();
    void TrimLeft();
    void Trim() {
        TrimRight();
        TrimLeft();
    }

    // --- Conversions ------------------------------------------------------------------------

    // Decodes the text leniently into one shared, process-wide array of code points (one slot per
    // byte plus a zero slot after the last code point). Main thread only.
    const uint64_t* ToCodePoints() const;
    // Re-codes the text in place from a platform encoding to UTF-8; false without text hooks.
    bool ConvertFromEncoding(int encoding);
    // Releases the shared array behind ToCodePoints (text module shut-down).
    static void ReleaseCodePointArray();

    // --- Number and point appenders ---------------------------------------------------------
    // All of these append with the append growth; none goes through a locale.

    // Appends the text of a board point: "Pass", "Tenuki" or a coordinate such as A1. Defined
    // with the board's point text, so callers link the board library.
    String8& AppendPointText(int point, int boardSize);

    // Appends value in decimal, '-' first for a negative value (the whole int32 range).
    void AppendInt(int32_t value);
    void AppendInt64(int64_t value);
    // Appends value in decimal with '0' characters in front of its digits up to width digits
    // ('-' first for a negative value).
    void AppendIntPadded(int32_t value, int32_t width);
    // Appends value with the thousands separator of language: ',' for 0, 9 and 10, '.' for 7,
    // 12 and 25, no grouping for any other language. Only the digits are grouped.
    void AppendIntGrouped(int32_t value, int32_t language);
    // Appends two upper-case hex digits of the low 8 bits of value.
    void AppendHexByte(int32_t value);
    // Appends eight / sixteen upper-case hex digits, most significant byte first.
    void AppendHex32(int32_t value);
    void AppendHex64(uint64_t value);
    // Appends value rounded half up to decimals digits after a '.' (decimals clamped to 0..9,
    // none and no '.' for 0). A magnitude above 2147483647, or NaN, appends "number_too_large".
    void AppendReal(int32_t decimals, double value);
    // Removes the trailing '0' characters of a decimal fraction at the end of the text, then its
    // '.'; a text that does not end in a '.' and digits is left alone.
    void StripTrailingZeros();
    // Appends value with a vulgar fraction for whole quarters and thirds (6½, ⅓, 1¾), else with
    // up to six decimals and no trailing zeros. Out of int32 range: "number_too_large".
    void AppendFraction(double value);

    // --- Scanning and parsing ---------------------------------------------------------------
    // Readers take a caller-owned byte position and move it over what they consumed; they never
    // change the string. A position outside 0..Length() is read as the nearest end.

    // Reads an optional '-' and decimal digits after blanks (not line breaks; '+' is no sign).
    // 0 when no digit follows. A value beyond int32 saturates to INT32_MAX / INT32_MIN (all its
    // digits are consumed). pos ends after the digits, or after the blanks and '-' without any.
    int32_t ParseInt(int& pos) const;
    // The same from position 0, reporting no end position.
    int32_t ParseInt() const;
    // As ParseInt; value is 0 unless digits follow. True when at least one digit was read.
    bool ReadInt(int& pos, int32_t& value) const;
    // Reads an optional '-', digits, and a '.' with fraction digits; no exponent, no grouping.
    // 0 when no digit follows; a lone '-' gives negative zero. pos ends after the last digit,
    // or after a '.' without fraction digits.
    double ParseReal(int& pos) const;
    double ParseReal() const;
    // As ParseReal; true when at least one digit (before or after the '.') was read.
    bool ReadReal(int& pos, double& value) const;
    // Reads count characters (fewer at the end of the text), taking each hex digit into the
    // value (wrapping) and stepping over any other byte. count <= 0: 0, pos unchanged.
    uint32_t ParseHex(int& pos, int count) const;
    uint64_t ParseHex64(int& pos, int count) const;
    // Skips non-word characters, then copies the run of word characters (letters, digits,
    // * + - _) into out (cleared); pos ends after the run. True when out is not empty.
    bool NextWord(int& pos, String8& out) const;
    // As NextWord with '?' counted as a word character.
    bool NextWordWithQuery(int& pos, String8& out) const;
    // Skips blanks, copies up to the next blank (line breaks included) into out (cleared); pos
    // ends on that blank. True when out is not empty.
    bool NextToken(int& pos, String8& out) const;
    // Copies from pos up to the separator or the end into out (cleared); pos is left ON the
    // separator. False when pos is at the end or the field is empty: an empty field between two
    // separators also answers false, so false alone does not mean the list has ended.
    bool NextField(int& pos, char separator, String8& out) const;
    // NextField with LF as the separator.
    bool NextLine(int& pos, String8& out) const;
    // Copies up to count characters from pos into out (cleared). True when anything was copied.
    bool NextChars(int& pos, int count, String8& out) const;
    // out becomes the text from pos to the end; pos is not moved. True when out is not empty.
    bool RestFrom(int pos, String8& out) const;
    // Moves pos over blanks (TAB, VT, FF, space) / over white space (line breaks too).
    void SkipBlanks(int& pos) const;
    void SkipWhiteSpace(int& pos) const;
    // Moves pos just past the next c (true); without one, pos becomes Length() (false).
    bool SkipPastChar(int& pos, char c) const;
    // Moves pos just past the next occurrence of text (true); without one, pos becomes Length()
    // (false). An empty string or an absent or empty text answers false with pos unchanged.
    bool SkipPastText(int& pos, const char* text) const;
    // When the byte at pos is c, steps over it (true); else false, pos unchanged.
    bool MatchChar(int& pos, char c) const;
    // When the text at pos begins with text (present), steps over it (true); else false, pos
    // unchanged. An empty text always matches.
    bool MatchText(int& pos, const char* text) const;
    // Moves pos over white space, then reads one board point there (ParsePointText of the
    // board library, which defines these two members) and returns its code, 381 when none.
    int ReadPoint(int& pos, int boardSize, bool noSgfLetters, bool allowLowercaseA1) const;
    // As ReadPoint, storing the code in point; true when a point (not 381) was read.
    bool ReadPointChecked(int& pos, int boardSize, int& point, bool noSgfLetters,
                          bool allowLowercaseA1) const;

    // --- Search, replacement and further editing --------------------------------------------
    // Case-insensitive matching uses the loose rule: a byte s of this string matches t when they
    // are equal, or s lies in 'A'..'z' and they differ only in bit 0x20. Word characters are
    // letters, digits and * + - _; alphanumeric word characters letters and digits.

    // Whether text occurs; false for an absent or empty text or an empty string.
    bool Contains(const char* text, bool caseSensitive) const;
    // Whether text (present) occurs by the loose rule; an empty text gives true.
    bool ContainsNoCase(const char* text) const;
    // Index of the first exact occurrence; -1 when none or either text is empty.
    int FindText(const char* text) const;
    // Whether the string begins / ends with text; false for an absent or empty text, an empty
    // string or (EndsWith) a text longer than the string.
    bool StartsWith(const char* text, bool caseSensitive) const;
    bool EndsWith(const char* text, bool caseSensitive) const;
    // Number of leading bytes the string shares with text (0 for an absent text).
    int CommonPrefixLength(const char* text) const;
    // Whether the string holds c in upper or lower case (other bytes are looked for as they are).
    bool ContainsCharNoCase(char c) const;
    // Index of the last c, -1 when none.
    int FindLastChar(char c) const;
    // Index of the first byte that is one of chars; -1 when none or either text is empty.
    int FindAnyOf(const char* chars) const;
    // Whether text occurs as a whole word: neither the byte before nor the byte after the
    // occurrence is a word character. False for an absent or empty text or an empty string.
    bool ContainsWord(const char* text, bool caseSensitive) const;
    // As ContainsWord with alphanumeric word characters.
    bool ContainsAlnumWord(const char* text, bool caseSensitive) const;
    // Whether a whole word equal to text starts at index: the byte there is a word character,
    // the byte before it is not, text matches there and the byte after the match is not.
    bool IsWordAt(int index, const char* text, bool caseSensitive) const;
    bool IsAlnumWordAt(int index, const char* text, bool caseSensitive) const;

    // Replaces every from by to; returns the count (0 when from equals to).
    int ReplaceChar(char from, char to);
    // Removes every c; returns the count.
    int RemoveChar(char c);
    // Replaces every occurrence of from by to (absent counts as empty), left to right; the
    // inserted text is never searched again. Returns the count; an absent or empty from
    // replaces nothing.
    int ReplaceText(const char* from, const char* to);
    // Replaces the first occurrence of from by to; whether it did.
    bool ReplaceFirst(const char* from, const char* to);
    // Replaces the one byte at index (0..Length() - 1) by the text of other.
    void ReplaceAt(int index, const String8& other);
    // Removes count bytes at index (both clamped to at least 0, count to what remains); returns
    // the new length.
    int Delete(int index, int count);
    // Keeps the first n bytes (n clamped to at least 0); returns the new length.
    int Truncate(int n);
    // Cuts the text at the first c; no change when there is none.
    void TruncateAtChar(char c);
    // Removes the '&' of a menu mnemonic ("&&" becomes "&") and returns the key (capitals for
    // letters); 0, nothing changed, when there is no '&' before a letter, digit or '&'.
    char RemoveMnemonic();
    // Turns a label with a trailing key suffix " (K)" into one with a '&' mark on the key (or
    // with stripOnly, strips the suffix); a "& " in the label is doubled first.
    void ApplyMnemonicSuffix(bool stripOnly);

    // Placeholder members: each replaces the FIRST placeholder byte by a text and answers true,
    // or answers false and changes nothing when there is none.
    bool ReplaceCharWithText(char placeholder, const String8& text);
    bool ReplaceCharWithInt(char placeholder, int32_t value);
    bool ReplaceCharWithGroupedInt(char placeholder, int32_t value, int32_t language);
    bool ReplaceCharWithReal(char placeholder, int32_t decimals, double value);
    bool ReplaceCharWithFraction(char placeholder, double value);

    // --- Fields, file names, hashing and encodings ------------------------------------------
    // Separated lists: fields are numbered from 0 and separated by one byte. A non-empty text has
    // one field more than it has separators; the empty text has none. Where stated, a NUL
    // separator means that there is no separator. Rebuilding members keep every field at its
    // index, empty first and last fields included.

    // Number of fields: separators + 1 for a non-empty text, 0 for the empty text.
    int FieldCount(char separator) const;
    // out becomes field index; empty when index < 0 or index >= FieldCount().
    void GetField(int index, String8& out, char separator) const;
    // out becomes the text before the first separator; the whole text when the separator is NUL
    // or absent.
    void FirstField(String8& out, char separator) const;
    // out becomes field 1; empty when the separator is NUL or absent.
    void SecondField(String8& out, char separator) const;
    // Appends the separator (unless this text is empty or the separator is NUL), then field.
    void AppendField(const String8& field, char separator);
    // False, nothing appended, for the empty text; otherwise appends c unless it is NUL, true.
    bool AppendIfNotEmpty(char c);
    // Replaces field index; index == FieldCount() appends; other indexes change nothing.
    void SetField(int index, const String8& field, char separator);
    // Removes field index; an index outside the list changes nothing.
    void RemoveField(int index, char separator);
    // Places field before field index (index == FieldCount() appends); other indexes change
    // nothing.
    void InsertField(int index, const String8& field, char separator);
    // When the separator occurs: out becomes the text after its last occurrence, this text is
    // cut before it, true. Otherwise false and neither string changes.
    bool PopLastField(String8& out, char separator);
    // Index of the first field equal to value (byte for byte, or by the loose case rule), -1 if
    // none. An empty value matches an empty field.
    int FindField(const String8& value, char separator, bool caseSensitive) const;
    // Index of the first field whose key (its text before the first keySeparator; all of it
    // when keySeparator is NUL or absent) equals key exactly; -1 if none.
    int FindFieldByKey(const String8& key, char separator, char keySeparator) const;

    // Hash of the first TAB-separated column (all of its bytes); 0 when that column is empty.
    // Stable within one process only: nothing stored may depend on it.
    uint32_t Hash() const;
    // Whether any byte is 0x80 or above.
    bool HasNonAscii() const;
    // Code points of the UTF-8 text, counting up to the first ill-formed or cut-off sequence.
    int CodePointCount() const;
    // Whether the text is well-formed UTF-8 (the empty text is).
    bool IsValidUTF8() const;
    // Replaces every byte that does not belong to a well-formed UTF-8 sequence by U+FFFD, so
    // that a text kept as read can be shown; whether anything was replaced.
    bool ReplaceInvalidUTF8();
    // Number of maximal runs of word characters (ASCII letters, digits, * + - _).
    int CountWords() const;
    // Whether every code point passes IsHangulCodePoint; true for the empty text. An ill-formed
    // sequence ends the decoding as in CodePointCount.
    bool IsHangul() const;

    // Clears points, then appends the point code (col + 20 * (row from top - 1)) of every board
    // coordinate in the text ("Q16", "d4": a column letter without I and a row of 1 to 19 standing
    // alone) that lies on a board of boardSize lines, once each, in order of first appearance.
    // Returns whether any was found.
    bool FindBoardPoints(int boardSize, List& points) const;

    // Replaces each byte of " ? [ ] / \ = ^ | + < > : ; , % * by '_'; true if any was replaced.
    bool MakeSafeFileName();
    // Appends '/' unless the text is empty or ends with '/', then component; returns *this.
    String8& AppendPathComponent(const String8& component);
    // Replaces the extension of the last path component (the text after its last '.') by
    // extension, or appends '.' and extension when that component has no '.'.
    void SetExtension(const String8& extension);
    // out becomes the text after the last '/'; the whole text when there is none.
    void GetFileName(String8& out) const;

    // Chained appends by the growth rule of Append; null texts and NUL chars append nothing.
    String8& operator<<(const String8& other) { return Append(other); }
    String8& operator<<(const char* text) { return Append(text); }
    String8& operator<<(char c) { return AppendChar(c); }

    // --- Typography and placeholder expansion -----------------------------------------------
    // Typographic text for a language: the double quotation marks of the language are
    // French "« " / " »", Spanish "«" / "»", German "„" / "“", every other language "“" / "”".

    // Append the opening / closing double quotation mark of the language.
    void AppendOpeningQuote(int language);
    void AppendClosingQuote(int language);
    // Turns typewriter punctuation into typographic text in place: quotes and apostrophes,
    // double and triple hyphens as dashes, three dots as an ellipsis, CR, "\n" and <br> tags as
    // the line separator U+2028, a doubled space after a word as one, and a single word between
    // single emphasis markers ("*" or "_") doubled. True when a quote, apostrophe, dash, dots or
    // break tag was replaced or a space removed.
    bool ApplyTypography(int language);
    // Makes the text one line: line breaks become " – ", surrounding white space goes, em dashes
    // become en dashes, double spaces single.
    void FlattenLines();
    // Inserts prefix at the front and appends suffix (either may be null); returns *this.
    String8& Enclose(const char* prefix, const char* suffix);
    // Replaces each placeholder "#key#" (key without spaces; "_xx" suffixes choose the language)
    // by a string id's text or a keyword's expansion in the language; an expansion that comes
    // out empty leaves its placeholder. Expansions inside replacements are expanded too, at most
    // kMaxPlaceholderExpansions in all per call. colour (1 black, 2 white, 0 none; colour keywords
    // set it) picks the colour name that fills a "^" of a replacement.
    void ExpandPlaceholders(int language, int colour);
    static constexpr int kMaxPlaceholderExpansions = 200;

    // --- Translation by string id and placeholders ------------------------------------------

    // A copy of the text of stringId in the user-interface language.
    explicit String8(int stringId);
    // Append the count in decimal, a space and the noun: one for a count of exactly 1, other
    // for every other count.
    void AppendCount(int count, const char* one, const char* other);
    // The same as a text of its own: "1 game", "2 games", as every count the program prints.
    static String8 Counted(int count, const char* one, const char* other);
    // The same with the translated noun, singular or plural (games, files, game trees, players).
    void AppendGameCount(int count);
    void AppendFileCount(int count);
    void AppendTreeCount(int count);
    void AppendPlayerCount(int count);
    // The same with a NO-BREAK SPACE and the generic noun pair, in the given language.
    void AppendCountInLanguage(int count, int language);
    // Appends the count phrase template of the language with its "^" replaced by the count
    // (grouped by the language's thousands separator) and its first space made a NO-BREAK SPACE.
    void AppendCountPhrase(int count, int language);

  private:
    // Grows so that a text of length n fits, by the append rule, keeping the text. False,
    // nothing changed, when n is above kMaxLength (reported as a programmer's mistake).
    bool GrowForAppend(int64_t n);
    // Appends count bytes, growing by the append rule or, with exactFit, to an exact fit.
    // False, nothing changed, when the text would pass kMaxLength.
    bool AppendRaw(const char* bytes, int64_t count, bool exactFit);
    // Replaces the storage by a block of exactly capacity bytes + NUL, keeping the text.
    void Reallocate(int capacity);
    // Makes an empty string hold the exact fit for a text of length n (inline when n <= 17).
    void AllocateExact(int n);
    // In place assignment of count bytes by the SetText rule.
    void AssignInPlace(const char* bytes, int count);
    void FreeHeap();
    // AppendChar when the byte does not fit (or is NUL).
    String8& AppendCharGrowing(char c);

    char* m_pString;                     // the text: m_buffer (inline) or a heap block
    int32_t m_length;                    // bytes before the terminating NUL
    int32_t m_maxLength;                 // capacity; kInlineCapacity exactly when inline
    char m_buffer[kInlineCapacity + 1];  // inline storage: 17 bytes and the NUL
};

// Plain NUL-terminated text helpers of the string module.
size_t SafeWcsLen(const wchar_t* text);
// -1, 0, 1 by signed bytes; identical pointers compare equal.
int CompareText(const char* a, const char* b);
int CompareTextNoCase(const char* a, const char* b);
// True when text begins with prefix (an empty prefix always).
bool TextStartsWith(const char* text, const char* prefix);
bool TextStartsWithNoCase(const char* text, const char* prefix);
// First occurrence of pattern, null if none; an empty pattern matches at the start.
const char* FindTextIn(const char* text, const char* pattern);
const char* FindTextInNoCase(const char* text, const char* pattern);
const char* FindCharIn(const char* text, char c);
const char* FindLastCharIn(const char* text, char c);

// The path separator, '/'.
char PathSeparatorChar();
// True for code points of the Hangul blocks (jamo, compatibility jamo, enclosed, extended
// jamo, syllables) and of the half- and full-width forms U+FF00..U+FFEF.
bool IsHangulCodePoint(uint32_t codePoint);
// Encoding number of an IANA charset name through the text hooks; UTF-8 without text hooks.
int EncodingFromCharsetName(const String8& charsetName);
// IANA charset name of an encoding through the text hooks; out unchanged without text hooks.
void CharsetNameOfEncoding(int encoding, String8& out);
