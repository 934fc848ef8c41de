// TranslationTable: marking ids and languages for export, and writing the export files and the
// translators' TMX files.
#include <iterator>
#include <utility>

#include "foundation/Hooks.h"
#include "foundation/TranslationTable.h"

namespace {

// The fixed id lists, as runs of ids (first, last). Each holds ids 1 and 2 and the board and
// game-information terms 3600..3810. Texts the touch application shows: those and the language
// names.
constexpr int kAppExportIds[][2] = {{1, 2}, {3554, 3577}, {3600, 3810}};
// The larger edition adds the program name, the problem keywords, the player's name and whose
// turn it is.
constexpr int kLargerAppExportIds[][2] = {{1, 2},       {128, 128},   {376, 376},   {447, 448},
                                          {3012, 3012}, {3067, 3069}, {3554, 3577}, {3600, 3810}};
// Texts that books show: the problem keywords, whose turn it is and the terms.
constexpr int kBookExportIds[][2] = {{1, 2}, {376, 376}, {447, 448}, {3067, 3069}, {3600, 3810}};

// The prefix of the marker that stands in for a missing text.
constexpr const char* kMissingTextPrefix = "TODO: ";

}  // namespace

void TranslationTable::MarkRange(int first, int last, uint32_t mask) {
    if (first < 0) first = 0;
    if (last >= kMaxStringIds) last = kMaxStringIds - 1;
    for (int id = first; id <= last; ++id) m_changed[id] |= mask;
}

void TranslationTable::MarkForExport(int id) {
    MarkRange(id, id, kAppExportLanguages);
}

void TranslationTable::MarkForBookExport(int id) {
    MarkRange(id, id, kBookExportLanguages);
}

void TranslationTable::MarkRangeForExport(int first, int last) {
    MarkRange(first, last, kAppExportLanguages);
}

void TranslationTable::MarkRangeForBookExport(int first, int last) {
    MarkRange(first, last, kBookExportLanguages);
}

void TranslationTable::MarkOnly(const int (*runs)[2], int count, uint32_t languages) {
    ClearChanged();
    for (int i = 0; i < count; ++i) MarkRange(runs[i][0], runs[i][1], languages);
}

void TranslationTable::MarkAppExportIds(bool larger) {
    if (larger) {
        MarkOnly(kLargerAppExportIds, static_cast<int>(std::size(kLargerAppExportIds)),
                 kAppExportLanguages);
    } else {
        MarkOnly(kAppExportIds, static_cast<int>(std::size(kAppExportIds)), kAppExportLanguages);
    }
}

void TranslationTable::MarkBookExportIds() {
    MarkOnly(kBookExportIds, static_cast<int>(std::size(kBookExportIds)), kBookExportLanguages);
}

void TranslationTable::UnmarkMissingMarkers() {
    for (int id = 0; id < kMaxStringIds; ++id) {
        if (m_changed[id] == 0) continue;
        // Without a real English text there is nothing to translate: the unit goes.
        if (English()[id].StartsWith(kMissingTextPrefix, true)) {
            m_changed[id] = 0;
            continue;
        }
        for (int i = 0; i < kLanguageSlots; ++i) {
            if (m_texts[i] != nullptr &&
                std::as_const(*m_texts[i])[id].StartsWith(kMissingTextPrefix, true)) {
                m_changed[id] &= ~LanguageSet::Bit(i);
            }
        }
    }
}

bool TranslationTable::WriteExportTMXFiles() {
    if (gFileHooks == nullptr) return false;
    String8 folder(gFileHooks->GetDocumentsFolder());
    if (folder.IsEmpty()) return false;
    if (folder.LastChar() != '/') folder.AppendChar('/');

    // Every file holds the marked ids' texts of the marked languages, without notes.
    const auto writeMarked = [&](const char* name) {
        UnmarkMissingMarkers();
        String8 path(folder);
        path.Append(name);
        return WriteTMXFile(path, false, true, kLanguageNeutral);
    };
    MarkAppExportIds(false);
    bool written = writeMarked("touch.tmx");
    MarkAppExportIds(true);
    written = writeMarked("touch_pro.tmx") && written;
    MarkBookExportIds();
    written = writeMarked("book_strings.tmx") && written;
    return written;
}

bool TranslationTable::WriteChangedTMXFile(const String8& path) {
    return WriteTMXFile(path, true, true, kLanguageNeutral);
}

bool TranslationTable::WriteFullTMXFile(const String8& path) {
    return WriteTMXFile(path, true, false, kLanguageNeutral);
}
