// Canonical composition (NFC) of UTF-8 texts over GLib, so that texts which differ only in how
// accented letters are encoded compare equal.
#pragma once

#include <string>
#include <string_view>

// The NFC form of a UTF-8 text; a text that is not valid UTF-8 is answered unchanged.
std::string NormalizeNFC(std::string_view text);
