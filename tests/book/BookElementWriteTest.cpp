// Writing elements: headers, attribute values, bodies that would read back as something else,
// and the forms a reader takes back whole.
#include <string>

#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "BookWriteShown.h"
#include "book/BookAttributeType.h"
#include "foundation/FileStream.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

// Writes element, reads it back and returns the element read (which must be one).
std::unique_ptr<BookElement> ReadBack(const BookElement& element) {
    Elements read = ReadElements(WriteElement(element));
    EXPECT_EQ(read.size(), 1u) << WriteElement(element);
    if (read.empty()) return std::make_unique<BookElement>();
    return std::move(read[0]);
}

TEST(BookElementWrite, ValuesAreQuotedSoThatTheyReadBack) {
    const struct {
        const char* value;
        const char* written;             // as written after "ca_en=" / "tags="
        bool forced;                     // written for ca (always quoted)
        const char* readBack = nullptr;  // when it differs from value
    } cases[] = {
        {"abc_12", "abc_12", false},
        {"abc_12", "\"abc_12\"", true},
        {"", "\"\"", false},
        {"a b", "\"a b\"", false},
        {"x=y", "\"x=y\"", false},
        {"He said \"pass\"", "\"He said \\\"pass\\\"\"", false},
        {"ends with \"", "\"ends with \\\"\"", false},
        {"\"", "\"\\\"\"", false},
        {"back\\slash\\", "\"back\\\\slash\\\\\"", false},
        {" lead and trail ", "\"\\ lead and trail\\ \"", false},
        {"\ttab", "\"\\\ttab\"", false},
        {"碁 go", "\"碁 go\"", false},
        {"two\nlines", "\"two\nlines\"", false},
        // A line that would end the element begins with an empty quoted part.
        {"empty\n\nline", "\"empty\n\"\"\nline\"", false},
        {"blank\n \t\nline", "\"blank\n\"\" \t\nline\"", false},
        {"a\n::b", "\"a\n\"\"::b\"", false},
        {"\n\nx", "\"\\\n\"\"\nx\"", false},
        // Regression (fuzz finding tests/book/data/fuzz/adjacent-quoted-parts.folian): two
        // quoted parts make one value "tagh\n\n=", which was written with a space for a LF.
        {"tagh\n\n=", "\"tagh\n\"\"\n=\"", false},
        // The reader drops every CR: it is written as a space.
        {"cr\r\nlf", "\"cr \nlf\"", false, "cr \nlf"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        BookElement element(bookelem::book);
        const int type = c.forced ? bookattr::ca : bookattr::copyright;
        element.attributes.SetValue(type, c.value)->language = c.forced ? kLanguageEnglish : 0;
        const std::string prefix = c.forced ? "\n\n::book ca_en=" : "\n\n::book copyright=";
        EXPECT_EQ(WriteElement(element), prefix + c.written);
        const std::unique_ptr<BookElement> back = ReadBack(element);
        EXPECT_EQ(Str(back->attributes.GetString(type)),
                  c.readBack != nullptr ? c.readBack : c.value);
    }
}

// Bodies a program may set: each is written so that it reads back in one piece, with the same
// shown text, and writing what was read gives the same bytes.
TEST(BookElementWrite, BodiesReadBackWithTheSameShownText) {
    const struct {
        const char* body;
        const char* written;  // the body as written
    } cases[] = {
        {"Plain text.", "Plain text."},
        {"Two\nlines.", "Two\nlines."},
        {"x=5 is small", "**==**==x=5 is small"},
        {"B=resigns", "**==**==B=resigns"},
        {"title=\"A\" text", "**==**==title=\"A\" text"},
        {"\tx=5", "**==**==\tx=5"},
        {"x= 5", "x= 5"},    // no attribute: a blank after "="
        {"x=5=6", "x=5=6"},  // no attribute: a second "="
        {"First.\n\nSecond.", "First.<br><br>Second."},
        {"First.\n  \nSecond.", "First.<br>  <br>Second."},
        {"Text\n::dia at=3", "Text<br>::dia at=3"},
        {"::dia at=3", "::dia at=3"},  // after a header "::" is text
        {"Trailing break\n", "Trailing break<br>"},
        {"\nLeading break", "<br>Leading break"},
        {"  Leading spaces", "**==**==  Leading spaces"},
        {"Carriage\rreturn", "Carriage<br>return"},
        {"Kept <br>\nbreak\n\nand more", "Kept <br>break<br><br>and more"},
        {"Kept <br />\n\nx", "Kept <br /><br>x"},
        {"\tTab first", "\tTab first"},
        {"\vVT first", "\vVT first"},
        {"碁\n\n囲碁", "碁<br><br>囲碁"},
        {"Trailing spaces  ", "Trailing spaces  "},
        {"\n", "<br>"},
        {" \n ", "**==**== <br> "},
        // Regression (fuzz finding tests/book/data/fuzz/vertical-tabs.folian): a body of VTs
        // and a line break is a body to the reader; it was written as none.
        {"\v\v\n\v", "\v\v\n\v"},
    };
    int index = 0;
    for (const int type : {bookelem::p, bookelem::prb, bookelem::c}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("type " + std::to_string(type) + " case " + std::to_string(index++) +
                         ": " + c.body);
            BookElement element(type);
            element.languages.Add(kLanguageEnglish);
            element.body = c.body;
            String8 written;
            BookElement::WritableBody(element.body, written);
            EXPECT_EQ(Str(written), c.written);
            const std::unique_ptr<BookElement> back = ReadBack(element);
            EXPECT_EQ(Str(back->body), c.written);
            EXPECT_TRUE(back->Errors().IsEmpty()) << Str(back->Errors());
            EXPECT_EQ(ShownText(Str(back->body)), ShownText(c.body));
            EXPECT_EQ(WriteElement(*back), WriteElement(element));
        }
    }
}

