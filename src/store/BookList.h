// BookList: an ordered, filterable and sortable list of book entries of the catalogue, with
// per-language texts, sections and the rules that turn a book's SKU into its file names.
//
// Entries are immutable dictionaries shared with the catalogue they came from; a later change
// of the catalogue does not change an existing list. A value of the wrong type counts as absent.
// Texts: a plain string is the text for every language; else a dictionary's entry for the
// list's language, else its "en" entry; else there is none. Sorts compare texts byte by byte
// after NFC normalisation (case-sensitive, not localised); an absent text sorts before every
// present one, and a descending sort reverses every step. Sorts are stable.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PropertyList.h"

class BookCatalogue;

class BookList {
  public:
    using Entry = std::shared_ptr<const PlistValue>;

    // An empty list serving the store (every book on offer) or the user's library.
    explicit BookList(bool inStore);

    // --- Filling ------------------------------------------------------------------------------

    // The catalogue's book entries whose "Enabled" equals 1, in catalogue order (the current
    // catalogue; empty without one).
    void GetBooksFromApp();
    void GetBooksFrom(const std::shared_ptr<const BookCatalogue>& catalogue);
    void AddBook(Entry entry, bool inFront);
    void Clear();
    // A new list with the same inStore flag and language holding, in order, the books of
    // language id: 0 every book; 9 (English) books without "Languages" or with "en" in it;
    // another id the books whose "Languages" holds its code (an id without a code: none).
    BookList CopyFilteredByLanguage(int languageId) const;

    // --- Queries ------------------------------------------------------------------------------

    int Count() const { return static_cast<int>(m_books.size()); }
    bool InStore() const { return m_inStore; }
    // The entry at index when it is a dictionary, else null (also out of range).
    const PlistValue* BookAt(int index) const;
    // The first entry whose "SKU" equals sku ignoring ASCII letter case; null when none.
    const PlistValue* BookWithSku(std::string_view sku) const;
    const std::vector<Entry>& ArrayOfBooks() const { return m_books; }
    // The SKUs in list order; entries without one are skipped.
    std::vector<std::string> ArrayOfSku() const;

    const std::string& Language() const { return m_language; }
    // The language code of per-language texts; empty gives the "en" texts.
    void SetLanguage(std::string code) { m_language = std::move(code); }

    // The value of key at index when it is a plain string; null otherwise.
    const std::string* TextAt(int index, std::string_view key) const;
    // The text of key in entry for language (rule above); null when there is none.
    static const std::string* TextIn(const PlistValue* entry, std::string_view key,
                                     std::string_view language);
    const std::string* TextAt(int index, std::string_view key, std::string_view language) const;
    // The integer value of key when it is a number, else 0.
    static int64_t NumberIn(const PlistValue* entry, std::string_view key);
    // The value of key at index when it is an array, else null.
    const PlistValue* ArrayAt(int index, std::string_view key) const;

    const std::string* TitleAt(int index) const { return TextAt(index, "Title"); }
    const std::string* SubtitleAt(int index) const { return TextAt(index, "Subtitle"); }
    const std::string* AuthorAt(int index) const { return TextAt(index, "Author"); }
    const std::string* PublisherAt(int index) const { return TextAt(index, "Publisher"); }
    const std::string* TitleAt(int index, std::string_view language) const { return TextAt(index, "Title", language); }
    const std::string* SubtitleAt(int index, std::string_view language) const { return TextAt(index, "Subtitle", language); }
    const std::string* AuthorAt(int index, std::string_view language) const { return TextAt(index, "Author", language); }
    const std::string* PublisherAt(int index, std::string_view language) const { return TextAt(index, "Publisher", language); }
    const std::string* SkuAt(int index) const { return TextAt(index, "SKU"); }
    // "NewBook" as a boolean; false when absent.
    bool IsNewBookAt(int index) const;
    const PlistValue* LanguagesAt(int index) const { return ArrayAt(index, "Languages"); }

    // --- File names ---------------------------------------------------------------------------

    // "Cover" when a plain string, else SKU + "_cover.jpg".
    std::string CoverAt(int index) const;
    // The "Cover" text for language, else SKU [+ "_" + language when it is not "en" and
    // "Languages" holds it] + "_cover.jpg".
    std::string CoverAt(int index, std::string_view language) const;
    // The cover names with every "_cover" replaced by "_tn".
    std::string ThumbAt(int index) const;
    std::string ThumbAt(int index, std::string_view language) const;
    static std::string CoverNameForSku(std::string_view sku);
    // The thumbnail's name of a cover's: every "_cover" replaced by "_tn".
    static std::string ThumbNameOfCover(std::string name);
    // "Sample" when a plain string, else SKU + "_sample.folian".
    std::string FileNameOfSampleAt(int index) const;
    // "Content" when a plain string, else SKU + "_book.kvbk".
    std::string FileNameOfContentAt(int index) const;
    // The sample's name when inStore, else the full book's.
    std::string FileNameAt(int index, bool inStore) const;

    // text without one leading "The ", "A " or "An " (case-sensitive).
    static std::string_view StringByRemovingTheFrom(std::string_view text);

    // --- Sorts (in place) ---------------------------------------------------------------------

    // By title in the list's language, leading article removed. No sections.
    void SortByTitle(bool ascending = true);
    // By author, series, volume, title; sections of authors.
    void SortByAuthor(bool ascending = true);
    // By publisher, series, volume, author, title; sections of publishers.
    void SortByPublisher(bool ascending = true);
    // Ascending by "Level" (numbers before texts, numbers by value, texts by text order).
    void SortByLevel();
    // Ascending by "SKU".
    void SortBySku();
    // inStore: descending by "Order". Otherwise ascending by the position of the SKU in
    // boughtText (-1 when absent, so such books come first).
    void SortByDateInStore(bool inStore, std::string_view boughtText);
    // SortByDateInStore with the text of option BooksBought.
    void SortByDateInStore(bool inStore);
    // "Title", "Author", "Publisher" choose their sort; any other key sorts by its text.
    void SortByKey(std::string_view key, bool ascending);

    // --- Sections -----------------------------------------------------------------------------

    // The number of section titles, 1 when there are none.
    int NumSections() const;
    // The title at index; empty when there are no sections (or out of range).
    std::string TitleOfSection(int index) const;
    // With no sections the number of books; else the books whose section text equals the title.
    int NumBooksInSection(int index) const;
    const std::string& SectionKey() const { return m_sectionKey; }

  private:
    const PlistValue* Raw(int index) const;
    // Sorts by the value of key (numbers before texts); no sections.
    void SortByValue(const char* key, bool ascending);
    void ClearSections();
    void RebuildSections(const std::string& key);

    std::vector<Entry> m_books;           // in list order; entries may be non-dictionaries
    bool m_inStore;                       // serves the store rather than the library
    std::string m_sectionKey;             // "Author", "Publisher" or "" (no sections)
    std::vector<std::string> m_sections;  // section titles, each once, in order of appearance
    std::string m_language;               // code of per-language texts; "" gives "en"
};
