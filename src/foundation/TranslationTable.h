// TranslationTable: the user-interface texts of every language, by string id (1..6799), read
// from a TMX 1.4 translation file. Lookups fall back along a fixed chain (traditional to
// simplified Chinese, built-in texts, English) and end in a visible "TODO: <id>" marker, which
// is kept apart from the texts so that it never reaches a written file.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Language.h"
#include "foundation/String8.h"

class XMLFileWriter;
class XMLReader;

// The texts of one language by string id. Texts are kept in blocks of ids made when a text of
// the block is first written: a language with a few texts (most of those of the translation
// file) costs memory for those blocks only, and none is made before the table is read.
class TranslationTexts {
  public:
    static constexpr int kIds = 6800;
    static constexpr int kIdsPerBlock = 128;

    // The text of id (below kIds); the empty text when its block was never written.
    const String8& operator[](int id) const {
        const std::unique_ptr<String8[]>& block = m_blocks[id / kIdsPerBlock];
        return block != nullptr ? block[id % kIdsPerBlock] : Empty();
    }
    // The text of id to write, its block made when needed. The text keeps its address for the
    // life of the table.
    String8& operator[](int id) {
        std::unique_ptr<String8[]>& block = m_blocks[id / kIdsPerBlock];
        if (block == nullptr) block = std::make_unique<String8[]>(kIdsPerBlock);
        return block[id % kIdsPerBlock];
    }
    // Empties every text written.
    void ResetAll();

  private:
    static const String8& Empty();

