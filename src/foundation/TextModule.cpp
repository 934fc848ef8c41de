// The text module: the global translation table and string store and their accessors.
#include "foundation/TextModule.h"

#include <cassert>
#include <cstring>

#include "foundation/Hooks.h"
#include "foundation/Language.h"
#include "foundation/String8.h"
#include "foundation/StringStore.h"
#include "foundation/TranslationTable.h"

namespace {

TranslationTable* g_translationTable = nullptr;  // null before Init and after Fini
StringStore* g_stringStore = nullptr;            // created once, lives until the process ends

// String ids of the fixed game-information terms that LocalizeValue matches.
constexpr int kGameInfoTermFirst = 3800;
constexpr int kGameInfoTermLast = 3810;

struct KeywordId {
    const char* keyword;
    int stringId;
};

// Placeholder keywords matched as a whole.
constexpr KeywordId kWholeKeywords[] = {
    {"Answer", 448}, {"Problem", 376}, {"Solution", 447}, {"fe", 3684}, {"ko", 3645},
    {"ok", 3647},    {"os", 3668},     {"se", 3666},      {"sn", 3699},
};

// Codes after a first character '^', 'b' or 'w'.
constexpr KeywordId kColourCodes[] = {
    {"do", 3621},  {"he", 3640},   {"hnk", 3660}, {"ia", 3624},  {"ias", 3625}, {"iadk", 3658},
    {"id", 3628},  {"iddk", 3659}, {"ta", 3615},  {"tc", 3604},  {"td", 3616},  {"te", 3709},
    {"tf", 3608},  {"tgk", 3614},  {"tgr", 3619}, {"ti", 3612},  {"tk", 3602},  {"tl", 3603},
    {"tms", 3613}, {"tn", 3601},   {"to", 3607},  {"tp", 3600},  {"tpe", 3620}, {"tr", 3610},
    {"ts", 3605},  {"tu", 3606},   {"tw", 3617},  {"twd", 3618}, {"twf", 3609}, {"tx", 3611},
    {"wi", 3631},
};

// String id of the name of each language id; 0 for languages without a name.
constexpr int kLanguageNameIds[kLanguageIdCount] = {
    0,    0,    0,    0,    3554, 3555, 3556, 3557, 3559, 3558, 3560, 3561, 3562, 3563, 3564, 0,
    3565, 3566, 3567, 3568, 3569, 3570, 3571, 3576, 3572, 3573, 0,    3574, 0,    3575, 0,    3577,
};

template <int N>
int FindKeyword(const KeywordId (&table)[N], const char* keyword) {
    for (const KeywordId& entry : table) {
        if (std::strcmp(entry.keyword, keyword) == 0) return entry.stringId;
    }
    return 0;
}

// The shared empty text used before the module starts.
const String8& StaticEmptyText() {
    static const String8 empty;
    return empty;
}

}  // namespace

bool InitTextModule(int language, const String8& languageFilePath, const String8&, const String8&) {
    if (g_translationTable != nullptr) {
        g_translationTable->SetLanguage(language, languageFilePath);
    } else {
        g_translationTable = new TranslationTable(languageFilePath, language);
    }
    if (g_stringStore == nullptr) g_stringStore = new StringStore(kStringStoreInitialCapacity);
    return true;
}

void FiniTextModule() {
    delete g_translationTable;
    g_translationTable = nullptr;
    String8::ReleaseCodePointArray();
}

TranslationTable* GetTranslationTable() {
    return g_translationTable;
}

StringStore* GetStringStore() {
    return g_stringStore;
}

int CurrentLanguage() {
    return g_translationTable != nullptr ? g_translationTable->Language() : kLanguageEnglish;
}

const String8& Translate(int stringId) {
    return TranslateTo(stringId, kLanguageCurrent);
}

const String8& TranslateTo(int stringId, int language) {
    if (g_translationTable == nullptr) return StaticEmptyText();
    return g_translationTable->Get(stringId, language);
}

const String8& EmptyText() {
    return g_translationTable != nullptr ? g_translationTable->Get(0, kLanguageEnglish)
                                         : StaticEmptyText();
}

String8& GetStoredString(int index) {
    assert(g_stringStore != nullptr);
    return g_stringStore->At(index);
}

bool LocalizeValue(String8& value, bool column, int language) {
    if (language == kLanguageEnglish || g_translationTable == nullptr) return false;
    if (g_stringStore != nullptr) {
        String8 text;
        g_stringStore->GetLanguageText(g_stringStore->Intern(value), language, column, text);
        if (text != value) {
            value = text;
            return true;
        }
    }
    for (int id = kGameInfoTermFirst; id <= kGameInfoTermLast; ++id) {
        if (value == TranslateTo(id, kLanguageEnglish)) {
            value = TranslateTo(id, language);
            return true;
        }
    }
    return false;
}

bool LocalizeValueForUI(String8& value, bool column) {
    return LocalizeValue(value, column, CurrentLanguage());
}

bool GetLanguageName(int language, String8& out, int displayLanguage) {
    if (language < 0 || language >= kLanguageIdCount) return false;
    const int id = kLanguageNameIds[language];
    String8 code;
    if (id == 0 || !LanguageCode(language, code)) return false;
    out = displayLanguage == -1 ? Translate(id) : TranslateTo(id, displayLanguage);
    return true;
}

int PlaceholderStringId(const String8& keyword, int* colour) {
    const int whole = FindKeyword(kWholeKeywords, keyword.Text());
    if (whole != 0) return whole;
    const char first = keyword[0];
    if (first != '^' && first != 'b' && first != 'w') return 0;
    if (first != '^' && colour != nullptr) *colour = first == 'b' ? 1 : 2;
    return FindKeyword(kColourCodes, keyword.Text() + 1);
}

bool ExpandPlaceholder(const String8& keyword, int language, int* colour, String8& out) {
    const int id = PlaceholderStringId(keyword, colour);
    if (id != 0) {
        out = TranslateTo(id, language);
        return true;
    }
    SystemHooks* hooks = gSystemHooks;
    if (keyword == "app" && hooks != nullptr) {
        hooks->GetAppName(out);
        return true;
    }
    if (keyword == "ver" && hooks != nullptr) {
        bool preRelease = false;
        hooks->GetAppVersion(out, preRelease);
        if (preRelease) out.Append(" (Beta)");
        return true;
    }
    out.Reset();
    return false;
}
