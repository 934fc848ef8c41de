// Ordered start-up and shut-down of the core modules.
//
// The order matters: the random generators are seeded with the fixed seed before the hash tables
// are filled from them, and the hash tables exist before the text module starts (text hashing
// reads them). Shut-down runs the module exits in its own fixed order.
#pragma once

#include "foundation/String8.h"

// Runs the Init function of every core module in order and answers false at the first one that
// answers false. The host's hook objects must be installed. startLanguage and the three paths
// (translations, game information, onomasticon) go to the text module.
bool InitCoreModules(int startLanguage, const String8& languageFilePath,
                     const String8& gameInfoFilePath, const String8& onomasticonFilePath);

// Deletes the installed hook objects in creation order (SystemHooks, FileHooks, UIHooks,
// TextHooks; they must have been created with new), then runs the exit function of every core
// module in the shut-down order. An exception escaping an exit step is swallowed so that the
// later steps still run.
void ExitCoreModules();