    std::unique_ptr<String8[]> m_blocks[(kIds + kIdsPerBlock - 1) / kIdsPerBlock];  // or null
};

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

    // The text of id in language (28 and 0: the current language) with fallbacks: the language's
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

    // --- Translation editing, statistics and export -----------------------------------------
    // Tools for maintaining translations (TranslationTableEditing.cpp, TranslationTableQueries.cpp,
    // TranslationTableProposals.cpp, TranslationTableExport.cpp). Language ids outside 0..31
    // and ids outside 0..6799 name nothing: queries answer as for an absent text, commands do
    // nothing. An absent language table counts as all texts empty.

    // Export marks: languages of the touch application's and of the books' translation files.
    static constexpr uint32_t kAppExportLanguages = 0x2861690;    // 4 7 9 10 12 17 18 23 25
    static constexpr uint32_t kBookExportLanguages = 0x800f1690;  // 4 7 9 10 12 16 17 18 19 31

    // The language's table exists.
    bool HasLanguage(int language) const { return TextsOf(language) != nullptr; }
    // Empties every text, note and proposal and zeroes the change masks; the tables stay.
    void ClearAll();
    // The same for the ids first..last inclusive (nothing when last < first).
    void ClearRange(int first, int last);
    // Empties the texts and the note of id in every language; proposals and masks stay.
    void ClearId(int id);
    // Empties everything as ClearAll, then reads the loaded file again.
    void Reload();
    // Stores the translator's note of id when it differs, marking it changed (bit 0).
    void SetNote(int id, const String8& note);
    // Stores the missing-text marker "TODO: <id>" as the English text (never written to files);
    // id 0 keeps the empty text.
    void SetPlaceholder(int id);
    void ClearChanged();
    // Some id / this id / this id in language is marked changed.
    bool AnyChanged() const;
    bool IsChanged(int id) const;
    bool IsChangedIn(int id, int language) const;

    // The language has a non-empty text for id.
    bool HasText(int id, int language) const;
    // The first id (0..6799) whose non-empty text in language equals text; 0 when none.
    int FindId(int language, const String8& text) const;
    // other 0: the non-empty texts of language; else the ids with a text in language and none
    // in other. CountWords sums the words of the same texts.
    int CountTexts(int language, int other) const;
    int CountWords(int language, int other) const;
    // 100 x texts of language / English texts, truncated; 0 without English texts.
    int PercentTranslated(int language) const;
    // The languages whose table exists and that have a code, their number, and the n-th of them
    // (from 0, increasing ids; 0 when there is none).
    int CountLanguages() const;
    LanguageSet Languages() const;
    int LanguageAt(int n) const;
    // The English text of id, or its non-empty text in the current language, contains pattern.
    bool Matches(int id, const String8& pattern, bool caseSensitive) const;
    // The first id after start (before it when backward), wrapping within 0..6799 and never
    // start itself, whose English text contains pattern (inTranslation false) or whose
    // current-language text does (inTranslation true); -1 when none.
    int FindNext(int start, const String8& pattern, bool caseSensitive, bool backward,
                 bool& inTranslation) const;

    // Rebuilds the cached list of ids 1..6799 with an English text when it is stale.
    void BuildUsedIds();
    // Their number; the id at position (0 at or past the end); the position of id (-1 absent).
    int UsedIdCount();
    int UsedIdAt(int position);
    int UsedIdIndex(int id);
    // The first id above id without an English text; 0 when there is none below 6800.
    int NextFreeId(int id) const;

    // The proposed text of id in language; the shared empty text when there is none. Read only:
    // proposals change through SetProposal, MergeLanguage and the accept and clear members.
    const String8& Proposal(int id, int language) const;
    // Stores a proposal for id (1..6799), creating the language's proposal table.
    void SetProposal(int id, const String8& text, int language);
    // A proposal that is not empty and differs from the current text of the same id and language.
    bool DiffersFromProposal(int id, int language) const;
    bool HasProposal(int id) const;
    bool AnyProposal() const;
    // The first id with a differing proposal among (start + k) mod 6800, k = 1..6799; -1 none.
    int NextProposalId(int start) const;
    // Stores every differing proposal of id with Set and empties it; equal proposals stay.
    void AcceptProposals(int id);
    void AcceptAllProposals();
    void ClearProposals(int id);
    void ClearAllProposals();

    // Over the ids with a text in other's language (missing-text markers are no texts):
    // newTexts when this table lacks one of them, changedTexts when it has a different one.
    // Both start false.
    void CompareLanguage(const TranslationTable& other, int language, bool& newTexts,
                         bool& changedTexts) const;
    // Takes other's texts of language: new ones are stored with Set, different ones become
    // proposals, equal ones change nothing.
    void MergeLanguage(const TranslationTable& other, int language);
    // Swaps every text, note and proposal of id with id - 1 (up) or id + 1 and marks both
    // changed in every language; returns the other id, or id itself when either would leave
    // 1..6799.
    int MoveId(int id, bool up);
    // Swaps id with target as MoveId; false when target has an English text or either id lies
    // outside 1..6799.
    bool MoveIdTo(int id, int target);
    // The a, b, i and strong tags of id's text in language and of its English text nest
    // properly and (except for English) each occurs in the other text too.
    bool CheckMarkup(int id, int language) const;

    // ORs the export languages into the mask of id / of first..last.
    void MarkForExport(int id);
    void MarkForBookExport(int id);
    void MarkRangeForExport(int first, int last);
    void MarkRangeForBookExport(int first, int last);
    // Zeroes all masks, then marks the fixed ids of the application (larger: the larger
    // edition's list) / of the books.
    void MarkAppExportIds(bool larger);
    void MarkBookExportIds();
    // Writes touch.tmx, touch_pro.tmx and book_strings.tmx into the documents folder; texts
    // that are missing-text markers are left out. The masks keep the book marks. False when
    // there is no documents folder or a file could not be written.
    bool WriteExportTMXFiles();
    // Notes, all languages; only the changed entries / every entry. False when not written.
    bool WriteChangedTMXFile(const String8& path);
    bool WriteFullTMXFile(const String8& path);

  private:
    // The text table / proposal table of language; null when absent or language lies outside
    // 0..31.
    const TranslationTexts* TextsOf(int language) const;
    const String8* ProposalsOf(int language) const;
    // The text of id in language, the empty text when absent; id must lie in 0..6799.
    const String8& TextAt(int id, int language) const;
    // ORs mask into the change masks of first..last (clamped to the ids).
    void MarkRange(int first, int last, uint32_t mask);
    // Swaps all texts, notes and proposals of two ids in 1..6799 and marks both changed.
    void SwapIds(int id, int other);
    // When the English text of id is the missing-text marker of from, makes it id's marker.
    void RenameMovedMarker(int id, int from);
    // Zeroes all masks, then ORs languages into the masks of the count runs of ids, each given
    // as its first and last id.
    void MarkOnly(const int (*runs)[2], int count, uint32_t languages);
    // Clears the export marks of texts that are missing-text markers.
    void UnmarkMissingMarkers();
    // The table of language, made (every text empty) on first use.
    TranslationTexts& TableFor(int language);
    // The table of English, which always exists.
    const TranslationTexts& English() const { return *m_texts[kLanguageEnglish]; }
    // Stores a text without change marks and marks the used-id cache stale.
    void StoreQuietly(int id, const String8& text, int language);
    // The marker returned for an id without any text.
    const String8& MissingMarker(int id);
    // Empties every entry of every table and the change marks.
    void ClearTexts();

    int32_t m_language;                    // current user-interface language id
    String8 m_path;                        // path of the loaded translation file
    std::unique_ptr<TranslationTexts> m_texts[kLanguageSlots];  // per language or null; [0]: notes
    String8* m_proposals[kLanguageSlots];  // per language, proposed texts or null (editing)
    uint32_t* m_changed;                   // per id, LanguageSet of changed texts; bit 0 note
    bool m_modified;                       // some text or note changed since the read
    int32_t* m_usedIds;                    // cached ids that have an English text (editing)
    bool m_usedIdsValid;                   // m_usedIds is current; cleared by every change
    int32_t m_usedIdCount;                 // entries of m_usedIds
    String8* m_missing;                    // "TODO: <id>" markers, built on first miss, or null
};
