#include "store/BookList.h"

#include "foundation/Language.h"
#include "foundation/String8.h"
#include "store/BookCatalogue.h"
#include "store/BookPropertyDict.h"

#include <strings.h>

#include <unordered_set>

namespace {

bool ArrayHoldsString(const PlistValue* array, std::string_view text) {
    if (array == nullptr) return false;
    for (const PlistValue& item : array->Items()) {
        if (item.IsString() && item.AsString() == text) return true;
    }
    return false;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

}  // namespace

BookList::BookList(bool inStore) : m_inStore(inStore) { m_books.reserve(120); }

void BookList::GetBooksFromApp() { GetBooksFrom(BookPropertyDict::Current()); }

void BookList::GetBooksFrom(const std::shared_ptr<const BookCatalogue>& catalogue) {
    m_books.clear();
    if (!catalogue) return;
    for (const PlistValue& book : catalogue->Books().Items()) {
        const PlistValue* enabled = book.Find("Enabled");
        if (enabled == nullptr || !enabled->IsNumber() || enabled->AsReal() != 1.0) continue;
        // Shares the catalogue's ownership: the entry lives as long as the list holds it.
        m_books.emplace_back(catalogue, &book);
    }
}

void BookList::AddBook(Entry entry, bool inFront) {
    if (!entry) return;
    if (inFront) {
        m_books.insert(m_books.begin(), std::move(entry));
    } else {
        m_books.push_back(std::move(entry));
    }
}

void BookList::Clear() { m_books.clear(); }

BookList BookList::CopyFilteredByLanguage(int languageId) const {
    BookList copy(m_inStore);
    copy.m_language = m_language;
    String8 code;
    const bool hasCode = LanguageCode(languageId, code);
    for (const Entry& book : m_books) {
        const PlistValue* languages = book->Find("Languages");
        if (languages != nullptr && !languages->IsArray()) languages = nullptr;
        bool keep = false;
        if (languageId == kLanguageNeutral) {
            keep = true;
        } else if (languageId == kLanguageEnglish) {
            keep = languages == nullptr || ArrayHoldsString(languages, "en");
        } else {
            keep = hasCode && ArrayHoldsString(languages, code.Text());
        }
        if (keep) copy.m_books.push_back(book);
    }
    return copy;
}

const PlistValue* BookList::Raw(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return m_books[static_cast<size_t>(index)].get();
}

const PlistValue* BookList::BookAt(int index) const {
    const PlistValue* entry = Raw(index);
    return entry != nullptr && entry->IsDictionary() ? entry : nullptr;
}

const PlistValue* BookList::BookWithSku(std::string_view sku) const {
    for (const Entry& book : m_books) {
        const PlistValue* value = book->Find("SKU");
        if (value == nullptr || !value->IsString()) continue;
        const std::string& text = value->AsString();
        if (text.size() == sku.size() && strncasecmp(text.data(), sku.data(), sku.size()) == 0 &&
            text.find('\0') == std::string::npos) {
            return book.get();
        }
    }
    return nullptr;
}

std::vector<std::string> BookList::ArrayOfSku() const {
    std::vector<std::string> skus;
    for (int i = 0; i < Count(); ++i) {
        if (const std::string* sku = SkuAt(i)) skus.push_back(*sku);
    }
    return skus;
}

const std::string* BookList::TextAt(int index, std::string_view key) const {
    const PlistValue* entry = BookAt(index);
    const PlistValue* value = entry != nullptr ? entry->Find(key) : nullptr;
    return value != nullptr && value->IsString() ? &value->AsString() : nullptr;
}

const std::string* BookList::TextIn(const PlistValue* entry, std::string_view key,
                                    std::string_view language) {
    const PlistValue* value = entry != nullptr ? entry->Find(key) : nullptr;
    if (value == nullptr) return nullptr;
    if (value->IsString()) return &value->AsString();
    if (!value->IsDictionary()) return nullptr;
    if (const PlistValue* text = value->Find(language.empty() ? std::string_view("en") : language);
        text != nullptr && text->IsString()) {
        return &text->AsString();
    }
    const PlistValue* english = value->Find("en");
    return english != nullptr && english->IsString() ? &english->AsString() : nullptr;
}

const std::string* BookList::TextAt(int index, std::string_view key, std::string_view language) const {
    return TextIn(BookAt(index), key, language);
}

int64_t BookList::NumberIn(const PlistValue* entry, std::string_view key) {
    const PlistValue* value = entry != nullptr ? entry->Find(key) : nullptr;
    return value != nullptr && value->IsNumber() ? value->AsInteger() : 0;
}

const PlistValue* BookList::ArrayAt(int index, std::string_view key) const {
    const PlistValue* entry = BookAt(index);
    const PlistValue* value = entry != nullptr ? entry->Find(key) : nullptr;
    return value != nullptr && value->IsArray() ? value : nullptr;
}

bool BookList::IsNewBookAt(int index) const {
    const PlistValue* entry = BookAt(index);
    const PlistValue* value = entry != nullptr ? entry->Find("NewBook") : nullptr;
    return value != nullptr && value->IsNumber() && value->AsBool();
}

std::string BookList::CoverNameForSku(std::string_view sku) { return std::string(sku) + "_cover.jpg"; }

std::string BookList::CoverAt(int index) const {
    if (const std::string* cover = TextAt(index, "Cover")) return *cover;
    const std::string* sku = SkuAt(index);
    return CoverNameForSku(sku != nullptr ? *sku : std::string());
}

std::string BookList::CoverAt(int index, std::string_view language) const {
    if (const std::string* cover = TextAt(index, "Cover", language)) return *cover;
    const std::string* sku = SkuAt(index);
    std::string name = sku != nullptr ? *sku : std::string();
    if (language != "en" && !language.empty() && ArrayHoldsString(LanguagesAt(index), language)) {
        name += '_';
        name += language;
    }
    return name + "_cover.jpg";
}

std::string BookList::ThumbNameOfCover(std::string name) { return ReplaceAll(std::move(name), "_cover", "_tn"); }

std::string BookList::ThumbAt(int index) const { return ThumbNameOfCover(CoverAt(index)); }

std::string BookList::ThumbAt(int index, std::string_view language) const {
    return ThumbNameOfCover(CoverAt(index, language));
}

std::string BookList::FileNameOfSampleAt(int index) const {
    if (const std::string* sample = TextAt(index, "Sample")) return *sample;
    const std::string* sku = SkuAt(index);
    return (sku != nullptr ? *sku : std::string()) + "_sample.folian";
}

std::string BookList::FileNameOfContentAt(int index) const {
    if (const std::string* content = TextAt(index, "Content")) return *content;
    const std::string* sku = SkuAt(index);
    return (sku != nullptr ? *sku : std::string()) + "_book.kvbk";
}

std::string BookList::FileNameAt(int index, bool inStore) const {
    return inStore ? FileNameOfSampleAt(index) : FileNameOfContentAt(index);
}

std::string_view BookList::StringByRemovingTheFrom(std::string_view text) {
    for (std::string_view article : {"The ", "A ", "An "}) {
        if (text.substr(0, article.size()) == article) return text.substr(article.size());
    }
    return text;
}

int BookList::NumSections() const { return m_sections.empty() ? 1 : static_cast<int>(m_sections.size()); }

std::string BookList::TitleOfSection(int index) const {
    if (index < 0 || index >= static_cast<int>(m_sections.size())) return std::string();
    return m_sections[static_cast<size_t>(index)];
}

int BookList::NumBooksInSection(int index) const {
    if (m_sections.empty()) return Count();
    const std::string title = TitleOfSection(index);
    int count = 0;
    for (int i = 0; i < Count(); ++i) {
        const std::string* text = TextAt(i, m_sectionKey, m_language);
        if (text != nullptr && *text == title) ++count;
    }
    return count;
}

void BookList::ClearSections() {
    m_sectionKey.clear();
    m_sections.clear();
}

void BookList::RebuildSections(const std::string& key) {
    m_sectionKey = key;
    m_sections.clear();
    std::unordered_set<std::string> seen;
    for (int i = 0; i < Count(); ++i) {
        const std::string* text = TextAt(i, key, m_language);
        if (text != nullptr && seen.insert(*text).second) m_sections.push_back(*text);
    }
}
