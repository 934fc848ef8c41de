// Whether the program's texts could be read at start. A missing or unreadable translation file
// does not stop the core (the built-in texts stand in), but the user is told why the texts look
// wrong.
#pragma once

#include <string>

#include "foundation/String8.h"

// What is wrong with the translation file at path once the text module has read it: "" when
// the file gave texts, else a sentence naming the file and the reason.
std::string LanguageFileProblem(const String8& path);
