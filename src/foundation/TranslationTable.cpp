// TranslationTable: tables, lookup with fallbacks, built-in texts and language switching.
// TMX reading and writing are in TranslationTableTMX.cpp.
#include "foundation/TranslationTable.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "foundation/Language.h"

namespace {

struct BuiltIn {
    int id;
    const char* text;
};

// Texts the program carries itself, used when the translation file lacks them.
constexpr BuiltIn kBuiltInTexts[] = {
    {128, "Kirvano"},
    {288, "More"},
    {340, "Write Library as Packed"},
    {341, "Write Problems as Packed"},
    {381, "Baskerville"},
    {382, "Hoefler Text"},
    {383, "Georgia"},
    {384, "Helvetica"},
    {385, "Palatino"},
    {386, "Times New Roman"},
    {387, "Verdana"},
    {388, "Cochin"},
    {389, "Iowan"},
    {390, "Gill Sans"},
    {607, "This version of Folians doesn't support this feature yet."},
    {1353, "Restore Defaults"},
    {1401, "Restore Defaults"},
    {1432, "Restore Defaults"},
    {1460, "Restore Defaults"},
    {1501, "Restore Defaults"},
    {1512, "TODO: 1512"},
    {1533, "Restore Defaults"},
    {1572, "Restore Defaults"},
    {1601, "Restore Defaults"},
    {1632, "Restore Defaults"},
    {1650, "IDC_OPT_TOOLBAR"},
    {1662, "Restore Defaults"},
    {1763, "Restore Defaults"},
    {1902, "Restore Defaults"},
    {1974, "Folder:"},
    {1976, "Version:"},
    {1978, "Final release with game statistics"},
    {1979, "TMX file:"},
    {2073, "Restore Defaults"},
    {2101, "Restore Defaults"},
    {2448, "French"},
    {2455, "Restore Defaults"},
    {2462, "Russian"},
    {2465, "German"},
    {2467, "Polish"},
    {3012, "Your name"},
    {3067, "Black to play"},
    {3068, "White to play"},
    {3069, " at "},
    {3235, "File Offset"},
    {3900, "Debug"},
    {4060, "Engine"},
    {4161, "Mathematical Go"},
    {4283, "Center Navigation"},
    {4338, "Remove Game Info"},
    {4343, "Fill in Game Info"},
    {4366, "Count Next Moves"},
    {4382, "Create Problem Collection..."},
    {4384, "Batch Processing"},
    {4394, "Count Annotators..."},
    {4549, "Status Bar"},
    {4849, "Screenshots"},
    {4870, "Create iPad Library"},
    {4895, "Write GameInfo.tmx"},
    {4985, "Split Library"},
    {4986, "Verify Library"},
    {4987, "Clean Up Library"},
    {4993, "Create Touch TMX"},
    {4994, "Split Problems"},
    {4998, "Create Joseki Tree"},
};

// The id whose English text id 1704 copies.
constexpr int kCopiedTextSource = 3543;
constexpr int kScreenshotFirst = 4850;
constexpr int kScreenshotLast = 4859;

bool IsValidTextId(int id) {
    return id >= 1 && id < TranslationTable::kMaxStringIds;
}

}  // namespace

TranslationTable::TranslationTable(const String8& path, int language)
    : m_language(language),
      m_path(path),
      m_texts{},
      m_proposals{},
      m_changed(new uint32_t[kMaxStringIds]()),
      m_modified(false),
      m_usedIds(new int32_t[kMaxStringIds]()),
      m_usedIdsValid(false),
      m_usedIdCount(0),
      m_missing(nullptr) {
    TableFor(kLanguageEnglish);
    TableFor(kLanguageNeutral);
    ReadTMXFile(path);
    if (language != kLanguageEnglish && !HasTable(language)) m_language = kLanguageEnglish;
}

static_assert(TranslationTexts::kIds == TranslationTable::kMaxStringIds, "one text per id");

const String8& TranslationTexts::Empty() {
    static const String8 empty;
    return empty;
}

void TranslationTexts::ResetAll() {
    for (std::unique_ptr<String8[]>& block : m_blocks) {
        if (block == nullptr) continue;
        for (int i = 0; i < kIdsPerBlock; ++i) block[i].Reset();
    }
}

