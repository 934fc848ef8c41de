// Bridges between the core's String8 and the UTF-8 text the desktop layer (GTK, GIO, cairo)
// takes, and the texts of string ids. Process-wide, no state, any thread.
#pragma once

#include <optional>
#include <string>

#include "foundation/String8.h"

// The text's bytes when they are valid UTF-8; none otherwise.
std::optional<std::string> ToDesktopText(const String8& text);
// out = the bytes of text up to its first NUL; null empties out.
void FromDesktopText(const char* text, String8& out);
// The translation of stringId in the current user-interface language, as ToDesktopText.
std::optional<std::string> StringIdToDesktopText(int stringId);
// The translation of stringId in language, as ToDesktopText.
std::optional<std::string> StringIdToDesktopTextIn(int stringId, int language);
// stringId after the desktop's own replacements (a few texts of the core have a better wording
// on the desktop); any other id unchanged.
int DesktopStringId(int stringId);
// StringIdToDesktopText of DesktopStringId(stringId).
std::optional<std::string> DesktopStringIdToText(int stringId);
