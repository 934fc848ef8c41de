// Walking the translation units of a TMX file with the pull parser: shared by the translation
// table and the string store, which file the texts of a unit differently.
#pragma once

#include "foundation/XMLReader.h"

class String8;

// The language of the "tuv" element the reader stands on: its xml:lang tag, or its lang tag
// when xml:lang is absent or empty (LanguageFromTag).
int TMXVariantLanguage(XMLReader& reader);

// Reads the rest of the element named name on which the reader stands, skipping any elements
// inside it, and copies its text into out.
void ReadTMXElementText(XMLReader& reader, const char* name, String8& out);

// Opens the file at path and calls unit(reader) for every "tu" inside tmx/body, with the reader
// standing on it. Nothing for an empty path; a file that cannot be opened reads as empty.
template <typename Unit>
void ForEachTMXUnit(const String8& path, Unit unit) {
    if (path.IsEmpty()) return;
    XMLReader reader(path);
    while (reader.NextElement(nullptr)) {
        if (!reader.IsElement("tmx")) continue;
        while (reader.NextElement("tmx")) {
            if (!reader.IsElement("body")) continue;
            while (reader.NextElement("body")) {
                if (reader.IsElement("tu")) unit(reader);
            }
        }
    }
}
