// Text module: translation of user-interface texts by string id.
//
// Interim form: the translation table and the string store come later. Until then the module
// knows no texts: id 0 is the empty text and every other id answers "TODO: " and the id, as a
// missing text does in the full table.
#pragma once

#include "foundation/String8.h"

// Starts the module with a language id and the translation, game-information and onomasticon
// paths; returns true. May be called again after FiniTextModule.
bool InitTextModule(int language, const String8& languageFilePath, const String8& gameInfoFilePath,
                    const String8& onomasticonFilePath);
// Stops the module and forgets its texts.
void FiniTextModule();
// The language the module was started with; 9 (English) before it starts.
int CurrentLanguage();
// The text of stringId in the current language. The reference stays valid until the module
// stops. Main thread only.
const String8& Translate(int stringId);
