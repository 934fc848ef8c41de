// VisibleText: outside text made safe to print on a terminal. Names, comments and words read
// from a file may hold escape sequences that would retitle, recolour or clear the terminal;
// here every control character becomes a visible escape and overly long texts are cut.
#pragma once

#include <cstdint>

class String8;

// Appends the count bytes of text to out with control characters made visible: C0 controls,
// DEL and bytes that are not part of valid UTF-8 as \xNN, the C1 controls U+0080..U+009F as
// \u00NN; every other UTF-8 character is appended as it is. When text is longer than maxBytes,
// only its first maxBytes bytes (cut at a character boundary) are shown, followed by
// "... (N bytes)". A negative count or maxBytes counts as 0.
void AppendVisibleText(const char* text, int64_t count, int64_t maxBytes, String8& out);
// The same for all of a string.
void AppendVisibleText(const String8& text, int64_t maxBytes, String8& out);
