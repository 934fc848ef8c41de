// ModuleText: grapheme clusters and normal forms through utf8proc.
#include "svg/ModuleText.h"

#include <utf8proc.h>

#include <charconv>
#include <cstdlib>

namespace Kirvano {

int32_t decodeCodePoint(std::string_view text, size_t pos, size_t& length) {
    utf8proc_int32_t cp = -1;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
    const utf8proc_ssize_t n = utf8proc_iterate(bytes, utf8proc_ssize_t(text.size() - pos), &cp);
    // utf8proc_iterate takes surrogates and overlong forms apart from the rest; both are refused
    // here by re-encoding the value and comparing lengths.
    if (n <= 0 || cp < 0 || !utf8proc_codepoint_valid(cp)) {
        length = 1;
        return -1;
    }
    utf8proc_uint8_t again[4];
    if (utf8proc_encode_char(cp, again) != n) {
        length = 1;
        return -1;
    }
    length = size_t(n);
    return cp;
}

std::string prefixText(int64_t n, std::string_view text) {
    if (n <= 0) return {};
    size_t pos = 0;
    utf8proc_int32_t state = 0;
    int32_t previous = -1;
    int64_t characters = 0;
    while (pos < text.size()) {
        size_t length = 0;
        const int32_t cp = decodeCodePoint(text, pos, length);
        // A bad byte is a character of its own: it breaks before and after.
        const bool breaks = pos == 0 || cp < 0 || previous < 0 ||
                            utf8proc_grapheme_break_stateful(previous, cp, &state);
        if (breaks) {
            if (characters == n) return std::string(text.substr(0, pos));
            ++characters;
            if (cp < 0) state = 0;
        }
        previous = cp;
        pos += length;
    }
    return std::string(text);
}

namespace {

// NFC of text; none for text that is not well-formed UTF-8.
std::optional<std::string> composed(std::string_view text) {
    utf8proc_uint8_t* out = nullptr;
    const utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                            utf8proc_ssize_t(text.size()), &out,
                                            utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0) return std::nullopt;
    std::string result(reinterpret_cast<const char*>(out), size_t(n));
    std::free(out);
    return result;
}

}  // namespace

bool textsEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const auto ca = composed(a);
    const auto cb = composed(b);
    return ca && cb && *ca == *cb;
}

std::optional<int64_t> parseDecimalInteger(std::string_view text) {
    size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) start = 1;
    if (start == text.size()) return std::nullopt;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    // from_chars takes '-' but not '+'.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    int64_t value = 0;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Kirvano
