// TranslationTable: the user-interface texts of every language, by string id (1..6799), read
// from a TMX 1.4 translation file. Lookups fall back along a fixed chain (traditional to
// simplified Chinese, built-in texts, English) and end in a visible "TODO: <id>" marker, which
// is kept apart from the texts so that it never reaches a written file.
// Main thread only.
#pragma once

#include <cstdint>

#include "foundation/String8.h"

class XMLFileWriter;
class XMLReader;

class TranslationTable {
  public:
    // Valid string ids are 1 .. kMaxStringIds - 1; id 0 is the empty text.
    static constexpr int kMaxStringIds = 6800;
    static constexpr int kLanguageSlots = 32;

    // Builds the English and note tables and reads the file at path (a missing or unreadable
    // file leaves them empty). Falls back to English when the file has no table for language.
    TranslationTable(const String8& path, int language);
    ~TranslationTable();
    TranslationTable(const TranslationTable&) = delete;
    TranslationTable& operator=(const TranslationTable&) = delete;

    // id below 6800 (compared unsigned).
    static bool IsValidId(int id) { return static_cast<unsigned>(id) < kMaxStringIds; }

    // "TODO: " and the id: what Get shows for an id without any text.
    static String8 MissingMarkerText(int id);

    int Language() const { return m_language; }
    const String8& Path() const { return m_path; }
    bool IsModified() const { return m_modified; }
    bool HasTable(int language) const { return m_texts[language & 31] != nullptr; }
    // LanguageSet mask of the languages whose text of id changed since the file was read
    // (bit 0: the note); 0 for ids out of range.
    uint32_t ChangedMask(int id) const;
    // The translator's note of id (the entry of the language-0 table).
    const String8& Note(int id) const;

    // The text of id in language (28: the current language) with fallbacks: the language's
    // text; for traditional Chinese the simplified one; a built-in text; English; finally the
    // marker "TODO: " and the id. Ids 0 and from 6800 on (and negative ones) give the empty text.
    // The reference stays valid until the entry changes or the table is destroyed.
    const String8& Get(int id, int language);
    // Stores a text (ids outside 1..6799 are ignored), creating the language's table; marks the
    // id changed when the text differs.
    void Set(int id, const String8& text, int language);
    // Stores the text built into the program for id into language's table (which must exist);
    // false when id has none. Change marks are not touched.
    bool BuiltInText(int id, int language);
    // Switches the user-interface language; a new path first empties every table and reads that
    // file. A language without a table falls back to English.
    void SetLanguage(int language, const String8& path);
    // Reads a TMX file into the tables; afterwards nothing counts as changed. Nothing for an
    // empty path or a file that cannot be opened.
    void ReadTMXFile(const String8& path);
    // Reads one unit; reader stands on a "tu" element.
    void ReadTMXUnits(XMLReader& reader);
    // Writes the texts (language 0: every language; else English and that language) as a TMX
    // file, optionally with notes and only the changed texts; false when the file cannot be
    // created. Markers of missing texts are never written.
    bool WriteTMXFile(const String8& path, bool withNotes, bool onlyChanged, int language);
    void WriteTMXUnit(XMLFileWriter& writer, int id, bool withNotes, bool onlyChanged,
                      int language);

  private:
    // The table of language, allocated (6800 empty texts) on first use.
    String8* TableFor(int language);
    // Stores a text without change marks and marks the used-id cache stale.
    void StoreQuietly(int id, const String8& text, int language);
    // The marker returned for an id without any text.
    const String8& MissingMarker(int id);
    // Empties every entry of every table and the change marks.
    void ClearTexts();

    int32_t m_language;                    // current user-interface language id
    String8 m_path;                        // path of the loaded translation file
    String8* m_texts[kLanguageSlots];      // per language, 6800 texts or null; [0] holds notes
    String8* m_proposals[kLanguageSlots];  // per language, proposed texts or null (editing)
    uint32_t* m_changed;                   // per id, LanguageSet of changed texts; bit 0 note
    bool m_modified;                       // some text or note changed since the read
    int32_t* m_usedIds;                    // cached ids that have an English text (editing)
    bool m_usedIdsValid;                   // m_usedIds is current; cleared by every change
    int32_t m_usedIdCount;                 // entries of m_usedIds
    String8* m_missing;                    // "TODO: <id>" markers, built on first miss, or null
};
