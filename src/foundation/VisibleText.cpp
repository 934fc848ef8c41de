// Control characters of outside text made visible.
#include "foundation/VisibleText.h"

#include <algorithm>

#include "foundation/String8.h"

namespace {

// Length of the valid UTF-8 sequence at text[at] (of at most end - at bytes): 1..4, or 0 when
// the bytes there are not one (overlong forms and surrogates included).
int SequenceLength(const unsigned char* text, int64_t at, int64_t end, uint32_t& codePoint) {
    const unsigned char lead = text[at];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length = 0;
    uint32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (end - at < length) return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = text[at + i];
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Whether codePoint breaks a line or changes the direction text is shown in: U+2028 and
// U+2029, and the bidirectional marks (the Arabic letter mark U+061C among them), embeddings,
// overrides and isolates.
bool IsLineOrDirectionControl(uint32_t codePoint) {
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x2028 && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

}  // namespace

void AppendVisibleText(const char* text, int64_t count, int64_t maxBytes, String8& out) {
    count = std::max<int64_t>(count, 0);
    const int64_t shown = std::min(count, std::max<int64_t>(maxBytes, 0));
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int64_t at = 0;
    while (at < shown) {
        uint32_t codePoint = 0;
        const int length = SequenceLength(bytes, at, count, codePoint);
        if (length > 0 && at + length > shown) break;  // never cut a character in two
        if (length == 0 || codePoint < 0x20 || codePoint == 0x7F) {
            out.Append("\\x");
            out.AppendHexByte(bytes[at]);
            ++at;
        } else if ((codePoint >= 0x80 && codePoint <= 0x9F) || IsLineOrDirectionControl(codePoint)) {
            out.Append("\\u");
            out.AppendHexByte(static_cast<int32_t>(codePoint >> 8));
            out.AppendHexByte(static_cast<int32_t>(codePoint & 0xFF));
            at += length;
        } else {
            // Byte by byte: the append growth keeps a long text linear, an exact fit would not.
            for (int i = 0; i < length; ++i) out.AppendChar(text[at + i]);
            at += length;
        }
    }
    if (at < count) {
        out.Append("... (");
        out.AppendInt64(count);
        out.Append(" bytes)");
    }
}

void AppendVisibleText(const String8& text, int64_t maxBytes, String8& out) {
    AppendVisibleText(text.Text(), text.Length(), maxBytes, out);
}

void AppendQuotedText(const String8& text, String8& message) {
    AppendVisibleText(text.Text(), text.Length(), text.Length(), message);
}

std::string QuotedText(std::string_view text) {
    const auto count = static_cast<int64_t>(text.size());
    String8 shown;
    AppendVisibleText(text.data(), count, count, shown);
    return std::string(shown.Text(), size_t(shown.Length()));
}
