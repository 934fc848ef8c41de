// The catalogue's book lists: texts per language, the "Enabled" filter, SKU lookup, sorts and
// sections, file names and the language filter. Catalogues are written as property-list text.
#include <gtest/gtest.h>

#include "foundation/Language.h"
#include "store/BookCatalogue.h"
#include "store/BookList.h"
#include "support/StoreTestEnv.h"

namespace {

std::string Str(const std::string& text) { return PlistString(text); }
std::string Int(long value) { return "<integer>" + std::to_string(value) + "</integer>"; }
const std::string kEnabled = "<integer>1</integer>";

std::shared_ptr<const BookCatalogue> Read(const std::vector<std::string>& books) {
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    EXPECT_TRUE(BookCatalogue::TryRead(CatalogueXml(1, {}, books), catalogue, error)) << error;
    return catalogue;
}

BookList ListOf(const std::vector<std::string>& books) {
    BookList list(true);
    list.GetBooksFrom(Read(books));
    return list;
}

std::string Text(const std::string* text) { return text != nullptr ? *text : "<none>"; }

std::vector<std::string> Skus(const BookList& list) { return list.ArrayOfSku(); }

TEST(BookListTest, OnlyEntriesEnabledWithOneAreListed) {
    const BookList list = ListOf({
        BookDict({{"SKU", Str("a")}, {"Enabled", kEnabled}}),
        BookDict({{"SKU", Str("b")}}),
        BookDict({{"SKU", Str("c")}, {"Enabled", Int(0)}}),
        BookDict({{"SKU", Str("d")}, {"Enabled", Int(2)}}),
        BookDict({{"SKU", Str("e")}, {"Enabled", Str("1")}}),
        BookDict({{"SKU", Str("f")}, {"Enabled", "<real>1.0</real>"}}),
        BookDict({{"SKU", Str("g")}, {"Enabled", "<true/>"}}),
        "<string>not a book</string>",
    });
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"a", "f", "g"}));
}

TEST(BookListTest, TextsPerLanguage) {
    const BookList list = ListOf({BookDict({
        {"SKU", Str("kv0001")},
        {"Enabled", kEnabled},
        {"Title", BookDict({{"en", Str("Shape")}, {"de", Str("Form")}})},
        {"Subtitle", BookDict({{"de", Str("Nur deutsch")}})},
        {"Author", Str("Kato")},
        {"Publisher", Int(5)},
        {"Series", BookDict({{"en", Int(3)}})},
    })});
    struct Case {
        const char* key;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {"Title", "de", "Form"},        {"Title", "fr", "Shape"},      {"Title", "", "Shape"},
        {"Subtitle", "de", "Nur deutsch"}, {"Subtitle", "fr", "<none>"}, {"Subtitle", "", "<none>"},
        {"Author", "ja", "Kato"},       {"Publisher", "en", "<none>"}, {"Series", "en", "<none>"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Text(list.TextAt(0, cases[i].key, cases[i].language)), cases[i].expected) << "case " << i;
    }
    // Without a language, a dictionary-valued text is no text at all.
    EXPECT_EQ(Text(list.TitleAt(0)), "<none>");
    EXPECT_EQ(Text(list.AuthorAt(0)), "Kato");
    EXPECT_EQ(list.BookAt(1), nullptr);
    EXPECT_EQ(list.BookAt(-1), nullptr);
}

TEST(BookListTest, SkuLookupIgnoresLetterCase) {
    const BookList list = ListOf({BookDict({{"SKU", Str("kv0001")}, {"Enabled", kEnabled}}),
                                  BookDict({{"SKU", Str("KV0002")}, {"Enabled", kEnabled}})});
    ASSERT_NE(list.BookWithSku("KV0001"), nullptr);
    EXPECT_EQ(list.BookWithSku("kv0002"), list.BookAt(1));
    EXPECT_EQ(list.BookWithSku("kv000"), nullptr);
    EXPECT_EQ(list.BookWithSku(""), nullptr);
}

TEST(BookListTest, LeadingArticles) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"The Shape", "Shape"}, {"A Move", "Move"}, {"An Eye", "Eye"}, {"Anthology", "Anthology"},
        {"Theory", "Theory"},   {"the Shape", "the Shape"}, {"The The X", "The X"}, {"A", "A"},
        {"", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(BookList::StringByRemovingTheFrom(cases[i].text), cases[i].expected) << "case " << i;
    }
}

