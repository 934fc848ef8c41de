// Text forms of positions and named positions, and the entries of the reading-position option.
#include "book/FolianPosition.h"

#include <cstdint>
#include <utility>

namespace {

// A decimal count at pos (blanks before it skipped) into value; false when there is no digit,
// or the number is negative or past the int range (ReadInt saturates there), value then
// untouched.
bool ReadCount(const String8& text, int& pos, int& value) {
    int32_t read = 0;
    if (!text.ReadInt(pos, read) || read < 0 || read == INT32_MAX) return false;
    value = read;
    return true;
}

// Whether the byte at pos is a comma; steps over it when it is.
bool SkipComma(const String8& text, int& pos) {
    if (pos >= text.Length() || text[pos] != ',') return false;
    ++pos;
    return true;
}

// Appends a comma and value when value is above 0: an offset of 0 is left out.
void AppendOffset(String8& text, int value) {
    if (value <= 0) return;
    text << ',';
    text.AppendInt(value);
}

}  // namespace

String8 FolianPosition::ToText() const {
    String8 text;
    text.AppendInt(m_blockNumber);
    AppendOffset(text, m_textOffset);
    return text;
}

FolianPosition FolianPosition::FromText(const String8& text) {
    FolianPosition position;
    int pos = 0;
    int block = 0;
    if (!ReadCount(text, pos, block)) return position;
    position.m_blockNumber = block;
    if (SkipComma(text, pos)) (void)ReadCount(text, pos, position.m_textOffset);
    return position;
}

void PositionInFlow::Swap(PositionInFlow& other) {
    flowId.Swap(other.flowId);
    std::swap(n, other.n);
    std::swap(m, other.m);
}

void PositionInFlow::Clear() {
    flowId.Clear();
    n = 0;
    m = 0;
}

String8 PositionInFlow::ToText() const {
    String8 text("#");
    text << flowId << ',';
    text.AppendInt(n);
    AppendOffset(text, m);
    return text;
}

PositionInFlow PositionInFlow::FromText(const String8& text) {
    PositionInFlow position;
    const int hash = text.FindChar('#');
    if (hash < 0) return position;
    String8 rest;
    if (hash + 1 < text.Length()) (void)text.SubString(hash + 1, text.Length() - 1, rest);
    const int comma = rest.FindChar(',');
    if (comma < 0) {
        position.flowId = rest;
        return position;
    }
    if (comma > 0) (void)rest.SubString(0, comma - 1, position.flowId);
    if (position.flowId.IsEmpty()) return position;
    int pos = comma + 1;
    if (ReadCount(rest, pos, position.n) && SkipComma(rest, pos))
        (void)ReadCount(rest, pos, position.m);
    return position;
}

namespace readingpositions {

bool IsStorableId(const String8& id) {
    return !id.IsBlank() && id.FindChar(',') < 0 && id.FindChar('\t') < 0;
}

bool FindEntry(const String8& list, const String8& id, String8& rest) {
    if (!IsStorableId(id)) return false;
    const int index = list.FindFieldByKey(id, '\t', ',');
    if (index < 0) return false;
    list.GetField(index, rest, '\t');
    // The key matched, so the entry is the id, then a comma (or nothing).
    if (!rest.SplitAtChar(',', nullptr)) rest.Clear();
    return true;
}

bool SetEntry(String8& list, const String8& id, const String8& rest) {
    if (!IsStorableId(id)) return false;
    int index = list.FindFieldByKey(id, '\t', ',');
    if (index < 0) index = list.FieldCount('\t');
    String8 entry(id);
    entry << ',' << rest;
    list.SetField(index, entry, '\t');
    return true;
}

String8 FileKey(const String8& path) {
    String8 key;
    for (int i = 0; i < path.Length(); ++i) {
        switch (path[i]) {
            case '%': key << "%25"; break;
            case ',': key << "%2C"; break;
            case '\t': key << "%09"; break;
            default: key.AppendChar(path[i]); break;
        }
    }
    return key;
}

}  // namespace readingpositions
