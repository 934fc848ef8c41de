// The sorts of BookList: each builds one key per book (a few steps of text or number), then
// sorts the books stably by their keys.
#include "store/BookList.h"

#include "foundation/Options.h"
#include "platform/UnicodeNormalize.h"

#include <algorithm>
#include <numeric>

namespace {

// One step of a sort key. Absent sorts before numbers, numbers before texts.
struct SortStep {
    enum class Kind { kAbsent, kNumber, kText };
    Kind kind = Kind::kAbsent;  //
    double number = 0;          // valid for kNumber
    std::string text;           // valid for kText, NFC-normalised
};

SortStep TextStep(const std::string* text) {
    SortStep step;
    if (text != nullptr) {
        step.kind = SortStep::Kind::kText;
        step.text = NormalizeNFC(*text);
    }
    return step;
}

SortStep TextStep(std::string_view text) {
    SortStep step;
    step.kind = SortStep::Kind::kText;
    step.text = NormalizeNFC(text);
    return step;
}

SortStep NumberStep(double number) {
    SortStep step;
    step.kind = SortStep::Kind::kNumber;
    step.number = number;
    return step;
}

// A step from any value: a number by value, a string by text, anything else absent.
SortStep ValueStep(const PlistValue* value) {
    if (value != nullptr && value->IsNumber()) return NumberStep(value->AsReal());
    if (value != nullptr && value->IsString()) return TextStep(&value->AsString());
    return SortStep{};
}

int CompareSteps(const SortStep& a, const SortStep& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
        case SortStep::Kind::kAbsent: return 0;
        case SortStep::Kind::kNumber: return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
        case SortStep::Kind::kText: {
            const int c = a.text.compare(b.text);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
    }
    return 0;
}

}  // namespace

// Sorts entries by keys; a descending sort reverses every step.
template <typename MakeKey>
static void SortEntries(std::vector<BookList::Entry>& books, bool ascending, MakeKey makeKey) {
    std::vector<std::vector<SortStep>> keys;
    keys.reserve(books.size());
    for (const BookList::Entry& book : books) keys.push_back(makeKey(book.get()));
    std::vector<size_t> order(books.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        const auto& a = keys[x];
        const auto& b = keys[y];
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const int c = CompareSteps(a[i], b[i]);
            if (c != 0) return ascending ? c < 0 : c > 0;
        }
        return false;
    });
    std::vector<BookList::Entry> sorted;
    sorted.reserve(books.size());
    for (const size_t i : order) sorted.push_back(std::move(books[i]));
    books = std::move(sorted);
}

void BookList::SortByTitle(bool ascending) {
    const std::string& language = m_language;
    SortEntries(m_books, ascending, [&](const PlistValue* book) {
        const std::string* title = TextIn(book, "Title", language);
        return std::vector<SortStep>{title != nullptr ? TextStep(StringByRemovingTheFrom(*title))
                                                      : SortStep{}};
    });
    ClearSections();
}

void BookList::SortByAuthor(bool ascending) {
    const std::string& language = m_language;
    SortEntries(m_books, ascending, [&](const PlistValue* book) {
        return std::vector<SortStep>{
            TextStep(TextIn(book, "Author", language)), TextStep(TextIn(book, "Series", language)),
            NumberStep(static_cast<double>(NumberIn(book, "Volume"))),
            TextStep(TextIn(book, "Title", language))};
    });
    RebuildSections("Author");
}

void BookList::SortByPublisher(bool ascending) {
    const std::string& language = m_language;
    SortEntries(m_books, ascending, [&](const PlistValue* book) {
        return std::vector<SortStep>{
            TextStep(TextIn(book, "Publisher", language)), TextStep(TextIn(book, "Series", language)),
            NumberStep(static_cast<double>(NumberIn(book, "Volume"))),
            TextStep(TextIn(book, "Author", language)), TextStep(TextIn(book, "Title", language))};
    });
    RebuildSections("Publisher");
}

void BookList::SortByValue(const char* key, bool ascending) {
    SortEntries(m_books, ascending, [key](const PlistValue* book) {
        return std::vector<SortStep>{ValueStep(book->Find(key))};
    });
    ClearSections();
}

void BookList::SortByLevel() { SortByValue("Level", true); }

void BookList::SortBySku() { SortByValue("SKU", true); }

void BookList::SortByDateInStore(bool inStore, std::string_view boughtText) {
    if (inStore) return SortByValue("Order", false);
    SortEntries(m_books, true, [&](const PlistValue* book) {
        const PlistValue* sku = book->Find("SKU");
        double position = -1;
        if (sku != nullptr && sku->IsString()) {
            const size_t at = boughtText.find(sku->AsString());
            if (at != std::string_view::npos) position = static_cast<double>(at);
        }
        return std::vector<SortStep>{NumberStep(position)};
    });
    ClearSections();
}

void BookList::SortByDateInStore(bool inStore) {
    String8 bought;
    if (Options::NumOptions() > kOptBooksBought && Options::IsText(kOptBooksBought)) {
        Options::GetTextCopy(kOptBooksBought, bought);
    }
    SortByDateInStore(inStore, std::string_view(bought.Text(), static_cast<size_t>(bought.Length())));
}

void BookList::SortByKey(std::string_view key, bool ascending) {
    if (key == "Title") return SortByTitle(ascending);
    if (key == "Author") return SortByAuthor(ascending);
    if (key == "Publisher") return SortByPublisher(ascending);
    const std::string language = m_language;
    const std::string field(key);
    SortEntries(m_books, ascending, [&](const PlistValue* book) {
        return std::vector<SortStep>{TextStep(TextIn(book, field, language))};
    });
    ClearSections();
}
