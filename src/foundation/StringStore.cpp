// StringStore: interning, growth and the language columns of entries.
#include "foundation/StringStore.h"

#include <algorithm>
#include <cassert>

#include "foundation/Language.h"
#include "foundation/TextBytes.h"

namespace {

// Number of TABs before the column of a language in GetColumn; -1 for languages without one.
int ColumnTabs(int language) {
    switch (language) {
        case kLanguageJapanese:
            return 1;
        case kLanguageKorean:
            return 2;
        case kLanguageChinese:
            return 3;
        case kLanguageTraditionalChinese:
            return 4;
        case kLanguageNeutral:
            return 5;
        default:
            return -1;
    }
}

// Bytes of the column that starts after tabs TABs of row, or null when the row has fewer TABs.
// length receives the column's length.
const char* FindColumn(const String8& row, int tabs, int* length) {
    const char* p = row.Text();
    for (int i = 0; i < tabs; ++i) {
        p = FindCharIn(p, '\t');
        if (p == nullptr) return nullptr;
        ++p;
    }
    const char* end = FindCharIn(p, '\t');
    *length = end != nullptr ? static_cast<int>(end - p)
                             : static_cast<int>(row.Text() + row.Length() - p);
    return p;
}

bool IsBlankRun(const char* p, int length) {
    return std::all_of(p, p + length, textbytes::IsBlank);
}

// The two keys (texts up to their first TAB) are equal.
bool SameKey(const String8& a, const String8& b) {
    return a.EqualsUpTo(b, '\t');
}

}  // namespace

StringStore::StringStore(int capacity)
    : m_count(0),
      m_capacity(0),
      m_buckets(nullptr),
      m_next(nullptr),
      m_values(nullptr) {
    Reset(capacity);
}

StringStore::~StringStore() {
    FreeArrays();
}

void StringStore::FreeArrays() {
    delete[] m_buckets;
    delete[] m_next;
    delete[] m_values;
    m_buckets = m_next = m_values = nullptr;
}

void StringStore::Reset(int capacity) {
    FreeArrays();
    m_rows.clear();
    m_count = 0;
    m_capacity = 0;
    Grow(std::max(capacity, kMinCapacity));
    Intern(String8());
}

void StringStore::Grow(int n) {
    if (m_capacity >= n) return;
    int32_t* buckets = new int32_t[n];
    int32_t* next = new int32_t[n];
    int32_t* values = new int32_t[n]();
    for (int i = 0; i < m_count; ++i) values[i] = m_values[i];
    std::fill(buckets, buckets + n, -1);
    std::fill(next, next + n, -1);
    FreeArrays();
    m_buckets = buckets;
    m_next = next;
    m_values = values;
    m_capacity = n;
    // Re-file every entry at the end of its new chain, so chains stay in index order.
    for (int i = 0; i < m_count; ++i) {
        const int bucket = BucketOf(Row(i));
        int last = -1;
        for (int e = m_buckets[bucket]; e != -1; e = m_next[e]) last = e;
        if (last == -1) {
            m_buckets[bucket] = i;
        } else {
            m_next[last] = i;
        }
    }
}

void StringStore::EnsureRoom() {
    if (m_count + 1 >= m_capacity) Grow(m_capacity <= 255 ? kMinCapacity : 2 * m_capacity);
}

int StringStore::BucketOf(const String8& text) const {
    return static_cast<int>(text.Hash() % static_cast<uint32_t>(m_capacity));
}

int StringStore::FindInBucket(const String8& text, int bucket, int* last) const {
    *last = -1;
    for (int e = m_buckets[bucket]; e != -1; e = m_next[e]) {
        if (SameKey(Row(e), text)) return e;
        *last = e;
    }
    return -1;
}

int StringStore::StoreRow(const String8& text) {
    const int index = m_count;
    if (size_t(index) / kRowsPerBlock >= m_rows.size())
        m_rows.push_back(std::make_unique<String8[]>(kRowsPerBlock));
    Row(index) = text;
    m_next[index] = -1;
    ++m_count;
    return index;
}

int StringStore::Append(const String8& text, int bucket, int last) {
    const int index = StoreRow(text);
    if (last == -1) {
        m_buckets[bucket] = index;
    } else {
        m_next[last] = index;
    }
    return index;
}

int StringStore::Intern(const String8& text) {
    EnsureRoom();
    const int bucket = BucketOf(text);
    int last;
    const int found = FindInBucket(text, bucket, &last);
    return found != -1 ? found : Append(text, bucket, last);
}

int StringStore::Find(const String8& text) const {
    int last;
    return FindInBucket(text, BucketOf(text), &last);
}

int StringStore::AddNew(const String8& text) {
    EnsureRoom();
    const int bucket = BucketOf(text);
    int last = -1;
    for (int e = m_buckets[bucket]; e != -1; e = m_next[e]) last = e;
    return Append(text, bucket, last);
}

