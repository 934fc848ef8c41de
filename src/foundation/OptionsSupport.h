// Internal bridge of the options registry and the time helpers to services of the core that
// are built elsewhere: the assertion entry, the text module's language and translations, and
// the String8 number and path members. Each function names the service it stands for; once
// those services are part of the build these forward to them.
#pragma once

#include "foundation/String8.h"

#include <cstdint>

namespace optsupport {

// Reports a programmer mistake (CheckAssertion with a failed condition): never stops.
void ReportFault(const char* message, const char* sourcePath, int line);
// Message of the last ReportFault and how many there were (for tests).
const char* LastFault();
int FaultCount();

// The current user-interface language id (CurrentLanguage); 9 until a text module answers.
int CurrentLanguageId();
// The translated text of a string id (Translate); the built-in English text for the ids the
// registry uses, empty for others.
const String8& TranslatedText(int stringId);

// String8::ParseInt / ReadInt: blanks (TAB, VT, FF, space) skipped, optional '-', digits with
// 32-bit wrap; pos is advanced over what was read. True when a digit was read.
bool ReadInt(const String8& text, int& pos, int32_t& value);
// String8::ParseReal / ReadReal: the same with an optional '.' and fraction.
bool ReadReal(const String8& text, int& pos, double& value);
// String8::AppendInt: the value in decimal, '-' first when negative.
void AppendInt(String8& out, int64_t value);
// String8::AppendReal: exactly decimals (0..9) digits after '.', rounded half away from 0;
// values beyond int32 give "number_too_large".
void AppendReal(String8& out, int decimals, double value);
// String8::AppendPathComponent: '/' unless out is empty or ends with '/', then component.
void AppendPathComponent(String8& out, const String8& component);

}  // namespace optsupport
