// TranslationTable: queries, statistics, search, the cached list of used ids and the markup
// check.
#include <string>

#include "foundation/TranslationTable.h"

namespace {

// The id k steps after start (before it when backward), wrapping within 0..count - 1.
int WrappedId(int start, int k, bool backward, int count) {
    const long long id = static_cast<long long>(start) + (backward ? -k : k);
    return static_cast<int>(((id % count) + count) % count);
}

}  // namespace

bool TranslationTable::HasText(int id, int language) const {
    return IsValidId(id) && !TextAt(id, language).IsEmpty();
}

int TranslationTable::FindId(int language, const String8& text) const {
    const TranslationTexts* texts = TextsOf(language);
    if (texts == nullptr || text.IsEmpty()) return 0;
    for (int id = 0; id < kMaxStringIds; ++id) {
        if ((*texts)[id] == text) return id;
    }
    return 0;
}

int TranslationTable::CountTexts(int language, int other) const {
    int count = 0;
    for (int id = 0; id < kMaxStringIds; ++id) {
        if (HasText(id, language) && (other == 0 || !HasText(id, other))) ++count;
    }
    return count;
}

int TranslationTable::CountWords(int language, int other) const {
    int count = 0;
    for (int id = 0; id < kMaxStringIds; ++id) {
        if (HasText(id, language) && (other == 0 || !HasText(id, other))) {
            count += TextAt(id, language).CountWords();
        }
    }
    return count;
}

int TranslationTable::PercentTranslated(int language) const {
    const int english = CountTexts(kLanguageEnglish, 0);
    if (english == 0) return 0;
    return static_cast<int>(100LL * CountTexts(language, 0) / english);
}

LanguageSet TranslationTable::Languages() const {
    LanguageSet set;
    String8 code;
    for (int i = 0; i < kLanguageSlots; ++i) {
        if (m_texts[i] != nullptr && LanguageCode(i, code)) set.Add(i);
    }
    return set;
}

int TranslationTable::CountLanguages() const {
    return Languages().Count();
}

int TranslationTable::LanguageAt(int n) const {
    const LanguageSet set = Languages();
    for (int i = 0; i < kLanguageSlots; ++i) {
        if (set.Contains(i) && n-- == 0) return i;
    }
    return 0;
}

bool TranslationTable::Matches(int id, const String8& pattern, bool caseSensitive) const {
    if (!IsValidId(id)) return false;
    if (TextAt(id, kLanguageEnglish).Contains(pattern, caseSensitive)) return true;
    return TextAt(id, m_language).Contains(pattern, caseSensitive);
}

int TranslationTable::FindNext(int start, const String8& pattern, bool caseSensitive, bool backward,
                               bool& inTranslation) const {
    for (int k = 1; k < kMaxStringIds; ++k) {
        const int id = WrappedId(start, k, backward, kMaxStringIds);
        if (TextAt(id, kLanguageEnglish).Contains(pattern, caseSensitive)) {
            inTranslation = false;
            return id;
        }
        if (TextAt(id, m_language).Contains(pattern, caseSensitive)) {
            inTranslation = true;
            return id;
        }
    }
    return -1;
}

void TranslationTable::BuildUsedIds() {
    if (m_usedIdsValid) return;
    m_usedIdCount = 0;
    for (int id = 1; id < kMaxStringIds; ++id) {
        if (!English()[id].IsEmpty()) m_usedIds[m_usedIdCount++] = id;
    }
    m_usedIdsValid = true;
}

int TranslationTable::UsedIdCount() {
    BuildUsedIds();
    return m_usedIdCount;
}

int TranslationTable::UsedIdAt(int position) {
    BuildUsedIds();
    return (position >= 0 && position < m_usedIdCount) ? m_usedIds[position] : 0;
}

int TranslationTable::UsedIdIndex(int id) {
    BuildUsedIds();
    // The list is in increasing order.
    int low = 0;
    int high = m_usedIdCount - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (m_usedIds[middle] == id) return middle;
        if (m_usedIds[middle] < id) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

int TranslationTable::NextFreeId(int id) const {
    for (int next = id < 1 ? 1 : id + 1; next < kMaxStringIds; ++next) {
        if (English()[next].IsEmpty()) return next;
    }
    return 0;
}

namespace {

// A markup tag of the check: "<", an optional "/", then a, b, i or "strong", then ">".
struct MarkupTag {
    char letter;   // 'a', 'b', 'i', or 's' for strong
    bool closing;  // "</...>"
    int length;    // bytes of the tag
};

// Reads the tag starting at text[pos] ('<'); false when it is plain text.
bool ReadMarkupTag(const String8& text, int pos, MarkupTag& tag) {
    int at = pos + 1;
    tag.closing = text.MatchChar(at, '/');
    const char c = text[at];
    if ((c == 'a' || c == 'b' || c == 'i') && text[at + 1] == '>') {
        tag.letter = c;
        at += 2;
    } else if (text.MatchText(at, "strong>")) {
        tag.letter = 's';
    } else {
        return false;
    }
    tag.length = at - pos;
    return true;
}

// One pass of the markup check over text: tags must nest (the stack carries over between
// passes) and, when other is given, occur in it as the same characters.
bool CheckMarkupPass(const String8& text, const String8* other, std::string& stack) {
    for (int pos = 0; pos < text.Length(); ++pos) {
        MarkupTag tag;
        if (text[pos] != '<' || !ReadMarkupTag(text, pos, tag)) continue;
        if (tag.closing) {
            if (stack.empty() || stack.back() != tag.letter) return false;
            stack.pop_back();
        } else {
            stack.push_back(tag.letter);
        }
        if (other != nullptr) {
            String8 spelling;
            (void)text.SubString(pos, pos + tag.length - 1, spelling);
            if (!other->Contains(spelling, true)) return false;
        }
        pos += tag.length - 1;
    }
    return true;
}

}  // namespace

bool TranslationTable::CheckMarkup(int id, int language) const {
    if (!IsValidId(id)) return true;
    const String8& text = TextAt(id, language);
    const String8& english = TextAt(id, kLanguageEnglish);
    const bool compare = language != kLanguageEnglish;
    std::string stack;  // letters of the open tags, innermost last
    if (!text.IsEmpty() && !CheckMarkupPass(text, compare ? &english : nullptr, stack)) {
        return false;
    }
    if (!english.IsEmpty() && !CheckMarkupPass(english, compare ? &text : nullptr, stack)) {
        return false;
    }
    return stack.empty();
}