TEST(BookListTest, SortByTitleSkipsArticlesAndClearsSections) {
    BookList list = ListOf({
        BookDict({{"SKU", Str("1")}, {"Enabled", kEnabled}, {"Title", Str("The Zebra")}, {"Author", Str("X")}}),
        BookDict({{"SKU", Str("2")}, {"Enabled", kEnabled}, {"Title", Str("An Apple")}}),
        BookDict({{"SKU", Str("3")}, {"Enabled", kEnabled}, {"Title", Str("Anthology")}}),
        BookDict({{"SKU", Str("4")}, {"Enabled", kEnabled}, {"Title", Str("the Middle")}}),
        BookDict({{"SKU", Str("5")}, {"Enabled", kEnabled}}),
        BookDict({{"SKU", Str("6")}, {"Enabled", kEnabled}, {"Title", Str("E\xCC\x81tude")}}),  // decomposed É
        BookDict({{"SKU", Str("7")}, {"Enabled", kEnabled}, {"Title", Str("\xC3\x89tude")}}),  // composed É
    });
    list.SortByAuthor();
    EXPECT_EQ(list.NumSections(), 1);
    list.SortByTitle();
    // Absent first; "Anthology" < "Apple" < "Zebra" < "the Middle" (byte order); the two forms
    // of "Étude" are equal after NFC and keep their order.
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"5", "3", "2", "1", "4", "6", "7"}));
    EXPECT_EQ(list.NumSections(), 1);
    EXPECT_EQ(list.TitleOfSection(0), "");
    EXPECT_EQ(list.NumBooksInSection(0), 7);
    list.SortByTitle(false);
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"6", "7", "4", "1", "2", "3", "5"}));
}

TEST(BookListTest, SortByAuthorUsesSeriesThenVolumeAndBuildsSections) {
    BookList list = ListOf({
        BookDict({{"SKU", Str("v10")}, {"Enabled", kEnabled}, {"Author", Str("Kato")}, {"Series", Str("Basics")}, {"Volume", Int(10)}}),
        BookDict({{"SKU", Str("v9")}, {"Enabled", kEnabled}, {"Author", Str("Kato")}, {"Series", Str("Basics")}, {"Volume", Int(9)}}),
        BookDict({{"SKU", Str("b")}, {"Enabled", kEnabled}, {"Author", Str("Abe")}, {"Title", Str("Z")}}),
        BookDict({{"SKU", Str("a")}, {"Enabled", kEnabled}, {"Author", Str("Abe")}, {"Title", Str("A")}}),
        BookDict({{"SKU", Str("none")}, {"Enabled", kEnabled}}),
    });
    list.SortByAuthor();
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"none", "a", "b", "v9", "v10"}));
    EXPECT_EQ(list.SectionKey(), "Author");
    ASSERT_EQ(list.NumSections(), 2);
    EXPECT_EQ(list.TitleOfSection(0), "Abe");
    EXPECT_EQ(list.TitleOfSection(1), "Kato");
    EXPECT_EQ(list.NumBooksInSection(0), 2);
    EXPECT_EQ(list.NumBooksInSection(1), 2);
    EXPECT_EQ(list.TitleOfSection(2), "");
    list.SortByKey("Publisher", true);
    EXPECT_EQ(list.SectionKey(), "Publisher");
    EXPECT_EQ(list.NumSections(), 1);  // nobody has a publisher
    list.SortByKey("Author", false);
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"v10", "v9", "b", "a", "none"}));
}

TEST(BookListTest, OtherSorts) {
    BookList list = ListOf({
        BookDict({{"SKU", Str("kv3")}, {"Enabled", kEnabled}, {"Level", Str("5k")}, {"Order", Int(1)}}),
        BookDict({{"SKU", Str("kv1")}, {"Enabled", kEnabled}, {"Level", Int(12)}, {"Order", Int(7)}}),
        BookDict({{"SKU", Str("kv2")}, {"Enabled", kEnabled}, {"Level", Int(2)}}),
    });
    list.SortByLevel();
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"kv2", "kv1", "kv3"}));
    list.SortBySku();
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"kv1", "kv2", "kv3"}));
    list.SortByDateInStore(true, "");
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"kv1", "kv3", "kv2"}));
    list.SortByDateInStore(false, "kv3 kv1");
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"kv2", "kv3", "kv1"}));
}

