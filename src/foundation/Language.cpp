// Language ids: codes, names, tag parsing; LanguageSet operations.
#include "foundation/Language.h"

#include <bit>

#include "foundation/String8.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"

const int kLanguagePreferenceOrder[kLanguagePreferenceCount] = {0,  28, 9,  4,  7,  10, 12, 16, 17,
                                                                18, 21, 19, 22, 25, 29, 23, 31};

namespace {

struct LanguageEntry {
    const char* code;        // tag in translation files, null when none
    const char* shortCode;   // two-letter markup code, null when none
    const char* nativeName;  // name in the language itself, null when none
};

// Indexed by language id.
constexpr LanguageEntry kLanguages[kLanguageIdCount] = {
    {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr}, {"zh-cn", "cn", "简体中文"}, {"cs", "cs", "Česky"},
    {"da", "da", "Dansk"},       {"de", "de", "Deutsch"},     {"el", "el", "Ελληνικά"},
    {"en", "en", "English"},     {"es", "es", "Español"},     {"fi", "fi", "Suomi"},
    {"fr", "fr", "Français"},    {"he", "he", "--Hebrew"},    {"hu", "hu", "Magyar"},
    {nullptr, nullptr, nullptr}, {"it", "it", "Italiano"},    {"ja", "ja", "日本語"},
    {"ko", "ko", "한국어"},      {"nl", "nl", "Nederlands"},  {"no", "no", "Norsk"},
    {"pl", "pl", "Polski"},      {"pt", "pt", "Português"},   {"zh-tw", "tw", "繁體中文"},
    {"ro", "ro", "Română"},      {"ru", "ru", "Русский"},     {nullptr, nullptr, nullptr},
    {"sk", "sk", "Slovensky"},   {"ui", "ui", nullptr},       {"sv", "sv", "Svenska"},
    {nullptr, nullptr, nullptr}, {"tr", "tr", "Türkçe"},
};

// Whether tag begins with code (lower case, "-" between subtags), reading tag loosely.
bool TagStartsWithCode(const char* tag, const char* code) {
    for (; *code != '\0'; ++tag, ++code) {
        if (textbytes::FoldNameChar(*tag) != *code) return false;
    }
    return true;
}

// True when one subtag after the first of tag (subtags are runs of letters and digits) equals
// word ignoring case.
bool HasSubtag(const char* tag, const char* word) {
    const char* p = tag;
    while (textbytes::IsAlnum(*p)) ++p;  // the primary subtag
    while (*p != '\0') {
        while (*p != '\0' && !textbytes::IsAlnum(*p)) ++p;
        const char* start = p;
        while (textbytes::IsAlnum(*p)) ++p;
        const char* w = word;
        const char* q = start;
        while (q < p && *w != '\0' && textbytes::ToLower(*q) == textbytes::ToLower(*w)) ++q, ++w;
        if (q == p && *w == '\0' && p > start) return true;
    }
    return false;
}

}  // namespace

bool LanguageCode(int language, String8& out) {
    if (language < 0 || language >= kLanguageIdCount) return false;
    if (kLanguages[language].code == nullptr) return false;
    out = kLanguages[language].code;
    return true;
}

const String8& LanguageShortCode(int language) {
    // Built once on first use (thread-safe static initialisation), released at program exit.
    static const String8* const table = [] {
        static String8 codes[kLanguageIdCount];
        for (int i = 0; i < kLanguageIdCount; ++i) codes[i] = kLanguages[i].shortCode;
        return codes;
    }();
    return table[language & 31];
}

bool LanguageNativeName(int language, String8& out) {
    if (language < 0 || language >= kLanguageIdCount) return false;
    if (kLanguages[language].nativeName == nullptr) return false;
    out = kLanguages[language].nativeName;
    return true;
}

int LanguageFromShortCode(const String8& code) {
    for (int language = 1; language < kLanguageIdCount; ++language) {
        const String8& shortCode = LanguageShortCode(language);
        if (!shortCode.IsEmpty() && shortCode == code) {
            return language == kLanguageCurrent ? CurrentLanguage() : language;
        }
    }
    return 0;
}