// A paragraph without header must not begin with what reads as a header, an attribute or an
// empty line: it gets a header then.
TEST(BookElementWrite, PlainParagraphs) {
    const struct {
        const char* body;
        const char* written;
    } cases[] = {
        {"Plain", "\n\nPlain"},
        {"::not a header", "\n\n::p ::not a header"},
        {"\t\nTab line", "\n\n::p\t\nTab line"},
        {"x=1", "\n\n**==**==x=1"},
        {"", "\n\n::p"},
        {"   ", "\n\n::p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        BookElement element(bookelem::p);
        element.body = c.body;
        EXPECT_EQ(WriteElement(element), c.written);
        const std::unique_ptr<BookElement> back = ReadBack(element);
        EXPECT_EQ(back->type, bookelem::p);
        EXPECT_TRUE(back->languages.IsEmpty());
        EXPECT_TRUE(back->Errors().IsEmpty()) << Str(back->Errors());
    }
}

// Regression (fuzz finding tests/book/data/fuzz/unwritten-language.folian): "::da" reads as a
// Danish paragraph, and Danish has no place in the written languages; its header, naming no
// language, was written as "::p" once and left out the next time.
TEST(BookElementWrite, AParagraphWhoseLanguagesAreNotWrittenHasNoHeader) {
    for (const uint32_t languages : {1u << 6, (1u << 6) | 1u, 1u}) {
        BookElement element(bookelem::p);
        element.languages = LanguageSet(languages);
        element.body = "Tekst";
        EXPECT_EQ(WriteElement(element), "\n\nTekst");
    }
}

TEST(BookElementWrite, HeadersAndSeparators) {
    const struct {
        int type;
        uint32_t languages;
        const char* id;
        const char* written;
    } cases[] = {
        {bookelem::book, 0, "", "\n\n::book"},
        {bookelem::chapter, 0, "c1", "\n\n\n\n::chapter(#c1)"},
        {bookelem::h3, 1u << kLanguageGerman, "", "\n\n\n::h3_de"},
        {bookelem::include, 0, "", "\n\n\n::include"},
        {bookelem::dia, (1u << kLanguageJapanese) | (1u << kLanguageEnglish), "d-1.x",
         "\n\n::dia_en_ja(#d-1.x)"},
        {bookelem::p, (1u << kLanguageJapanese) | (1u << kLanguageEnglish), "", "\n\n::en_ja"},
        // Regression (fuzz finding tests/book/data/fuzz/neutral-paragraph.folian): "::en_ja_xx"
        // holds the neutral language as well, and was written "::p_en_ja" once and "::en_ja"
        // after reading that back.
        {bookelem::p, (1u << kLanguageNeutral) | (1u << kLanguageEnglish), "", "\n\n::en"},
        {bookelem::p, 1u << 5, "", "\n\n::p"},  // Czech has a code but is not written
        {bookelem::p, 1u << kLanguageTraditionalChinese, "", "\n\n::tw"},
        {bookelem::c, 0, "", "\n\n::c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        BookElement element(c.type);
        element.languages = LanguageSet(c.languages);
        element.id = c.id;
        EXPECT_EQ(WriteElement(element), c.written);
    }
}

TEST(BookElementWrite, UnknownAttributesSurviveAndNamelessOnesAreLeftOut) {
    Elements read = ReadElements("::dia foo_bar_baz=1 Z9=x z9_ja=y Q16=2 mystery_ja=\"a b\"");
    ASSERT_EQ(read.size(), 1u);
    const std::string once = WriteElements(read);
    EXPECT_EQ(once, "\n\n::dia foo_bar_baz=1 Z9=x z9_ja=y Q16=2 mystery_ja=\"a b\"");
    const Elements again = ReadElements(once);
    EXPECT_EQ(CompareElements(read, again), "");
    // Made by a program: no name that reads back.
    read[0]->attributes.Append(new BookAttribute(bookattr::none, 0, "lost", false));
    read[0]->attributes.Append(new BookAttribute(bookattr::notAPoint, 0, "lost", false));
    EXPECT_EQ(WriteElements(read), once);
}

TEST(BookElementWrite, OwnLineAttributes) {
    BookElement book(bookelem::book);
    book.attributes.SetValue(bookattr::title, "Go Proverbs");
    book.attributes.SetValue(bookattr::format, "2");
    book.attributes.SetValueForLanguage(bookattr::title, kLanguageJapanese, "格言");
    book.attributes.SetValue(bookattr::volume, "3");
    EXPECT_EQ(WriteElement(book),
              "\n\n::book\ntitle=\"Go Proverbs\" format=2\ntitle_ja=\"格言\"\nvolume=3");
    const std::unique_ptr<BookElement> back = ReadBack(book);
    String8 why;
    EXPECT_TRUE(back->SameAs(book, &why)) << Str(why);
    // What was read keeps the lines it stood on.
    const Elements read = ReadElements("::go pb=A\npw=B re=W+R");
    EXPECT_EQ(WriteElements(read), "\n\n::go pb=A\npw=B re=\"W+R\"");
}

TEST(BookElementWrite, WritesToAStreamAndAFile) {
    const Elements read = ReadElements("::book title=T\n\n::chapter(#one)\n\nText.");
    ScratchFolder folder;
    const std::string path = folder.Path("out.folian");
    {
        FileStream stream(String8(path.c_str()), FileStream::kWrite);
        for (const auto& element : read) ASSERT_TRUE(element->Write(stream));
        ASSERT_TRUE(stream.Close());
    }
    EXPECT_EQ(ReadWholeFile(path), WriteElements(read));
    EXPECT_EQ(CompareElements(ReadElementsFromFile(path), read), "");
}

}  // namespace
