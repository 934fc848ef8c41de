// The book window's title: the book's title in the language shown, the neutral title when that
// language has none, typography of the shown language, and the document's name otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ReaderTestEnvironment.h"
#include "book/FlowBook.h"
#include "reader/FolianWindowTitle.h"

namespace {

// The set of one or two languages.
LanguageSet Languages(int a, int b) { return LanguageSet(LanguageSet::Bit(a) | LanguageSet::Bit(b)); }
LanguageSet Languages(int a) { return Languages(a, a); }

TEST(FolianWindowTitleTest, TitleByLanguageShown) {
    EnsureReaderEnvironment();
    struct Case {
        const char* bookLine;  // the attributes of the book element
        LanguageSet shown;
        const char* expected;
    };
    const Case cases[] = {
        // The shown language's own title, else the neutral one.
        {"title=\"Proverbs\" title_ja=\"格言\"", Languages(kLanguageJapanese), "格言"},
        {"title=\"Proverbs\" title_ja=\"格言\"", Languages(kLanguageEnglish), "Proverbs"},
        {"title=\"Proverbs\" title_ja=\"格言\"", Languages(kLanguageFrench), "Proverbs"},
        // Nothing chosen: English.
        {"title=\"Neutral\" title_en=\"English\" title_ja=\"格言\"", LanguageSet(), "English"},
        // Several shown: the user-interface language (English here) comes first.
        {"title_en=\"English\" title_ja=\"格言\"", Languages(kLanguageJapanese, kLanguageEnglish),
         "English"},
        // Else the first in preference order alone counts: French, which has no title here.
        {"title_en=\"English\" title_ja=\"格言\"", Languages(kLanguageJapanese, kLanguageFrench),
         "sample.folian"},
        {"title=\"Neutral\" title_ja=\"格言\"", Languages(kLanguageJapanese, kLanguageFrench),
         "Neutral"},
        // Typography of the shown language, on the neutral title too.
        {"title=\"Tom's \\\"Go\\\" -- notes\"", Languages(kLanguageEnglish),
         "Tom\u2019s \u201CGo\u201D \u2013 notes"},
        {"title=\"Das \\\"Go\\\"\"", Languages(kLanguageGerman), "Das \u201EGo\u201C"},
        // No title in the shown language nor a neutral one: the document's name.
        {"title_fr=\"Proverbes\"", Languages(kLanguageJapanese), "sample.folian"},
        {"format=1", Languages(kLanguageEnglish), "sample.folian"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string source =
            std::string("::book(#t) ") + c.bookLine + "\n\n::chapter(#c)\n\nText.\n";
        std::unique_ptr<FlowBook> book(ReadFlowBookFromString(String8(source.c_str())));
        ASSERT_TRUE(book) << "case " << i;
        EXPECT_STREQ(FolianWindowTitle(book.get(), c.shown, String8("sample.folian")).Text(),
                     c.expected)
            << "case " << i << ": " << c.bookLine;
    }
}

TEST(FolianWindowTitleTest, NoBookGivesTheDocumentName) {
    EnsureReaderEnvironment();
    EXPECT_STREQ(FolianWindowTitle(nullptr, Languages(kLanguageEnglish), String8("Untitled")).Text(),
                 "Untitled");
    EXPECT_STREQ(FolianWindowTitle(nullptr, LanguageSet(), String8()).Text(), "");
}

}  // namespace
