// Reading the text of the settings file so that one bad value costs that value alone: before
// the JSON is parsed, bytes that are not UTF-8 and unpaired surrogates inside a string become
// U+FFFD, control characters in it are escaped, and a number too large for a double becomes
// null. Text that is still not JSON after that is damaged as a whole.
//
// Repairing a string, rather than dropping its setting, keeps the most: a notes text of a
// thousand notes with one stray byte keeps all thousand notes, with one character replaced.
#pragma once

#include <string>
#include <vector>

// What RepairSettingsText changed, by the top-level key of the value it was in (in file order,
// each key once; a key that was itself repaired is named as repaired).
struct SettingsRepairs {
    std::vector<std::string> repairedTexts;     // strings with bytes replaced by U+FFFD
    std::vector<std::string> unreadableNumbers; // numbers beyond a double, made null
};

// text with the repairs above made; text itself when it needs none. Never fails: what it cannot
// repair (bytes outside strings, a missing brace) is left for the JSON parser to refuse.
std::string RepairSettingsText(const std::string& text, SettingsRepairs& repairs);
