// MessageTexts: the English text the program carries for each message about files it cannot
// read as they are (limits met, damaged data) and of the command-line program (their ids are
// in StringIds.h), so that a message is whole even without a translation file. The same
// English texts are in resources/language.tmx.
#pragma once

#include <initializer_list>

#include "foundation/String8.h"
#include "foundation/StringIds.h"

// The text of one of those ids: the translation when the translation table holds one, else
// the English text. out is replaced; every '^' stays for the caller to fill (FillPlaceholders).
void GetMessageText(int stringId, String8& out);
// Replaces the '^' placeholders of text in order by the given values (fewer values leave the
// rest). The values are taken as they are: callers make outside texts visible first.
void FillPlaceholders(String8& text, const char* const* values, int count);
// The text of stringId (GetMessageText) with its '^' filled by values in order.
String8 FilledMessage(int stringId, std::initializer_list<const char*> values);