TranslationTable::~TranslationTable() {
    for (int i = 0; i < kLanguageSlots; ++i) delete[] m_proposals[i];
    delete[] m_changed;
    delete[] m_usedIds;
    delete[] m_missing;
}

TranslationTexts& TranslationTable::TableFor(int language) {
    std::unique_ptr<TranslationTexts>& table = m_texts[language & 31];
    if (table == nullptr) table = std::make_unique<TranslationTexts>();
    return *table;
}

uint32_t TranslationTable::ChangedMask(int id) const {
    return IsValidId(id) ? m_changed[id] : 0;
}

const String8& TranslationTable::Note(int id) const {
    const bool valid = id >= 0 && id < kMaxStringIds;
    return std::as_const(*m_texts[kLanguageNeutral])[valid ? id : 0];
}

String8 TranslationTable::MissingMarkerText(int id) {
    String8 marker("TODO: ");
    marker.AppendInt(id);
    return marker;
}

void TranslationTable::StoreQuietly(int id, const String8& text, int language) {
    TableFor(language)[id] = text;
    m_usedIdsValid = false;
}

const String8& TranslationTable::MissingMarker(int id) {
    if (m_missing == nullptr) m_missing = new String8[kMaxStringIds];
    if (m_missing[id].IsEmpty()) m_missing[id] = MissingMarkerText(id);
    return m_missing[id];
}

const String8& TranslationTable::Get(int id, int language) {
    // The table of language 0 holds the translators' notes, not texts: the neutral language
    // reads the current one.
    if (language == kLanguageCurrent || language == kLanguageNeutral) language = m_language;
    if (static_cast<unsigned>(language) >= kLanguageSlots) language = kLanguageEnglish;
    const TranslationTexts& english = English();
    if (static_cast<unsigned>(id) >= kMaxStringIds) return english[0];
    const TranslationTexts* table = m_texts[language].get();
    if (table != nullptr && !(*table)[id].IsEmpty()) return (*table)[id];
    if (language == kLanguageTraditionalChinese) {
        const TranslationTexts* simplified = m_texts[kLanguageChinese].get();
        if (simplified != nullptr && !(*simplified)[id].IsEmpty()) return (*simplified)[id];
    }
    if (table != nullptr && BuiltInText(id, language)) return (*table)[id];
    if (id == 0 || !english[id].IsEmpty()) return english[id];
    // A language without a table skips to English: give it the built-in English text too.
    if (BuiltInText(id, kLanguageEnglish) && !english[id].IsEmpty()) return english[id];
    // The marker lives apart from the English table: the text stays missing for every writer.
    return MissingMarker(id);
}

void TranslationTable::Set(int id, const String8& text, int language) {
    if (!IsValidTextId(id)) return;
    String8& entry = TableFor(language)[id];
    if (entry == text) return;
    m_changed[id] |= LanguageSet::Bit(language);
    entry = text;
    m_modified = true;
    m_usedIdsValid = false;
}

bool TranslationTable::BuiltInText(int id, int language) {
    if (id == 1704) {
        // A copy of the current English text of another id.
        const String8 copy(English()[kCopiedTextSource]);
        StoreQuietly(id, copy, language);
        return true;
    }
    if (id >= kScreenshotFirst && id <= kScreenshotLast) {
        String8 text("Screenshot ");
        text.AppendChar(static_cast<char>('0' + id - kScreenshotFirst));
        StoreQuietly(id, text, language);
        return true;
    }
    for (const BuiltIn& builtIn : kBuiltInTexts) {
        if (builtIn.id == id) {
            StoreQuietly(id, String8(builtIn.text), language);
            return true;
        }
    }
    return false;
}

void TranslationTable::ClearTexts() {
    for (int i = 0; i < kLanguageSlots; ++i) {
        if (m_texts[i] != nullptr) m_texts[i]->ResetAll();
        if (m_proposals[i] == nullptr) continue;
        for (int id = 0; id < kMaxStringIds; ++id) m_proposals[i][id].Reset();
    }
    std::memset(m_changed, 0, sizeof(uint32_t) * kMaxStringIds);
    m_usedIdsValid = false;
}

void TranslationTable::SetLanguage(int language, const String8& path) {
    if (path == m_path && language == m_language) return;
    if (path != m_path) {
        ClearTexts();
        ReadTMXFile(path);
    }
    m_path = path;
    m_language = (language == kLanguageEnglish || HasTable(language)) ? language : kLanguageEnglish;
}
