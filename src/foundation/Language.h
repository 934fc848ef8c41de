// Language ids and LanguageSet. A language id is 0..31: the primary-language numbers of
// Windows language identifiers, with 4 meaning simplified and 23 traditional Chinese, 0 the
// neutral language (a text that applies to every language) and 28 the current user-interface
// language (resolved by the caller through CurrentLanguage). A LanguageSet is a 32-bit mask of
// ids; its members are always visited in the fixed preference order below, never in id order.
#pragma once

#include <cstdint>

class String8;

constexpr int kLanguageNeutral = 0;
constexpr int kLanguageChinese = 4;  // simplified Chinese
constexpr int kLanguageGerman = 7;
constexpr int kLanguageEnglish = 9;
constexpr int kLanguageSpanish = 10;
constexpr int kLanguageFrench = 12;
constexpr int kLanguageJapanese = 17;
constexpr int kLanguageKorean = 18;
constexpr int kLanguageTraditionalChinese = 23;
constexpr int kLanguageCurrent = 28;  // stands for the current user-interface language
constexpr int kLanguageIdCount = 32;

// The 17 supported languages in the order in which members of a set are visited.
constexpr int kLanguagePreferenceCount = 17;
extern const int kLanguagePreferenceOrder[kLanguagePreferenceCount];
// Mask of the 17 supported languages.
constexpr uint32_t kSupportedLanguages = 0xB2EF1691u;

// Writes the tag of the language ("en", "zh-cn", "ui"...); false, out unchanged, when it has none.
bool LanguageCode(int language, String8& out);
// The two-letter code used in markup suffixes ("cn" and "tw" for the Chinese forms); the empty
// text for an id without one. language must lie in 0..31.
const String8& LanguageShortCode(int language);
// Writes the language's name in its own language; false, out unchanged, when it has none.
bool LanguageNativeName(int language, String8& out);
// The first id of 1..31 whose short code equals code exactly; "ui" gives CurrentLanguage();
// 0 when nothing matches.
int LanguageFromShortCode(const String8& code);
// The language of a tag from a translation file ("en-US", "zh-Hant-TW", "ja_JP"); never fails:
// English is the default. "_" counts as "-".
int LanguageFromTag(const String8& tag);

class LanguageSet {
  public:
    LanguageSet() = default;
    explicit LanguageSet(uint32_t mask) : m_mask(mask) {}

    // 1 << (language mod 32).
    static uint32_t Bit(int language) { return 1u << (language & 31); }
    // Index of the lowest set bit; mask must not be 0.
    static int LowestBit(uint32_t mask);
    static int CountBits(uint32_t mask);
    // mask - Bit(language); the caller passes a mask holding that bit.
    static uint32_t WithoutBit(int language, uint32_t mask) { return mask - Bit(language); }

    LanguageSet& operator=(int32_t mask) {
        m_mask = static_cast<uint32_t>(mask);
        return *this;
    }
    bool operator==(const LanguageSet& other) const { return m_mask == other.m_mask; }
    uint32_t Mask() const { return m_mask; }

    void Swap(LanguageSet& other);
    void Add(int language) { m_mask |= Bit(language); }
    void AddSet(LanguageSet set) { m_mask |= set.m_mask; }
    void Remove(int language) { m_mask &= ~Bit(language); }
    void RemoveSet(LanguageSet set) { m_mask &= ~set.m_mask; }
    void Intersect(LanguageSet set) { m_mask &= set.m_mask; }
    void Clear() { m_mask = 0; }

    int Count() const { return CountBits(m_mask); }
    bool IsEmpty() const { return m_mask == 0; }
    bool Contains(int language) const { return (m_mask & Bit(language)) != 0; }
    // Exactly one member, and it is language.
    bool IsOnly(int language) const { return m_mask == Bit(language); }
    bool Intersects(LanguageSet set) const { return (m_mask & set.m_mask) != 0; }
    // Shares a member with set, or this set holds the neutral language.
    bool IntersectsOrNeutral(LanguageSet set) const {
        return Intersects(set) || Contains(kLanguageNeutral);
    }
    // The supported languages not in the set (members outside them stay set).
    LanguageSet Complement() const { return LanguageSet(m_mask ^ kSupportedLanguages); }
    // Position of language among the members in preference order; -1 when it is not a member
    // or not in the order.
    int IndexOf(int language) const;
    // First member in preference order; 0 when there is none.
    int First() const;
    // CurrentLanguage() when the set holds it or 28; else First() without 28.
    int Preferred() const;
    // Display names of the members in the user-interface language, joined by " & "; a single
    // foreign member also gets its own-language name in parentheses.
    void ToText(String8& out) const;
    // Sets the members from "_"-separated short codes; returns the first language recognised
    // (0 if none). ok (when given) becomes false when some field is no short code.
    int Parse(const String8& text, bool* ok = nullptr);
    // Short code of first, then "_" and the short code of every other member in preference order.
    void ShortCodes(int first, String8& out) const;
    // Cuts the parts after every separator off text and collects the languages of the two-letter
    // parts (a two-letter part that is no short code adds 0). True when the set is not empty.
    bool ParseList(String8& text, char separator);

    // Calls visit(language) for each member in preference order; stops when visit returns false.
    template <typename Visit>
    void ForEachPreferred(Visit visit) const {
        for (int language : kLanguagePreferenceOrder) {
            if (Contains(language) && !visit(language)) return;
        }
    }

  private:
    uint32_t m_mask = 0;  // bit n set: language n is a member
};
