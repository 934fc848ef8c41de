// Property classes holding texts: one text (comments, names, game information), the game
// result, texts keyed by board points (labels) and a number with a text (figures); and the
// operations on texts they share: SGF escaping, the sort order of texts and results, result
// parsing and the tags written inside the tag text T.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/String8.h"
#include "tree/Property.h"

// One text in UTF-8.
class TextProperty : public Property {
  public:
    TextProperty(PropID id, bool userFlag) : Property(id, userFlag) {}
    Property* Clone() const override { return new TextProperty(*this); }
    // The text with '\' and ']' escaped; true, also for an empty text.
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // Stores the value: unchanged in UTF-8, else converted from encoding into UTF-8 (through the
    // text hooks); a value the conversion cannot read is kept as read. True.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    bool MatchText(const String8& search, bool caseSensitive) const override;
    bool HasNonAscii() const override { return m_text.HasNonAscii(); }
    // Exchanges the colour markers ^B and ^W (either case) in the text; the number stays.
    void SwapColors() override;
    // By CompareTexts for ordinary columns, by tag value for tag columns 260..291.
    int Compare(const Property& other, bool ascending, int column) const override;

    const String8& Text() const { return m_text; }
    void SetText(const String8& text) { m_text = text; }
    // ReadValue of a UTF-8 value, taking its bytes (value is left empty): a long text is
    // not held twice while it is read.
    void TakeUTF8Value(String8& value) { m_text.Swap(value); }

    // The operations on texts below, applied to this property's text.
    int ParseResult(int& kind, double* score) const;
    void ResultDetail(String8& out) const;
    bool TagValue(PropID tag, String8& out) const;
    bool SetTagValue(PropID tag, const String8& value);
    // The rank value of the text (ParseRankText).
    int RankValue() const;

  protected:
    String8 m_text;  // UTF-8, or the bytes as read when they were not valid in the encoding
};

// The game result (RE), ordered by winner and margin.
class ResultProperty : public TextProperty {
  public:
    ResultProperty(PropID id, bool userFlag) : TextProperty(id, userFlag) {}
    Property* Clone() const override { return new ResultProperty(*this); }
    // By CompareResults; tag columns as a text.
    int Compare(const Property& other, bool ascending, int column) const override;
};

// Texts keyed by board points (LB; MM is read as LB).
class TextListProperty : public Property {
  public:
    TextListProperty(PropID id, bool userFlag) : Property(id, userFlag) {}
    Property* Clone() const override { return new TextListProperty(*this); }
    // Each entry as "point:text" with '\', ']' and ':' escaped, joined by "]["; false when empty.
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // Reads "point:text" and sets the point's text; refused without change when the point is
    // off the board or the text is missing.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    bool MatchText(const String8& search, bool caseSensitive) const override;
    bool HasNonAscii() const override;
    void Transform(const PointTransform& transform) override;

    // Removes key's entry and appends (key, text) at the end; an empty text becomes the letter
    // 'a' plus the number of other entries, at most 'z'.
    void SetText(int key, const String8& text);
    // Copies the text of key into out; false when key has none.
    bool GetText(int key, String8& out) const;
    // Whether any entry's text equals text.
    bool ContainsText(const String8& text) const;
    // Removes key's entry when there is one.
    void RemoveKey(int key);
    // Number of entries, and entry i (0 <= i < Count()) in order.
    int Count() const { return int(m_entries.size()); }
    int KeyAt(int i) const { return m_entries[size_t(i)].key; }
    const String8& TextAt(int i) const { return m_entries[size_t(i)].text; }

  private:
    struct Entry {
        int32_t key;   // board point
        String8 text;  // its label, UTF-8, never empty
    };
    std::vector<Entry> m_entries;  // in the order set; at most one per key
};

// A figure (FG): a number (-1 for none) and a title.
class IntTextProperty : public Property {
  public:
    IntTextProperty(PropID id, bool userFlag) : Property(id, userFlag) {}
    Property* Clone() const override { return new IntTextProperty(*this); }
    // Empty for number -1, else "number:text" with '\', ']' and ':' escaped; true.
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // The number at the start (-1 without one) and the text after the first ':'; true.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    bool MatchText(const String8& search, bool caseSensitive) const override;
    bool HasNonAscii() const override { return m_text.HasNonAscii(); }

    int32_t Number() const { return m_number; }
    const String8& Text() const { return m_text; }
    void SetNumber(int32_t number) { m_number = number; }
    void SetText(const String8& text) { m_text = text; }

  private:
    int32_t m_number = -1;  // figure flags; -1 when none was given
    String8 m_text;         // title, UTF-8
};

// Result kinds of ParseResult.
enum ResultKind : int {
    kResultScore = 0,       // a score, or a draw
    kResultWin = 1,         // a win without detail
    kResultResign = 2,      // a win by resignation
    kResultTime = 3,        // a win on time
    kResultForfeit = 4,     // a win by forfeit
    kResultVoid = 5,        // no result
    kResultOpen = 6,        // the text "?"
    kResultUnreadable = 7,  // a text that is not a result
    kResultEmpty = 8,       // an empty text
};

// out = text with '\' written as "\\" and ']' as "\]". The other arguments mirror WriteValue and
// are not used.
void EscapeSgfText(const String8& text, PropID id, String8& out, int fileFormat, int boardSize,
                   int encoding);
// The sort order of two texts of property id: ranks, names ignoring case, dates, numbers,
// natural order of game names, else bytes. Reversed when not ascending.
int CompareTexts(PropID id, const String8& a, const String8& b, bool ascending);
// The winner of a result text (1 black, 2 white, 0 none); kind as ResultKind; *score (when
// score is not null) the margin of a score result, else 0.
int ParseResult(const String8& text, int& kind, double* score);
// The order of two results: readable ones first, then by margin (absolute for the score column
// 167, else black wins above white wins). Reversed when not ascending.
int CompareResults(const String8& a, const String8& b, bool ascending, int column);
// out = the part of a result after "B+" or "W+" when something follows, else the whole text.
void ResultDetail(const String8& text, String8& out);
// The value of the tag tag (260..291) inside a tag text: from after the tag's name, past white
// space, up to white space, '+', ',' or ';'. False, out empty, when the tag does not occur.
bool TagValue(const String8& text, PropID tag, String8& out);
// Replaces the value of tag inside text; a blank value removes the whole entry. False, text
// unchanged, when the tag does not occur.
bool SetTagValue(PropID tag, const String8& value, String8& text);
// A rank text ("5d", "3k", "1p", "5d+") as a number that orders ranks; -60 when unreadable.
int ParseRankText(const String8& text);
