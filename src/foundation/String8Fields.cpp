// String8 separated lists: counting, reading, writing, finding and removing fields.
#include "foundation/String8.h"

#include <cstring>

namespace {

// The bytes [begin, end) of one field.
struct FieldSpan {
    int begin;
    int end;
};

// End of the field that starts at pos: the next separator, or the end of the text.
int FieldEnd(const char* text, int length, int pos, char separator) {
    if (separator == '\0') return length;
    const void* hit = std::memchr(text + pos, separator, static_cast<size_t>(length - pos));
    return hit == nullptr ? length : static_cast<int>(static_cast<const char*>(hit) - text);
}

// Visits the fields of a non-empty text in order; visit(index, span) returns false to stop.
// Returns the number of fields visited.
template <typename Visit>
int VisitFields(const char* text, int length, char separator, Visit visit) {
    if (length == 0) return 0;
    int index = 0;
    int pos = 0;
    for (;;) {
        const int end = FieldEnd(text, length, pos, separator);
        if (!visit(index, FieldSpan{pos, end})) return index + 1;
        ++index;
        if (end >= length) return index;
        pos = end + 1;
    }
}

bool SpanEquals(const char* text, FieldSpan span, const String8& value) {
    const int n = span.end - span.begin;
    return n == value.Length() && std::memcmp(text + span.begin, value.Text(), n) == 0;
}

}  // namespace

int String8::FieldCount(char separator) const {
    return VisitFields(m_pString, m_length, separator, [](int, FieldSpan) { return true; });
}

void String8::GetField(int index, String8& out, char separator) const {
    out.Clear();
    if (index < 0) return;
    VisitFields(m_pString, m_length, separator, [&](int i, FieldSpan span) {
        if (i < index) return true;
        out.AssignBytes(m_pString + span.begin, span.end - span.begin);
        return false;
    });
}

void String8::FirstField(String8& out, char separator) const {
    out.AssignBytes(m_pString, FieldEnd(m_pString, m_length, 0, separator));
}

void String8::SecondField(String8& out, char separator) const {
    const int first = FieldEnd(m_pString, m_length, 0, separator);
    if (first >= m_length) {
        out.Clear();
        return;
    }
    const int end = FieldEnd(m_pString, m_length, first + 1, separator);
    out.AssignBytes(m_pString + first + 1, end - first - 1);
}

void String8::AppendField(const String8& field, char separator) {
    if (m_length > 0 && separator != '\0') AppendChar(separator);
    Append(field);
}

bool String8::AppendIfNotEmpty(char c) {
    if (m_length == 0) return false;
    AppendChar(c);
    return true;
}

namespace {

enum class FieldEdit { kReplace, kRemove, kInsert };

// Rebuilds list without changing any other field: the field at index is replaced, removed, or
// has field inserted before it. The caller has checked that index is a field of the list.
void RebuildList(String8& list, int index, const String8* field, char separator, FieldEdit edit) {
    String8 rebuilt;
    bool first = true;
    auto add = [&](const char* bytes, int count) {
        if (!first && separator != '\0') rebuilt.AppendChar(separator);
        rebuilt.AppendBytes(bytes, count);
        first = false;
    };
    const char* text = list.Text();
    VisitFields(text, list.Length(), separator, [&](int i, FieldSpan span) {
        if (i == index && edit != FieldEdit::kRemove) add(field->Text(), field->Length());
        if (i != index || edit == FieldEdit::kInsert) add(text + span.begin, span.end - span.begin);
        return true;
    });
    list.Swap(rebuilt);
}

}  // namespace

void String8::SetField(int index, const String8& field, char separator) {
    const int count = FieldCount(separator);
    if (index == count) {
        AppendField(field, separator);
    } else if (index >= 0 && index < count) {
        RebuildList(*this, index, &field, separator, FieldEdit::kReplace);
    }
}

void String8::RemoveField(int index, char separator) {
    if (index >= 0 && index < FieldCount(separator)) {
        RebuildList(*this, index, nullptr, separator, FieldEdit::kRemove);
    }
}

void String8::InsertField(int index, const String8& field, char separator) {
    const int count = FieldCount(separator);
    if (index == count) {
        // An empty text has no field to keep, so an empty field appended to it is no field.
        if (count > 0 && separator != '\0') AppendChar(separator);
        Append(field);
    } else if (index >= 0 && index < count) {
        RebuildList(*this, index, &field, separator, FieldEdit::kInsert);
    }
}

bool String8::PopLastField(String8& out, char separator) {
    if (separator == '\0') return false;
    const char* last = FindLastCharIn(m_pString, separator);
    if (last == nullptr) return false;
    const int pos = static_cast<int>(last - m_pString);
    out.AssignBytes(m_pString + pos + 1, m_length - pos - 1);
    SetLength(pos);
    return true;
}

int String8::FindField(const String8& value, char separator, bool caseSensitive) const {
    int found = -1;
    String8 field;
    VisitFields(m_pString, m_length, separator, [&](int i, FieldSpan span) {
        bool equal = false;
        if (caseSensitive) {
            equal = SpanEquals(m_pString, span, value);
        } else if (span.end - span.begin == value.Length()) {
            field.AssignBytes(m_pString + span.begin, span.end - span.begin);
            equal = field.EqualsNoCase(value);
        }
        if (equal) found = i;
        return !equal;
    });
    return found;
}

int String8::FindFieldByKey(const String8& key, char separator, char keySeparator) const {
    int found = -1;
    VisitFields(m_pString, m_length, separator, [&](int i, FieldSpan span) {
        const int keyEnd = FieldEnd(m_pString, span.end, span.begin, keySeparator);
        if (SpanEquals(m_pString, FieldSpan{span.begin, keyEnd}, key)) found = i;
        return found < 0;
    });
    return found;
}
