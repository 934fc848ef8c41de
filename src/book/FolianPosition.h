// FolianPosition: a reading position in a book layout: the number of a block among the counted
// blocks of the whole book, and a text offset in it; (-1, 0) means none. It holds only while
// the layout stays as it is: block numbers move when notes are added or the book changes.
//
// PositionInFlow: the same place named by the book (the anchor of the flow shown: a chapter's
// id and the language run of the flow in it, FlowChapter::AnchorOf) with the text offset, so
// that it survives new page formats and new versions of the book. This is the form stored in
// the settings.
//
// Text forms: a position is "block" or "block,offset" (the offset only when above 0); a named
// position "#id,n" or "#id,n,m" (m only when above 0). Reading never fails: what cannot be read
// is left at none (-1, 0) or at empty / 0. A number past the int range, or a negative one,
// counts as unreadable, so a stored text never yields a number that overflows when stepped.
#pragma once

#include "foundation/String8.h"

struct FolianPosition {
    // The text form; "" for no position is never produced: (-1, 0) gives "-1".
    String8 ToText() const;
    // (-1, 0); then a block number, and when that was read and a comma follows, an offset.
    static FolianPosition FromText(const String8& text);
    // A real position: the block number is 0 or more.
    bool IsReal() const { return m_blockNumber >= 0; }

    bool operator==(const FolianPosition& other) const = default;

    int m_blockNumber = -1;  // counted block number through all sections; -1: none
    int m_textOffset = 0;    // code-point offset in the block's paragraph text; 0 or more
};

class PositionInFlow {
  public:
    PositionInFlow() = default;
    PositionInFlow(const String8& id, int number, int offset) : flowId(id), n(number), m(offset) {}
    virtual ~PositionInFlow() = default;
    PositionInFlow(const PositionInFlow&) = default;
    PositionInFlow& operator=(const PositionInFlow&) = default;

    // n, m, then the id.
    bool operator==(const PositionInFlow& other) const {
        return n == other.n && m == other.m && flowId == other.flowId;
    }
    void Swap(PositionInFlow& other);
    // Empty id, n and m 0.
    void Clear();
    // Whether a flow is named at all (the id is not empty).
    bool IsNamed() const { return !flowId.IsEmpty(); }

    // "#", the id, "," and n, then "," and m when m is above 0.
    String8 ToText() const;
    // Skips past the first "#"; the id up to the next "," or the end; when the id is not
    // empty and a comma follows, n; when that was read and another comma follows, m.
    static PositionInFlow FromText(const String8& text);

    String8 flowId;  // anchor id of the flow's chapter, or the book's id
    int n = 0;       // language run of the flow in its chapter; 0 for the chapter or the book
    int m = 0;       // code-point offset in the flow's text
};

// The option text of every book's reading position: entries "bookId,rest" separated by TABs.
namespace readingpositions {

// Whether id can have an entry: not blank, and without the comma and TAB that separate the
// entries' parts (such an id would never be found again).
bool IsStorableId(const String8& id);
// rest = the text after the first comma of the entry of id; false when there is none, or id
// cannot be stored.
bool FindEntry(const String8& list, const String8& id, String8& rest);
// Replaces the entry of id by "id," + rest, or appends it (after a TAB unless the list is
// empty); every other entry stays byte for byte. False, list unchanged, when id cannot be
// stored.
bool SetEntry(String8& list, const String8& id, const String8& rest);
// The key of a book kept under its file: path with "%", "," and TAB written "%25", "%2C" and
// "%09", so that any path can be stored and found again.
String8 FileKey(const String8& path);

}  // namespace readingpositions