TEST(BookListTest, FileNames) {
    const BookList list = ListOf({
        BookDict({{"SKU", Str("kv0001")}, {"Enabled", kEnabled}, {"Languages", "<array><string>en</string><string>de</string></array>"}}),
        BookDict({{"SKU", Str("kv0002")}, {"Enabled", kEnabled}, {"Cover", BookDict({{"ja", Str("kv0002_ja_cover.jpg")}})},
                  {"Sample", Str("s.folian")}, {"Content", Str("c.kvbk")}}),
        BookDict({{"SKU", Str("kv0003")}, {"Enabled", kEnabled}, {"Cover", Str("special_cover_cover.png")}}),
    });
    struct Case {
        int index;
        const char* language;  // null: without language
        const char* cover;
        const char* thumb;
    };
    const Case cases[] = {
        {0, nullptr, "kv0001_cover.jpg", "kv0001_tn.jpg"},
        {0, "en", "kv0001_cover.jpg", "kv0001_tn.jpg"},  // never a language part for English
        {0, "de", "kv0001_de_cover.jpg", "kv0001_de_tn.jpg"},
        {0, "fr", "kv0001_cover.jpg", "kv0001_tn.jpg"},  // not among its languages
        {1, nullptr, "kv0002_cover.jpg", "kv0002_tn.jpg"},  // a per-language cover is no plain cover
        {1, "ja", "kv0002_ja_cover.jpg", "kv0002_ja_tn.jpg"},
        {1, "de", "kv0002_cover.jpg", "kv0002_tn.jpg"},
        {2, nullptr, "special_cover_cover.png", "special_tn_tn.png"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.language ? list.CoverAt(c.index, c.language) : list.CoverAt(c.index), c.cover) << "case " << i;
        EXPECT_EQ(c.language ? list.ThumbAt(c.index, c.language) : list.ThumbAt(c.index), c.thumb) << "case " << i;
    }
    EXPECT_EQ(list.FileNameAt(0, true), "kv0001_sample.folian");
    EXPECT_EQ(list.FileNameAt(0, false), "kv0001_book.kvbk");
    EXPECT_EQ(list.FileNameAt(1, true), "s.folian");
    EXPECT_EQ(list.FileNameAt(1, false), "c.kvbk");
    EXPECT_EQ(BookList::CoverNameForSku("kv0009"), "kv0009_cover.jpg");
}

TEST(BookListTest, LanguageFilter) {
    BookList list = ListOf({
        BookDict({{"SKU", Str("none")}, {"Enabled", kEnabled}}),
        BookDict({{"SKU", Str("en")}, {"Enabled", kEnabled}, {"Languages", "<array><string>en</string></array>"}}),
        BookDict({{"SKU", Str("de")}, {"Enabled", kEnabled}, {"Languages", "<array><string>de</string></array>"}}),
        BookDict({{"SKU", Str("zh")}, {"Enabled", kEnabled}, {"Languages", "<array><string>zh-cn</string><string>en</string></array>"}}),
        BookDict({{"SKU", Str("bad")}, {"Enabled", kEnabled}, {"Languages", Str("de")}}),
    });
    list.SetLanguage("de");
    struct Case {
        int id;
        std::vector<std::string> skus;
    };
    const Case cases[] = {
        {kLanguageNeutral, {"none", "en", "de", "zh", "bad"}},
        {kLanguageEnglish, {"none", "en", "zh", "bad"}},
        {kLanguageGerman, {"de"}},
        {kLanguageChinese, {"zh"}},
        {kLanguageFrench, {}},
        {27, {}},  // an id without a code
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const BookList filtered = list.CopyFilteredByLanguage(cases[i].id);
        EXPECT_EQ(Skus(filtered), cases[i].skus) << "case " << i;
        EXPECT_TRUE(filtered.InStore());
        EXPECT_EQ(filtered.Language(), "de");
    }
}

TEST(BookListTest, ListsOutliveTheirCatalogue) {
    BookList list(false);
    {
        auto catalogue = Read({BookDict({{"SKU", Str("kv0001")}, {"Enabled", kEnabled}})});
        list.GetBooksFrom(catalogue);
    }
    EXPECT_EQ(Text(list.SkuAt(0)), "kv0001");
    list.AddBook(std::make_shared<PlistValue>(PlistValue::String("x")), true);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.BookAt(0), nullptr);
    EXPECT_EQ(Skus(list), (std::vector<std::string>{"kv0001"}));
}

}  // namespace
