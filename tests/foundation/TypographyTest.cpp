#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "TextModuleScope.h"
#include "foundation/String8.h"
#include "foundation/TranslationTable.h"
#include "foundation/Typography.h"
#include "support/ShortLanguages.h"

namespace {

#define LS "\xE2\x80\xA8"
#define NDASH "\xE2\x80\x93"
#define MDASH "\xE2\x80\x94"
#define ELLIPSIS "\xE2\x80\xA6"

TEST(Typography, Punctuation) {
    const std::string all = "!'(),.:;<>?[]{}\"";
    for (int c = 1; c < 256; ++c) {
        const bool expected = all.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(IsPunctuation(static_cast<char>(c)), expected) << "byte " << c;
    }
}

TEST(Typography, QuotesByLanguage) {
    struct Case {
        int language;
        const char* text;
        const char* result;
    } cases[] = {
        {kEn, "say \"text\".", "say \xE2\x80\x9Ctext\xE2\x80\x9D."},
        {kFr, "\"texte\"", "\xC2\xAB texte \xC2\xBB"},
        {kEs, "\"texto\"", "\xC2\xABtexto\xC2\xBB"},
        {kDe, "\"Text\"", "\xE2\x80\x9EText\xE2\x80\x9C"},
        {kJa, "\"x\"", "\xE2\x80\x9Cx\xE2\x80\x9D"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text(cases[i].text);
        EXPECT_TRUE(text.ApplyTypography(cases[i].language)) << "case " << i;
        EXPECT_EQ(text, cases[i].result) << "case " << i;
        String8 marks;
        marks.AppendOpeningQuote(cases[i].language);
        marks.AppendClosingQuote(cases[i].language);
        EXPECT_NE(marks.Length(), 0) << "case " << i;
    }
}

TEST(Typography, ApplyTypographyTable) {
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        // Apostrophes.
        {"don't", "don\xE2\x80\x99t"},
        {"'tis", "\xE2\x80\x99tis"},
        {"'word'", "\xE2\x80\x98word\xE2\x80\x99"},
        {"the players' board", "the players\xE2\x80\x99 board"},
        {"he said 'go', then", "he said \xE2\x80\x98go\xE2\x80\x99, then"},
        // Dashes.
        {"a--b", "a" NDASH "b"},
        {"a---b", "a" MDASH "b"},
        {"a----b", "a----b"},
        {"1-2", "1" NDASH "2"},
        {"a - b", "a " NDASH " b"},
        {"-5", "-5"},
        {"well-known", "well-known"},
        {"-", NDASH},
        // Ellipses.
        {"wait...", "wait " ELLIPSIS},
        {"wait... go", "wait" ELLIPSIS " go"},
        {"...go", ELLIPSIS " go"},
        {"so . . .", "so " ELLIPSIS},
        {"so . . . on", "so " ELLIPSIS " on"},
        {"a.b", "a.b"},
        // Line breaks.
        {"one\rtwo", "one" LS "two"},
        {"one\r\ntwo", "one" LS "\ntwo"},
        {"text<br>next", "text" LS "next"},
        {"text<br />next", "text" LS "next"},
        {"text<br>\nnext", "text" LS "next"},
        {"text<b>next", "text<b>next"},
        {"one\\ntwo", "one" LS "two"},
        {"back\\slash", "back\\slash"},
        // Spaces.
        {"a  b", "a b"},
        {"a   b", "a  b"},
        {"  lead", "  lead"},
        // Emphasis.
        {"*bold*", "**bold**"},
        {"an _emphasised_ word", "an __emphasised__ word"},
        {"*two words*", "*two words*"},
        {"3*4*", "3*4*"},
        {"**done**", "**done**"},
        // Nothing to do.
        {"", ""},
        {"plain text", "plain text"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text(cases[i].text);
        text.ApplyTypography(kEn);
        EXPECT_EQ(text, cases[i].result) << "case " << i << ": " << cases[i].text;
    }
}

TEST(Typography, ApplyTypographyPerLanguage) {
    // Only the double quotation marks depend on the language.
    struct Case {
        int language;
        const char* text;
        const char* result;
    } cases[] = {
        {kFr, "l'art \"vrai\" -- oui...",
         "l\xE2\x80\x99"
         "art \xC2\xAB vrai \xC2\xBB " NDASH " oui " ELLIPSIS},
        {kDe, "\"Zug\"\r\nweiter - 'ja'",
         "\xE2\x80\x9EZug\xE2\x80\x9C" LS "\nweiter " NDASH " \xE2\x80\x98ja\xE2\x80\x99"},
        {kEs, "\"¡Sí!\" 1-2<br>", "\xC2\xAB\xC2\xA1S\xC3\xAD!\xC2\xBB 1" NDASH "2" LS},
        {kJa, "\"黒\" --- \"白\"",
         "\xE2\x80\x9C黒\xE2\x80\x9D " MDASH " \xE2\x80\x9C白\xE2\x80\x9D"},
        {kEn, "It's \"over\"... ", "It\xE2\x80\x99s \xE2\x80\x9Cover\xE2\x80\x9D" ELLIPSIS " "},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text(cases[i].text);
        text.ApplyTypography(cases[i].language);
        EXPECT_EQ(text, cases[i].result) << "case " << i;
    }
}

TEST(Typography, RandomTextsStayWellFormed) {
    // Seeded random texts made of the bytes the rules look at: no rule may read or write
    // outside the text, and the results stay valid for the next pass.
    TextModuleScope module;
    const char alphabet[] = "ab1 -.'\"*_\\n<br/>\r\n#_ja^\xE2\x80\xA8";
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        String8 text;
        const int length = random() % 40;
        for (int i = 0; i < length; ++i)
            text.AppendChar(alphabet[random() % (sizeof alphabet - 1)]);
        const String8 original(text);
        const int language = std::array<int, 5>{kEn, kFr, kDe, kEs, kJa}[random() % 5];
        text.ApplyTypography(language);
        ASSERT_EQ(static_cast<int>(std::strlen(text.Text())), text.Length()) << original.Text();
        text.ExpandPlaceholders(language, static_cast<int>(random() % 3));
        text.FlattenLines();
        ASSERT_EQ(static_cast<int>(std::strlen(text.Text())), text.Length()) << original.Text();
    }
}

TEST(Typography, ApplyTypographyResult) {
    String8 plain("nothing here");
    EXPECT_FALSE(plain.ApplyTypography(kEn));
    String8 emphasis("*word*\r");
    EXPECT_FALSE(emphasis.ApplyTypography(kEn));  // emphasis and CR do not count
    String8 dash("a--b");
    EXPECT_TRUE(dash.ApplyTypography(kEn));
}

TEST(Typography, FlattenLines) {
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"Line one\r\nLine two", "Line one " NDASH " Line two"},
        {"  \n Caption " MDASH " more \r\n ", "Caption " NDASH " more"},
        {"a" LS "b", "a " NDASH " b"},
        {"a\n\n\nb", "a " NDASH " b"},
        {"a  b", "a b"},
        {" \t\r\n", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text(cases[i].text);
        text.FlattenLines();
        EXPECT_EQ(text, cases[i].result) << "case " << i;
    }
}

