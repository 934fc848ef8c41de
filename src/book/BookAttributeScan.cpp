// Attribute scanning and value quoting.
#include "book/BookAttributeScan.h"

#include "foundation/TextBytes.h"

namespace {

bool IsNameChar(char c) {
    return textbytes::IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// Whether c ends a run of bytes that a value takes as they are, inside quotes or outside.
bool EndsPlainRun(char c, bool quoted) {
    if (c == '"' || c == '\0') return true;
    return quoted ? c == '\\' : c == '=' || IsSourceBlank(c);
}

bool IsBareValue(const String8& value) {
    if (value.IsEmpty()) return false;  // an empty value reads back only as ""
    for (int i = 0; i < value.Length(); ++i) {
        if (!IsNameChar(value[i])) return false;
    }
    return true;
}

// Whether the line that begins at pos of a quoted value (just after a LF) would end an element:
// it begins with "::", or it is blank (spaces, tabs, CRs) up to the next LF. The last line of
// the value is never empty in the source: the closing quote follows it.
bool LineEndsElement(const String8& text, int pos) {
    if (pos + 1 < text.Length() && text[pos] == ':' && text[pos + 1] == ':') return true;
    for (int i = pos; i < text.Length(); ++i) {
        if (text[i] == '\n') return true;
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r') return false;
    }
    return false;
}

}  // namespace

bool ScanAttribute(const String8& text, int pos, AttributeScan& out) {
    const int length = text.Length();
    int p = pos;
    while (p < length && IsSourceBlank(text[p])) ++p;
    out.ownLine = p > 0 && (text[p - 1] == '\n' || text[p - 1] == '\r');
    const int nameStart = p;
    if (p >= length || !textbytes::IsLetter(text[p])) return false;
    while (p < length && IsNameChar(text[p])) ++p;
    if (p >= length || text[p] != '=') return false;
    const int nameEnd = p;
    ++p;                                                      // "="
    if (p >= length || IsSourceBlank(text[p])) return false;  // no started value

    out.name.SetTextCount(text.Text() + nameStart, nameEnd - nameStart);
    out.value.Clear();
    out.unclosedQuote = false;
    int firstLiteral = -1;  // positions in value of the first and last escaped bytes
    int lastLiteral = -1;
    bool quoted = false;
    const char* bytes = text.Text();
    while (p < length) {
        const char c = bytes[p];
        if (c == '"') {
            quoted = !quoted;
            ++p;
        } else if (quoted && c == '\\') {
            if (++p >= length) break;  // a backslash at the very end escapes nothing
            if (firstLiteral < 0) firstLiteral = out.value.Length();
            lastLiteral = out.value.Length();
            out.value.AppendChar(bytes[p++]);
        } else if (!quoted && IsSourceBlank(c)) {
            break;
        } else if (!quoted && c == '=') {
            return false;  // a second "=" outside quotes
        } else if (c == '\0') {
            ++p;  // a NUL is no part of a value
        } else {
            // A run of plain bytes, up to the next byte that means something here.
            int end = p + 1;
            while (end < length && !EndsPlainRun(bytes[end], quoted)) ++end;
            out.value.AppendBytes(bytes + p, end - p);
            p = end;
        }
    }
    out.unclosedQuote = quoted;
    out.end = p;
    out.collected = out.name;
    out.collected.AppendChar('=');
    out.collected.Append(out.value);

    // Outer blanks go unless a backslash made them literal. Every double quote the value holds
    // was made literal by a backslash (the others open and close quoted parts), so none of them
    // is dropped either.
    int first = 0;
    const int firstKept = firstLiteral < 0 ? out.value.Length() : firstLiteral;
    while (first < firstKept && IsSourceBlank(out.value[first])) ++first;
    int last = out.value.Length();
    while (last > first && last - 1 > lastLiteral && IsSourceBlank(out.value[last - 1])) --last;
    if (first > 0 || last < out.value.Length()) {
        String8 kept;
        kept.SetTextCount(out.value.Text() + first, last - first);
        out.value.Swap(kept);
    }
    return true;
}

void AppendAttributeValue(const String8& value, bool forceQuotes, String8& out) {
    if (!forceQuotes && IsBareValue(value)) {
        out.Append(value);
        return;
    }
    out.AppendChar('"');
    const int last = value.Length() - 1;
    for (int i = 0; i <= last; ++i) {
        const char c = value[i] == '\r' ? ' ' : value[i];
        if (c == '\\' || c == '"' || ((i == 0 || i == last) && IsSourceBlank(c))) {
            out.AppendChar('\\');
        }
        out.AppendChar(c);
        // An empty quoted part begins a line that would otherwise end the element.
        if (c == '\n' && LineEndsElement(value, i + 1)) out.Append("\"\"");
    }
    out.AppendChar('"');
}
