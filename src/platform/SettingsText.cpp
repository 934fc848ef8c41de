#include "platform/SettingsText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Length of the well-formed UTF-8 sequence at text[i] (lead byte 0x80 or above), or 0 when it
// is not one: overlong forms, surrogates and code points above U+10FFFF are refused, as the
// JSON parser refuses them.
size_t Utf8SequenceAt(const std::string& text, size_t i) {
    const auto byte = [&text](size_t at) -> unsigned {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    };
    const unsigned lead = byte(i);
    const auto tail = [&](size_t at) { return (byte(at) & 0xC0u) == 0x80u; };
    if (lead >= 0xC2 && lead <= 0xDF) return tail(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned second = byte(i + 1);
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return second >= low && second <= high && tail(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned second = byte(i + 1);
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return second >= low && second <= high && tail(i + 2) && tail(i + 3) ? 4 : 0;
    }
    return 0;
}

// The value of the four hex digits at text[i], or -1.
int HexAt(const std::string& text, size_t i) {
    if (i + 4 > text.size()) return -1;
    int value = 0;
    for (size_t k = i; k < i + 4; ++k) {
        const char c = text[k];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

void NoteKey(std::vector<std::string>& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

}  // namespace

std::string RepairSettingsText(const std::string& text, SettingsRepairs& repairs) {
    std::string out;
    out.reserve(text.size());
    int depth = 0;          // arrays and objects open here
    bool expectKey = false; // at depth 1, the next string is a key of the settings object
    std::string key;        // the top-level key whose value is being read
    bool changed = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // A string, copied with its repairs; its content (repaired) is the key at depth 1.
            const bool isKey = depth == 1 && expectKey;
            const size_t start = out.size();
            bool repaired = false;
            out += c;
            ++i;
            while (i < text.size() && text[i] != '"') {
                const auto byte = static_cast<unsigned char>(text[i]);
                if (byte == '\\' && i + 1 < text.size() && text[i + 1] == 'u') {
                    const int unit = HexAt(text, i + 2);
                    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
                    const bool escapeFollows = i + 8 <= text.size() && text.compare(i + 6, 2, "\\u") == 0;
                    const int next = high && escapeFollows ? HexAt(text, i + 8) : -1;
                    if (high && next >= 0xDC00 && next <= 0xDFFF) {
                        out.append(text, i, 12);
                        i += 12;
                    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
                        out += "\\ufffd";  // a surrogate without its pair
                        repaired = true;
                        i += 6;
                    } else {
                        out.append(text, i, 2);  // a malformed escape is the parser's to refuse
                        i += 2;
                    }
                } else if (byte == '\\') {
                    out.append(text, i, std::min<size_t>(2, text.size() - i));
                    i += 2;
                } else if (byte < 0x20) {
                    static const char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 15];
                    changed = true;  // kept as it was, escaped: nothing lost to name
                    ++i;
                } else if (byte < 0x80) {
                    out += text[i++];
                } else if (const size_t length = Utf8SequenceAt(text, i)) {
                    out.append(text, i, length);
                    i += length;
                } else {
                    out += kReplacement;  // one replacement character for each stray byte
                    repaired = true;
                    ++i;
                }
            }
            if (i < text.size()) out += text[i++];
            if (isKey) key.assign(out, start + 1, out.size() - start - 2);
            if (repaired) {
                changed = true;
                if (depth >= 1) NoteKey(repairs.repairedTexts, key);
            }
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                         text[end] == '.' || text[end] == 'e' || text[end] == 'E' ||
                                         text[end] == '+' || text[end] == '-'))
                ++end;
            const std::string number = text.substr(i, end - i);
            if (!std::isfinite(std::strtod(number.c_str(), nullptr))) {
                out += "null";
                changed = true;
                if (depth >= 1) NoteKey(repairs.unreadableNumbers, key);
            } else {
                out += number;
            }
            i = end;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
            expectKey = depth == 1 && c == '{';
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (depth == 1 && c == ':') {
            expectKey = false;
        } else if (depth == 1 && c == ',') {
            expectKey = true;
        }
        out += c;
        ++i;
    }
    return changed ? out : text;
}
