// Seeded random paragraphs: thousands of texts over an alphabet heavy in markup characters are
// parsed (with and without a diagram, with and without runs already present), set in type,
// cut and written as Markdown; every step must leave a sound paragraph. Styled texts written
// with book markup must read back the same.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DiagramTestUtil.h"
#include "ParagraphTestUtil.h"
#include "book/Paragraph.h"
#include "foundation/Language.h"
#include "foundation/String32.h"
#include "support/StdText.h"

namespace {

// Pieces of random source: single characters heavy in markup, and a few tokens that reach the
// deeper rules (symbols, coordinates, tags).
const char* const kPieces[] = {
    "*", "*", "**", "_", "__", "=", "==", "^", "^T", "^Sb", "^Xw", "<", ">", "/", "\"", "'",
    "-", "--", ".", "...", "\\", "\\n", "a", "b", "w", "n", "T", "D", "Q", "x", "4", "1", "16",
    " ", " ", "  ", "\n", "\r", "D4", "d4", "Q16", "K3", "<b>", "</b>", "</i>", "<br>",
    "<br />", "<a href=x>", "</a>", "<span class=y>", "\xE5\x9B\xB2",  // 囲
    "\xE2\x96\xB3", "\xE2\x97\xBB", "\xE2\x97\x87", "\xE2\x9C\x95",    // △ ◻ ◇ ✕
    "\xF0\x9D\x84\x9E",                                                // 𝄞 (four bytes)
    "&", "(", ")", ",", "!", "?",
};

std::string RandomSource(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    std::string out;
    for (int n = length(rng); n > 0; --n) out += kPieces[piece(rng)];
    return out;
}

// Code points that no rule of the parser reads without a diagram.
bool IsMarkupFree(const std::string& source) {
    for (const char c : {'*', '_', '=', '^', '<'}) {
        if (source.find(c) != std::string::npos) return false;
    }
    for (const char* symbol : {"\xE2\x96\xB3", "\xE2\x97\xBB", "\xE2\x97\x87", "\xE2\x9C\x95"}) {
        if (source.find(symbol) != std::string::npos) return false;
    }
    return true;
}

// Random runs of the kinds a paragraph holds before parsing (an anchor, styles, a link).
void AddRandomRuns(std::mt19937& rng, Paragraph& paragraph) {
    const int length = paragraph.Length();
    std::uniform_int_distribution<int> position(0, length);
    std::uniform_int_distribution<int> style(0, 3);
    for (int k = std::uniform_int_distribution<int>(0, 4)(rng); k > 0; --k) {
        int a = position(rng);
        int b = position(rng);
        if (a > b) std::swap(a, b);
        switch (style(rng)) {
            case 0:
                paragraph.AddRun(std::make_unique<TextRunWithPoint>(a, a, 5));
                break;
            case 1:
                paragraph.AddRun(std::make_unique<TextRunWithLink>(a, b, "x<&y", k % 2));
                break;
            default:
                paragraph.AddRun(std::make_unique<TextRunWithStyle>(a, b, 14 + k % 2, 1.0));
                break;
        }
    }
}

TEST(ParagraphRandom, ParsedAndTypesetParagraphsStaySound) {
    EnsureDiagramEnvironment();
    const GoDiagram diagram = LabelledDiagram(19, true);
    const int languages[] = {kLanguageEnglish, kLanguageFrench, kLanguageGerman, kLanguageSpanish};
    std::mt19937 rng(20261212);
    for (int round = 0; round < 6000; ++round) {
        const std::string source = RandomSource(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + source);
        const bool withDiagram = round % 2 == 1;
        const bool withRuns = round % 3 == 2;
        Paragraph paragraph = Paragraph::FromText(String8(source.c_str()));
        const Paragraph source8 = paragraph;
        if (withRuns) AddRandomRuns(rng, paragraph);
        String8 errors;
        paragraph.ParseMarkup(withDiagram ? &diagram : nullptr, &errors);
        ASSERT_EQ(CheckParagraph(paragraph), "");
        ASSERT_TRUE(AllKnownMessages(Str(errors))) << Str(errors);
        if (!withDiagram && !withRuns && IsMarkupFree(source)) {
            ASSERT_EQ(Str(paragraph.Text()), Str(source8.Text()));
            ASSERT_EQ(paragraph.RunList().Size(), 0);
        }

        const auto whole = paragraph.SubParagraph(0, paragraph.Length());
        ASSERT_EQ(Str(whole->Text()), Str(paragraph.Text()));
        ASSERT_EQ(DescribeRuns(*whole), DescribeRuns(paragraph));

        paragraph.ApplyTypography(languages[round % 4]);
        ASSERT_EQ(CheckParagraph(paragraph), "");

        const int length = paragraph.Length();
        const int cut = length == 0 ? 0 : round % (length + 1);
        const auto left = paragraph.SubParagraph(0, cut);
        const auto right = paragraph.SubParagraph(cut, length);
        ASSERT_EQ(CheckParagraph(*left), "");
        ASSERT_EQ(CheckParagraph(*right), "");
        ASSERT_EQ(Str(left->Text()) + Str(right->Text()), Str(paragraph.Text()));
    }
}

// Markdown of random paragraphs (with grey and real links whose targets hold "<" and "&")
// holds no "<" or "&" of the text unescaped, and every span it opens it closes.
TEST(ParagraphRandom, MarkdownEscapesTheTextAndClosesItsSpans) {
    std::mt19937 rng(71);
    const std::string ownHtml[] = {"<span style=\"color:gray\">", "</span>", "<br />"};
    for (int round = 0; round < 4000; ++round) {
        const std::string source = RandomSource(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + source);
        Paragraph paragraph = Paragraph::FromText(String8(source.c_str()));
        paragraph.ParseMarkup(nullptr, nullptr);
        AddRandomRuns(rng, paragraph);
        paragraph.ApplyTypography(kLanguageEnglish);
        String8 markdown8;
        paragraph.GetTextAsMarkdown(markdown8, round % 2 == 0);
        std::string markdown = Str(markdown8);
        size_t opened = 0;
        size_t closed = 0;
        for (size_t at = markdown.find("<span"); at != std::string::npos;
             at = markdown.find("<span", at + 1)) {
            ++opened;
        }
        for (size_t at = markdown.find("</span>"); at != std::string::npos;
             at = markdown.find("</span>", at + 1)) {
            ++closed;
        }
        ASSERT_EQ(opened, closed) << markdown;
        // Take out the HTML the conversion writes itself (spans, breaks and stone icons); no
        // "<" may stay, and every "&" must begin an entity.
        for (const std::string& piece : ownHtml) {
            for (size_t at = markdown.find(piece); at != std::string::npos;
                 at = markdown.find(piece, at)) {
                markdown.erase(at, piece.size());
            }
        }
        for (size_t at = markdown.find("<svg"); at != std::string::npos;
             at = markdown.find("<svg", at)) {
            markdown.erase(at, markdown.find("</svg>", at) + 6 - at);
        }
        ASSERT_EQ(markdown.find('<'), std::string::npos) << markdown;
        ASSERT_EQ(markdown.find('>'), std::string::npos) << markdown;
        for (size_t at = markdown.find('&'); at != std::string::npos;
             at = markdown.find('&', at + 1)) {
            const std::string rest = markdown.substr(at);
            ASSERT_TRUE(rest.rfind("&lt;", 0) == 0 || rest.rfind("&gt;", 0) == 0 ||
                        rest.rfind("&amp;", 0) == 0)
                << markdown;
        }
    }
}

// Plain segments free of markup, each bold, italic or both, with plain text between them:
// written with book markup and parsed again, the text and the style at every code point are
// the same.
TEST(ParagraphRandom, StyledTextsReadBackFromTheirMarkup) {
    const char* const plain[] = {"a", "Z", "7", " ", ",", ".", "!", "'", "\"", "-", "(",
                                 "\xE5\x9B\xB2", "\xF0\x9D\x84\x9E", "x y", "go"};
    std::mt19937 rng(5);
    std::uniform_int_distribution<size_t> piece(0, std::size(plain) - 1);
    std::uniform_int_distribution<int> pieces(1, 4);
    // Bits of the style at each code point: 1 bold, 2 italic.
    const auto stylesOf = [](const Paragraph& paragraph) {
        std::vector<int> styles(size_t(paragraph.Length()), 0);
        for (const auto& run : paragraph.RunList()) {
            if (run->Kind() != TextRunKind::Style) continue;
            const int style = static_cast<const TextRunWithStyle&>(*run).style;
            if (style < 1 || style > 3) continue;
            for (int k = run->start; k < run->end; ++k) styles[size_t(k)] |= style;
        }
        return styles;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        std::vector<std::unique_ptr<TextRun>> runs;
        int length = 0;
        const auto appendPlain = [&](int count) {
            for (int k = 0; k < count; ++k) {
                const std::string p = plain[piece(rng)];
                text += p;
                length += String8(p.c_str()).CodePointCount();
            }
        };
        if (round % 2 == 0) appendPlain(pieces(rng));
        for (int segments = pieces(rng); segments > 0; --segments) {
            const int start = length;
            appendPlain(pieces(rng));
            runs.push_back(std::make_unique<TextRunWithStyle>(start, length, 1 + round % 3, 1.0));
            if (segments > 1 || round % 4 == 1) appendPlain(pieces(rng));
            // Styles vary between segments too.
            static_cast<TextRunWithStyle&>(*runs.back()).style = 1 + int(rng() % 3);
        }
        // A text ending in a blank would lose it to FromText's trimming; keep one letter after.
        text += "e";
        Paragraph styled = Paragraph::FromText(String8(text.c_str()));
        styled.AddRuns(std::move(runs));
        String8 markup;
        styled.GetTextWithMarkup(markup);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + Str(markup));
        Paragraph parsed = Paragraph::FromText(markup);
        String8 errors;
        parsed.ParseMarkup(nullptr, &errors);
        EXPECT_EQ(Str(errors), "");
        ASSERT_EQ(Str(parsed.Text()), Str(styled.Text()));
        ASSERT_EQ(stylesOf(parsed), stylesOf(styled));
    }
}

}  // namespace
