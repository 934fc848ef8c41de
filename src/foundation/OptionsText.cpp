// Options registry: real-number access and the editable text form of an option.
#include "foundation/Options.h"

namespace {

double ParseRealText(const String8& text) {
    int pos = 0;
    double value = 0;
    text.ReadReal(pos, value);
    return value;
}

// Replaces every occurrence of from (two bytes) by the text to, earliest first.
void ReplacePairs(const String8& in, const char* from, const char* to, String8& out) {
    out.Clear();
    for (int i = 0; i < in.Length(); ++i) {
        if (in[i] == from[0] &&
            (from[1] == '\0' || (i + 1 < in.Length() && in[i + 1] == from[1]))) {
            out.Append(to);
            if (from[1] != '\0') ++i;
        } else {
            out.AppendChar(in[i]);
        }
    }
}

// The editable form of a value: TAB shown as backslash-t; an int in decimal.
void AppendEditableForm(bool isText, const String8& text, int32_t value, String8& out) {
    if (isText)
        ReplacePairs(text, "\t", "\\t", out);
    else
        out.AppendInt64(value);
}

}  // namespace

double Options::GetReal(int index) {
    return ParseRealText(GetText(index));
}

void Options::SetReal(int index, int decimals, double value) {
    String8 text;
    text.AppendReal(decimals, value);
    StoreText(index, text);
}

void Options::SetFromText(int index, const String8& text) {
    if (IsText(index)) {
        String8 converted;
        ReplacePairs(text, "\\t", "\t", converted);
        StoreText(index, converted);
    } else {
        int pos = 0;
        int32_t value = 0;
        text.ReadInt(pos, value);
        SetInt(index, value);
    }
}

bool Options::GetValueAsText(int index, String8& out) {
    out.Clear();
    if (index < 0 || index >= NumOptions()) return false;
    AppendEditableForm(IsText(index), GetText(index), GetInt(index), out);
    return true;
}

void Options::GetDefaultAsText(int index, String8& out) {
    out.Clear();
    if (index < 0 || index >= NumOptions()) return;
    AppendEditableForm(IsText(index), TextDefault(index), IntDefault(index), out);
}

double Options::GetDefaultReal(int index) {
    return ParseRealText(TextDefault(index));
}