TEST(Typography, Enclose) {
    String8 text("bold");
    EXPECT_EQ(text.Enclose("**", "**"), "**bold**");
    EXPECT_EQ(text.Enclose(nullptr, "!"), "**bold**!");
    EXPECT_EQ(text.Enclose("<", nullptr), "<**bold**!");
}

TEST(Typography, ExpandPlaceholders) {
    TextModuleScope module;
    TranslationTable& table = *GetTranslationTable();
    table.Set(1234, String8("Twelve thirty-four"), kEn);
    table.Set(1234, String8("千二百三十四"), kJa);
    struct Case {
        const char* text;
        int language;
        int colour;
        const char* result;
    } cases[] = {
        {"no placeholders", kEn, 0, "no placeholders"},
        {"# a #", kEn, 0, "# a #"},
        {"##", kEn, 0, "##"},
        {"open # only", kEn, 0, "open # only"},
        {"#1234#", kEn, 0, "Twelve thirty-four"},
        {"#1234_ja#", kEn, 0, "千二百三十四"},
        {"#1234_xx#", kJa, 0, "Twelve thirty-four"},  // an unknown code is neutral: UI language
        {"[#Answer#]", kEn, 0, "[Answer]"},
        {"#Answer_ja#", kEn, 0, "答え"},
        {"#btp#", kEn, 0, "Black to play"},
        {"#wtp#", kJa, 0, "白番"},
        {"#^tp#", kEn, 2, "White to play"},
        {"#^tp#", kEn, 0, "^ to play"},
        {"#btp# and #^tp#", kEn, 0, "Black to play and Black to play"},
        {"#unknown#", kEn, 0, "#unknown#"},
        {"#5999#", kEn, 0, "TODO: 5999"},
        {"#-3#", kEn, 0, "#-3#"},
        {"#x#1234#", kEn, 0, "#xTwelve thirty-four"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text(cases[i].text);
        text.ExpandPlaceholders(cases[i].language, cases[i].colour);
        EXPECT_EQ(text, cases[i].result) << "case " << i << ": " << cases[i].text;
    }
}

TEST(Typography, ExpandPlaceholdersInsideReplacements) {
    TextModuleScope module;
    TranslationTable& table = *GetTranslationTable();
    table.Set(2001, String8("see #2002#"), kEn);
    table.Set(2002, String8("the end"), kEn);
    String8 text("[#2001#]");
    text.ExpandPlaceholders(kEn, 0);
    EXPECT_EQ(text, "[see the end]");
    // One that starts at the replacement's first byte is not expanded.
    table.Set(2003, String8("#2002# first"), kEn);
    text = "#2003#";
    text.ExpandPlaceholders(kEn, 0);
    EXPECT_EQ(text, "#2002# first");
}

TEST(Typography, SelfReferentialPlaceholderStops) {
    // Regression: a translation naming its own placeholder expanded without end.
    TextModuleScope module;
    GetTranslationTable()->Set(2010, String8("again #2010#"), kEn);
    String8 text("#2010#");
    text.ExpandPlaceholders(kEn, 0);
    EXPECT_TRUE(TextStartsWith(text, "again again again"));
    EXPECT_LE(text.Length(), 8 * (String8::kMaxPlaceholderExpansions + 1));
    // Two texts naming each other.
    GetTranslationTable()->Set(2011, String8("x#2012#"), kEn);
    GetTranslationTable()->Set(2012, String8("y#2011#"), kEn);
    text = "#2011#";
    text.ExpandPlaceholders(kEn, 0);
    EXPECT_TRUE(TextStartsWith(text, "xyxy"));
}

}  // namespace