int StringStore::AppendUnhashed(const String8& text) {
    assert(m_count < m_capacity);
    return StoreRow(text);
}

void StringStore::SetValue(const String8& text, int32_t value) {
    m_values[Intern(text)] = value;
}

int32_t StringStore::GetValue(int index) const {
    assert(index >= 0 && index < m_count);
    return m_values[index];
}

String8& StringStore::At(int index) {
    assert(index >= 0 && index < m_count);
    if (index >= 0 && index < m_count) return Row(index);
    // A slot beyond the entries reads as the empty text, as an unused slot always did.
    static String8 unused;
    unused.Clear();
    return unused;
}

const String8& StringStore::At(int index) const {
    return const_cast<StringStore*>(this)->At(index);
}

// --- Language columns ----------------------------------------------------------------------

void StringStore::GetColumn(int index, int language, String8& out) const {
    const String8& row = At(index);
    out.Clear();
    int length = 0;
    if (language != kLanguageEnglish) {
        // Only the key is split at "&": a column that holds "&" must not make the row translate
        // itself again (the parts would find this very row and recurse without end).
        String8 key;
        row.FirstField(key, '\t');
        if (TranslateCompound(key, language, out)) return;
        const int tabs = ColumnTabs(language);
        if (tabs > 0) {
            const char* column = FindColumn(row, tabs, &length);
            if (column != nullptr && !IsBlankRun(column, length)) out.SetTextCount(column, length);
            return;
        }
    }
    const char* column = FindColumn(row, 0, &length);
    if (length > 0) out.SetTextCount(column, length);
}

void StringStore::GetWithFallback(int index, int language, String8& out) const {
    GetColumn(index, language, out);
    if (language == kLanguageEnglish || !out.IsEmpty()) return;
    if (language == kLanguageChinese || language == kLanguageTraditionalChinese) {
        GetColumn(index,
                  language == kLanguageChinese ? kLanguageTraditionalChinese : kLanguageChinese,
                  out);
        if (!out.IsEmpty()) return;
        GetColumn(index, kLanguageJapanese, out);
        if (!out.IsEmpty()) return;
    }
    GetColumn(index, kLanguageEnglish, out);
}

void StringStore::GetLanguageText(int index, int language, bool column, String8& out) const {
    const String8& row = At(index);
    out.Clear();
    if (column) {
        const int tabs = language == kLanguageNeutral ? 0 : std::max(ColumnTabs(language), 0);
        int length = 0;
        const char* text = FindColumn(row, tabs, &length);
        const bool usable = text != nullptr && (tabs == 0 ? length > 0 : !IsBlankRun(text, length));
        if (usable) {
            out.SetTextCount(text, length);
            return;
        }
    }
    out = row;
}

bool StringStore::TranslateCompound(const String8& text, int language, String8& out) const {
    if (text.FindChar('&') < 0) return false;
    out.Clear();
    const char* separator = language == kLanguageJapanese ? " と " : " & ";
    const int parts = text.FieldCount('&');
    String8 part;
    for (int i = 0; i < parts; ++i) {
        text.GetField(i, part, '&');
        part.TrimLeft();
        part.TrimRight();
        const int found = Find(part);
        if (found >= 0) GetWithFallback(found, language, part);
        if (i > 0) out.Append(separator);
        out.Append(part);
    }
    return true;
}

void StringStore::SetColumn(int index, int language, const String8& text) {
    if (language == kLanguageEnglish) return;
    // English, Japanese, Korean, simplified Chinese, traditional Chinese, other: the row order.
    constexpr int kColumnLanguages[6] = {
        kLanguageEnglish, kLanguageJapanese,           kLanguageKorean,
        kLanguageChinese, kLanguageTraditionalChinese, kLanguageNeutral};
    String8 values[6];
    for (int c = 0; c < 6; ++c) GetColumn(index, kColumnLanguages[c], values[c]);
    for (int c = 1; c < 6; ++c) {
        if (kColumnLanguages[c] != language) continue;
        values[c] = text;
        if (language == kLanguageNeutral) {
            for (int i = 0; i < values[c].Length(); ++i) {
                if (values[c][i] == ',') values[c].SetAt(i, '\t');
            }
        }
    }
    bool needed[6] = {true};
    needed[1] = !values[1].IsEmpty() && values[1] != values[0];
    for (int c = 2; c <= 4; ++c) {
        needed[c] = !values[c].IsEmpty() && values[c] != values[1] && values[c] != values[0];
    }
    needed[5] = !values[5].IsEmpty();
    int lastNeeded = 0;
    for (int c = 1; c < 6; ++c) {
        if (needed[c]) lastNeeded = c;
    }
    String8 row(values[0]);
    for (int c = 1; c <= lastNeeded; ++c) row.AppendChar('\t').Append(values[c]);
    At(index) = row;
}
