// ModuleText: the text questions of the diagram module, answered on UTF-8 bytes through
// utf8proc: user-perceived characters (extended grapheme clusters), canonical equivalence, and
// one step of decoding that never reads past a sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kirvano {

// The first n user-perceived characters of text, or the whole text when it has n or fewer; a
// negative n gives the empty text. A byte that starts no well-formed UTF-8 sequence counts as
// one character of its own, so the result never ends inside a sequence.
std::string prefixText(int64_t n, std::string_view text);

// True when the two texts are canonically equivalent (equal after NFC). Texts that are not
// well-formed UTF-8 are equal only when their bytes are.
bool textsEqual(std::string_view a, std::string_view b);

// Decodes the code point that starts at text[pos]: sets length to the bytes it takes and
// answers the code point, or answers -1 with length 1 for a byte that starts no well-formed
// sequence (cut off, overlong, surrogate, above U+10FFFF). pos must be below text.size().
int32_t decodeCodePoint(std::string_view text, size_t pos, size_t& length);

// The decimal integer of text: an optional '+' or '-' and one or more ASCII digits, nothing
// else; none when the text is another one or the value does not fit 64 bits.
std::optional<int64_t> parseDecimalInteger(std::string_view text);

}  // namespace Kirvano
