// The text module: owns the process-wide translation table (user-interface texts by string id)
// and string store (interned game-information texts), and gives the core short accessors to
// them: Translate, LocalizeValue, language names and the placeholder keywords of book texts.
// Main thread only; started and stopped once per process by the core start-up.
#pragma once

#include "foundation/String8.h"

class StringStore;
class TranslationTable;

// Initial slot count of the global string store.
constexpr int kStringStoreInitialCapacity = 65536;

// Creates the translation table from languageFilePath in language, or re-targets the existing
// one (SetLanguage); creates the string store once. The last two paths are not used. Always true.
bool InitTextModule(int language, const String8& languageFilePath, const String8& gameInfoFilePath,
                    const String8& onomasticonFilePath);
// Destroys the translation table (a later Init creates a new one) and releases the shared
// code-point array. The string store lives until the process ends.
void FiniTextModule();

// The tables; null before InitTextModule (the table also after FiniTextModule).
TranslationTable* GetTranslationTable();
StringStore* GetStringStore();

// The table's user-interface language; 9 (English) when no table exists.
int CurrentLanguage();
// The text of a string id in the current / the given language (with the table's fallbacks).
// Valid until the table changes; without a table, the empty text.
const String8& Translate(int stringId);
const String8& TranslateTo(int stringId, int language);
// A shared empty text that never holds text.
const String8& EmptyText();
// Entry index of the string store (index below its count; the module must be started).
String8& GetStoredString(int index);

// Replaces value by its text in language through the string store, or through the fixed
// game-information terms (string ids 3800..3810); true when value was replaced. Values are kept
// in English, so language 9 never replaces. column: see StringStore::GetLanguageText.
bool LocalizeValue(String8& value, bool column, int language);
bool LocalizeValueForUI(String8& value, bool column);
// The name of language written in displayLanguage (-1: the user-interface language); false,
// out unchanged, for an id without a name.
bool GetLanguageName(int language, String8& out, int displayLanguage);
// The string id of a placeholder keyword ("Answer", "ko", "btp"...), 0 for any other text.
// A first character 'b' or 'w' stores 1 or 2 through colour (when not null) even when the rest
// does not match.
int PlaceholderStringId(const String8& keyword, int* colour);
// The expansion of a placeholder keyword in language: a string id's text, "app" the application
// name, "ver" its version. False, out emptied, for an unknown keyword.
bool ExpandPlaceholder(const String8& keyword, int language, int* colour, String8& out);
