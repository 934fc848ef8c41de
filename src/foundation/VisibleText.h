// VisibleText: outside text made safe to print on a terminal or show in a message. Names,
// comments and words read from a file may hold escape sequences that would retitle, recolour or
// clear the terminal, line breaks that would make one message look like two, and bidirectional
// controls that would show a name in another order than it has; here every such character
// becomes a visible escape and overly long texts are cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class String8;

// Appends the count bytes of text to out with control characters made visible: C0 controls
// (line breaks among them), DEL and bytes that are not part of valid UTF-8 as \xNN; the C1
// controls U+0080..U+009F, the line and paragraph separators U+2028 and U+2029 and the
// bidirectional controls U+061C, U+200E, U+200F, U+202A..U+202E and U+2066..U+2069 as \uNNNN; every
// other UTF-8 character is appended as it is. When text is longer than maxBytes,
// only its first maxBytes bytes (cut at a character boundary) are shown, followed by
// "... (N bytes)". A negative count or maxBytes counts as 0.
void AppendVisibleText(const char* text, int64_t count, int64_t maxBytes, String8& out);
// The same for all of a string.
void AppendVisibleText(const String8& text, int64_t maxBytes, String8& out);
// Appends text from outside (a name, a value) quoted in a message, whole, made visible as
// above: the message stays one line and reads in its own order, whatever the text holds.
void AppendQuotedText(const String8& text, String8& message);
// The same as a text of its own, for a message or a line put together from std::string parts.
std::string QuotedText(std::string_view text);