int LanguageFromTag(const String8& tag) {
    for (int language = 1; language < kLanguageIdCount; ++language) {
        const char* code = kLanguages[language].code;
        if (code != nullptr && TagStartsWithCode(tag.Text(), code)) return language;
    }
    // The primary subtag test stays case-sensitive as stored files expect; the script or region
    // may stand anywhere after it ("zh-Hant-TW", "zh-Hans-TW", "zh_HK").
    if (!TextStartsWith(tag.Text(), "zh")) return kLanguageEnglish;
    if (HasSubtag(tag.Text(), "hant")) return kLanguageTraditionalChinese;
    if (HasSubtag(tag.Text(), "hans")) return kLanguageChinese;
    if (HasSubtag(tag.Text(), "tw")) return kLanguageTraditionalChinese;
    return kLanguageChinese;
}

// --- LanguageSet ---------------------------------------------------------------------------

int LanguageSet::LowestBit(uint32_t mask) {
    return std::countr_zero(mask);
}

int LanguageSet::CountBits(uint32_t mask) {
    return std::popcount(mask);
}

void LanguageSet::Swap(LanguageSet& other) {
    const uint32_t mask = m_mask;
    m_mask = other.m_mask;
    other.m_mask = mask;
}

int LanguageSet::IndexOf(int language) const {
    int index = 0;
    int found = -1;
    ForEachPreferred([&](int member) {
        if (member == language) {
            found = index;
            return false;
        }
        ++index;
        return true;
    });
    return found;
}

int LanguageSet::First() const {
    int first = 0;
    ForEachPreferred([&](int member) {
        first = member;
        return false;
    });
    return first;
}

int LanguageSet::Preferred() const {
    const int current = CurrentLanguage();
    if (Contains(current) || Contains(kLanguageCurrent)) return current;
    LanguageSet rest(m_mask);
    rest.Remove(kLanguageCurrent);
    return rest.First();
}

void LanguageSet::ToText(String8& out) const {
    out.Clear();
    const bool single = Count() == 1;
    ForEachPreferred([&](int member) {
        String8 name;
        GetLanguageName(member, name, -1);
        String8 own;
        if (single && member != CurrentLanguage() && GetLanguageName(member, own, member)) {
            name.Append(" (").Append(own).Append(")");
        }
        if (!out.IsEmpty()) out.Append(" & ");
        out.Append(name);
        return true;
    });
}

int LanguageSet::Parse(const String8& text, bool* ok) {
    m_mask = 0;
    if (ok != nullptr) *ok = true;
    int first = 0;
    const int fields = text.FieldCount('_');
    String8 field;
    for (int i = 0; i < fields; ++i) {
        text.GetField(i, field, '_');
        const int language = field.Length() == 2 ? LanguageFromShortCode(field) : 0;
        if (language != 0) {
            Add(language);
            if (first == 0) first = language;
        } else if (ok != nullptr) {
            *ok = false;
        }
    }
    return first;
}

void LanguageSet::ShortCodes(int first, String8& out) const {
    out.Clear();
    out.Append(LanguageShortCode(first));
    ForEachPreferred([&](int member) {
        if (member != first) {
            if (!out.IsEmpty()) out.AppendChar('_');
            out.Append(LanguageShortCode(member));
        }
        return true;
    });
}

bool LanguageSet::ParseList(String8& text, char separator) {
    m_mask = 0;
    if (separator == '\0') return false;  // no separator: nothing to cut
    for (;;) {
        const char* last = FindLastCharIn(text.Text(), separator);
        if (last == nullptr) break;
        const int cut = static_cast<int>(last - text.Text());
        if (text.Length() - cut - 1 == 2) Add(LanguageFromShortCode(String8(last + 1)));
        text.SetLength(cut);
    }
    return m_mask != 0;
}
