// The text module: the global translation table and string store and their accessors.
#include "foundation/TextModule.h"

#include <cassert>
#include <cstring>

#include "foundation/Hooks.h"
#include "foundation/Language.h"
#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "foundation/StringStore.h"
#include "foundation/TranslationTable.h"

namespace {

TranslationTable* g_translationTable = nullptr;  // null before Init and after Fini
StringStore* g_stringStore = nullptr;            // created once, lives until the process ends

// String ids of the fixed game-information terms that LocalizeValue matches.
constexpr int kGameInfoTermFirst = kStrInfoTermJapanese;
constexpr int kGameInfoTermLast = kStrInfoTermUnknown;

struct KeywordId {
    const char* keyword;
    int stringId;
};

// Placeholder keywords matched as a whole.
constexpr KeywordId kWholeKeywords[] = {
    {"Answer", kStrAnswer},          {"Problem", kStrProblem}, {"Solution", kStrSolution},
    {"fe", kStrPhraseFailure},       {"ko", kStrPhraseKo},     {"ok", kStrPhraseCorrect},
    {"os", kStrPhraseOtherSolution}, {"se", kStrPhraseSeki},   {"sn", kStrPhraseSente},
};

// Codes after a first character '^', 'b' or 'w'.
constexpr KeywordId kColourCodes[] = {
    {"do", kStrPhraseDoesBetter},
    {"he", kStrPhraseHasAdvantage},
    {"hnk", kStrPhraseLivesByApproachKo},
    {"ia", kStrPhraseIsAlive},
    {"ias", kStrPhraseIsAliveInSeki},
    {"iadk", kStrPhraseAliveByDirectKo},
    {"id", kStrPhraseIsDead},
    {"iddk", kStrPhraseDeadByDirectKo},
    {"ta", kStrPhraseToAttack},
    {"tc", kStrPhraseToCapture},
    {"td", kStrPhraseToDefend},
    {"te", kStrPhraseToEscape},
    {"tf", kStrPhraseToFightKo},
    {"tgk", kStrPhraseToGainKeyPoint},
    {"tgr", kStrPhraseToReduce},
    {"ti", kStrPhraseToInvade},
    {"tk", kStrPhraseToKill},
    {"tl", kStrPhraseToLive},
    {"tms", kStrPhraseToMakeMiai},
    {"tn", kStrPhraseToPlayNext},
    {"to", kStrPhraseToConnect},
    {"tp", kStrPhraseToPlay},
    {"tpe", kStrPhraseToPlayElsewhere},
    {"tr", kStrPhraseToRescue},
    {"ts", kStrPhraseToSaveStones},
    {"tu", kStrPhraseToCut},
    {"tw", kStrPhraseToWin},
    {"twd", kStrPhraseToWinSemeai},
    {"twf", kStrPhraseToWinFight},
    {"tx", kStrPhraseToExtend},
    {"wi", kStrResultWins},
};

// String id of the name of each language id; 0 for languages without a name.
constexpr int kLanguageNameIds[kLanguageIdCount] = {
    0,                               // 0
    0,                               // 1
    0,                               // 2
    0,                               // 3
    kStrLanguageSimplifiedChinese,   // 4
    kStrLanguageCzech,               // 5
    kStrLanguageDanish,              // 6
    kStrLanguageGerman,              // 7
    kStrLanguageGreek,               // 8
    kStrLanguageEnglish,             // 9
    kStrLanguageSpanish,             // 10
    kStrLanguageFinnish,             // 11
    kStrLanguageFrench,              // 12
    kStrLanguageHebrew,              // 13
    kStrLanguageHungarian,           // 14
    0,                               // 15
    kStrLanguageItalian,             // 16
    kStrLanguageJapanese,            // 17
    kStrLanguageKorean,              // 18
    kStrLanguageDutch,               // 19
    kStrLanguageNorwegian,           // 20
    kStrLanguagePolish,              // 21
    kStrLanguagePortuguese,          // 22
    kStrLanguageTraditionalChinese,  // 23
    kStrLanguageRomanian,            // 24
    kStrLanguageRussian,             // 25
    0,                               // 26
    kStrLanguageSlovak,              // 27
    0,                               // 28
    kStrLanguageSwedish,             // 29
    0,                               // 30
    kStrLanguageTurkish,             // 31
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
