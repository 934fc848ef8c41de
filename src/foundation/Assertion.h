// Assertion entry of the core, and a few small text helpers without a better home.
//
// CheckAssertion never stops the program: a failed condition is told to the user through the
// alert queue and the caller goes on as if it had held. C++ `assert` stays for programmer
// mistakes that must stop a debug build.
#pragma once

#include <cstddef>
#include <ostream>

class String8;

// When condition is 0, posts "<file>(<line>) <message>" as an alert of kind 5 (deduplicated),
// where <file> is the base name of sourcePath: what follows its last '/' or '\\' (a path
// ending in a separator stays whole). A null message or path adds nothing. Returns in every
// case.
void CheckAssertion(int condition, const char* message, const char* sourcePath, int line);

// The next label letter of 'A'..'Z', 'a'..'z': 'Z' gives 'a', 'z' stays 'z'.
int NextLabelLetter(int letter);
// The next label letter of 'a'..'z', 'A'..'Z': 'z' gives 'A', 'Z' stays 'Z'.
int NextLabelLetterLowerFirst(int letter);
// Number of decimal digits of value; 1 for every value below 10, negative ones included.
int CountDecimalDigits(int value);
// Length of a NUL-terminated text; 0 for null.
size_t SafeStrLen(const char* text);

// Writes the bytes of text up to its NUL; nothing for an empty text.
std::ostream& operator<<(std::ostream& stream, const String8& text);
