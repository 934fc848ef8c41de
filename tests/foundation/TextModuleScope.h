// Starts the text module for one test and stops it again, so tests do not share a table.
#pragma once

#include "foundation/String8.h"
#include "foundation/TextModule.h"

// The translation resource shipped with the program.
inline const char* const kLanguageResource = FOLIANS_SOURCE_DIR "/resources/language.tmx";

class TextModuleScope {
  public:
    explicit TextModuleScope(int language = 9, const char* path = kLanguageResource) {
        InitTextModule(language, String8(path), String8(), String8());
    }
    ~TextModuleScope() { FiniTextModule(); }
    TextModuleScope(const TextModuleScope&) = delete;
    TextModuleScope& operator=(const TextModuleScope&) = delete;
};
