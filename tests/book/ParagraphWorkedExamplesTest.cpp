// The worked examples of paragraphs, their runs, markup and Markdown as one table: each case
// builds a paragraph (from markup source, or from a text and runs), performs one operation and
// compares the text, the runs and the messages it gives.
#include <gtest/gtest.h>

#include <string>

#include "DiagramTestUtil.h"
#include "ParagraphTestUtil.h"
#include "book/Paragraph.h"
#include "foundation/Language.h"
#include "support/StdText.h"

namespace {

enum class Op {
    Parse,          // ParseMarkup without a diagram
    Parse19,        // with a 19-line diagram that labels D4 "a"
    Parse19Bare,    // with a 19-line diagram without labels
    Parse9,         // with a 9-line diagram that labels D4 of a 19-line board (K3 is off it)
    ParseTypo,      // ParseMarkup, then ApplyTypography in the case's language
    Typo,           // ApplyTypography of the source text
    Add,            // the runs of `runs` added in order to the source text
    StyleWhole2,    // StyleWhole(2, 1.0) on the source text with `runs`
    Sub2To5,        // SubParagraph(2, 5) of the source text with `runs`
    Markup,         // GetTextWithMarkup of the source text with `runs`
    Markdown,       // GetTextAsMarkdown of the source text with `runs`
    MarkdownMarked, // the same with the "~" marks
    ParseMarkdown,  // ParseMarkup, then GetTextAsMarkdown
};

struct ParagraphCase {
    const char* source;
    Op op;
    const char* runs;      // runs of the source paragraph (Add ... Markdown), else ""
    const char* text;      // expected text (the written text for Markup and Markdown)
    const char* expected;  // expected runs
    const char* errors;    // expected messages
    int language = kLanguageEnglish;
};

// Code points as UTF-8 text for the cases.
#define TRI "\xE2\x96\xB3"     // △
#define CROSS "\xE2\x9C\x95"   // ✕
#define LS "\xE2\x80\xA8"      // line separator
#define SVG_OPEN "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"12\" height=\"12\">"
#define STONE(fill) "<circle cx=\"6\" cy=\"6.5\" r=\"5.0\" fill=\"" fill "\" stroke=\"black\" stroke-width=\"1\"/>"
#define POLY(stroke, points) "<polygon stroke=\"" stroke "\" stroke-width=\"1\" fill=\"none\" points=\"" points "\"/>"
#define CROSS_LINES(stroke)                                                           \
    "<line x1=\"3\" y1=\"3.5\" x2=\"9\" y2=\"9.5\" stroke=\"" stroke "\" stroke-width=\"1\"/>" \
    "<line x1=\"3\" y1=\"9.5\" x2=\"9\" y2=\"3.5\" stroke=\"" stroke "\" stroke-width=\"1\"/>"
#define TRIANGLE "6,2 2,9 10,9"
#define SQUARE "3,3.5 3,9.5 9,9.5 9,3.5"
#define DIAMOND "6,3.5 3,6.5 6,9.5 9,6.5"

const ParagraphCase kParagraphCases[] = {
    // Bold, italic and their combinations.
    {"**bold** and __italic__", Op::Parse, "", "bold and italic", "s1[0,4) s2[9,15)", ""},
    {"**a __b__ c**", Op::Parse, "", "a b c", "s1[0,2) s3[2,3) s1[3,5)", ""},
    {"__a **b** c__", Op::Parse, "", "a b c", "s2[0,2) s3[2,3) s2[3,5)", ""},
    {"***", Op::Parse, "", "***", "", ""},
    {"****", Op::Parse, "", "****", "", ""},
    {"**bold", Op::Parse, "", "bold", "", "bold not terminated properly"},
    {"**__both", Op::Parse, "", "both", "", "bold not terminated properly"},
    {"**a ==b== c**", Op::Parse, "", "a b c", "s1[2,5) s19[2,3)", ""},
    {"x == y", Op::Parse, "", "x  y", "", "underline not terminated properly"},
    {"__**x**__", Op::Parse, "", "x", "s3[0,1)", ""},
    {"**==**==", Op::Parse, "", "", "", ""},
    // Go symbols, written and typed.
    {"^Tb", Op::Parse, "", "\\", "s11[0,1)", ""},
    {"^T", Op::Parse, "", TRI, "", ""},
    {"^Q", Op::Parse, "", "^Q", "", ""},
    {"^t", Op::Parse, "", "^t", "", ""},
    {"^Tbig", Op::Parse, "", "\\ig", "s11[0,1)", ""},
    {"^Sw ^Ob ^Dw ^Xb", Op::Parse, "", "? z \xC4\x88 \xC4\x86",
     "s11[0,1) s11[2,3) s11[4,5) s11[6,7)", ""},
    {TRI "w", Op::Parse, "", "|", "s11[0,1)", ""},
    {CROSS "**x**", Op::Parse, "", CROSS "x", "s11[0,1) s1[1,2)", ""},
    {"^Tbn", Op::ParseTypo, "", "\\n", "s11[0,1)", ""},
    // No typographic rule takes in a Go-symbol code (here the "/" of a black square stone).
    {"<br ^Sb>", Op::ParseTypo, "", "<br />", "s11[4,5)", ""},
    // Board coordinates.
    {"D4 and d4.", Op::Parse19, "", "a and a.", "p304[0,1) p304[6,7)", ""},
    {"I4 D4x xD4 D20 D0 5D4", Op::Parse19, "", "I4 D4x xD4 D20 D0 5D4", "", ""},
    {"K3", Op::Parse9, "", "K3", "", ""},
    {"D4", Op::Parse, "", "D4", "", ""},
    {"Q16", Op::Parse19Bare, "", "Q16", "", "coordinate in text without letter on board"},
    // Inline elements.
    {"<span class=x>word</span>", Op::Parse, "", "word", "e:span: class=x[0,4)", ""},
    {"<b>x</i>", Op::Parse, "", "x", "e:b:[0,1)", "open/close tags don't match: b/i"},
    {"a<br>b", Op::Parse, "", "a<br>b", "", ""},
    {"a<br>b<br />\nc", Op::ParseTypo, "", "a" LS "b" LS "c", "", ""},
    {"<b>x", Op::Parse, "", "x", "", "<> element not terminated properly"},
    {"<a href=x", Op::Parse, "", "", "", "<> element not terminated properly"},
    {"<b>x<i>y</i>", Op::Parse, "", "x<i>y", "e:b:[0,5)",
     "nested <> elements not allowed yet\nopen/close tags don't match: b/i"},
    {"x</b>", Op::Parse, "", "x</b>", "", "closing </> element without opening element"},
    {"<b>x</b", Op::Parse, "", "x</b", "e:b:[0,1)", "closing </> element messed up"},
    // One message a line: a line break inside the closing tag is shown as a blank.
    {"<b>x</b\ny>", Op::Parse, "", "x", "e:b:[0,1)", "open/close tags don't match: b/b y"},
    {"<B>x", Op::Parse, "", "<B>x", "", ""},
    // Adding runs: merging and touching.
    {"abcdefgh", Op::Add, "s1[0,4) s1[2,6)", "abcdefgh", "s1[0,6)", ""},
    {"abcdefgh", Op::Add, "s1[0,5) s1[5,8)", "abcdefgh", "s1[0,5) s1[5,8)", ""},
    {"abcdefgh", Op::Add, "s1[2,3) s2[0,8) s1[0,2) s1[1,4)", "abcdefgh", "s2[0,8) s1[0,4)", ""},
    {"abcdefgh", Op::Add, "s1[0,0) p5[3,3) s1[1,2)", "abcdefgh", "s1[1,2) p5[3,3)", ""},
    {"abcdefgh", Op::Add, "f:Mono[0,3) f:Mono[2,5) f:Sans[1,2)", "abcdefgh",
     "f:Mono[0,5) f:Sans[1,2)", ""},
    // Whole-text styles and parts.
    {"a b c", Op::StyleWhole2, "s1[2,3)", "a b c", "s2[0,5) s3[2,3)", ""},
    {"boldtext", Op::Sub2To5, "s1[0,4)", "ldt", "s1[0,2)", ""},
    // Typography.
    {"(\"a\")", Op::Typo, "",
     "(\xE2\x80\x9D"
     "a\xE2\x80\x9D)",
     "", ""},
    {"say \"hi\" now", Op::Typo, "", "say \xE2\x80\x9Chi\xE2\x80\x9D now", "", ""},
    {"say \"hi\"", Op::Typo, "", "say \xC2\xAB hi \xC2\xBB", "", "", kLanguageFrench},
    {"say \"hi\"", Op::Typo, "", "say \xC2\xABhi\xC2\xBB", "", "", kLanguageSpanish},
    {"say \"hi\"", Op::Typo, "", "say \xE2\x80\x9Ehi\xE2\x80\x9C", "", "", kLanguageGerman},
    {"it's 'fine'", Op::Typo, "",
     "it\xE2\x80\x99s \xE2\x80\x98"
     "fine\xE2\x80\x99",
     "", ""},
    {"1990-1995, a - b", Op::Typo, "",
     "1990\xE2\x80\x93"
     "1995, a \xE2\x80\x93 b",
     "", ""},
    {"a--b a---b a----b", Op::Typo, "",
     "a\xE2\x80\x93"
     "b a\xE2\x80\x94"
     "b a----b",
     "", ""},
    {"wait... . . . x", Op::Typo, "", "wait\xE2\x80\xA6 \xE2\x80\xA6 x", "", ""},
    {"...so", Op::Typo, "", "\xE2\x80\xA6 so", "", ""},
    {"a  b   c", Op::Typo, "", "a b  c", "", ""},
    {"a\nb\rc\\nd", Op::Typo, "", "a" LS "b" LS "c" LS "d", "", ""},
    {"**x**  --y", Op::ParseTypo, "", "x \xE2\x80\x93y", "s1[0,1)", ""},
    // Book markup written back.
    {"boldtext", Op::Markup, "s1[0,4) s2[2,4)", "**bo__ld__**text", "", ""},
    {"a b c", Op::Markup, "s3[2,3) s19[0,5)", "a __**b**__ c", "", ""},
    // Markdown.
    {"word", Op::Markdown, "s1[0,4)", "**word**", "", ""},
    {"word", Op::Markdown, "s2[0,4)", "_word_", "", ""},
    {"word", Op::Markdown, "s3[0,4)", "_**word**_", "", ""},
    {"**a __b__ c**", Op::ParseMarkdown, "", "**a _**b**_ c**", "", ""},
    {"__a **b** c__", Op::ParseMarkdown, "", "_a **_b_** c_", "", ""},
    {"see here", Op::Markdown, "l1:ch2[4,8)", "see [here](#ch2)", "", ""},
    {"see here", Op::Markdown, "l1:http://x.org/?a&b[4,8)", "see [here](http://x.org/?a&amp;b)", "",
     ""},
    {"text", Op::Markdown, "l0:x[0,4)", "<span style=\"color:gray\">text</span>", "", ""},
    {"text", Op::MarkdownMarked, "l0:x[0,4)", "~<span style=\"color:gray\">text</span>~", "", ""},
    {"a\nb" LS "c", Op::Markdown, "", "a<br />b<br />c", "", ""},
    {"<SCRIPT>x&y</SCRIPT>", Op::ParseMarkdown, "", "&lt;SCRIPT&gt;x&amp;y&lt;/SCRIPT&gt;", "",
     "closing </> element without opening element"},
    {CROSS, Op::Markdown, "s11[0,1)", "", "", ""},
    {"|", Op::Markdown, "s11[0,1)", SVG_OPEN STONE("white") POLY("black", TRIANGLE) "</svg>", "",
     ""},
    {"\\", Op::MarkdownMarked, "s11[0,1)",
     "~" SVG_OPEN STONE("black") POLY("white", TRIANGLE) "</svg>~", "", ""},
    {"?", Op::Markdown, "s11[0,1)", SVG_OPEN STONE("white") POLY("black", SQUARE) "</svg>", "", ""},
    {"/", Op::Markdown, "s11[0,1)", SVG_OPEN STONE("black") POLY("white", SQUARE) "</svg>", "", ""},
    {"\xC4\x88", Op::Markdown, "s11[0,1)", SVG_OPEN STONE("white") POLY("black", DIAMOND) "</svg>",
     "", ""},
    {"\xC4\x87", Op::Markdown, "s11[0,1)", SVG_OPEN STONE("black") POLY("white", DIAMOND) "</svg>",
     "", ""},
    {"\xC4\x85", Op::Markdown, "s11[0,1)", SVG_OPEN STONE("white") CROSS_LINES("black") "</svg>",
     "", ""},
    {"\xC4\x86", Op::Markdown, "s11[0,1)", SVG_OPEN STONE("black") CROSS_LINES("white") "</svg>",
     "", ""},
    {"Z", Op::Markdown, "s11[0,1)", SVG_OPEN STONE("white") "</svg>", "", ""},
    {"z.", Op::Markdown, "s11[0,1) s1[0,2)", "**" SVG_OPEN STONE("black") "</svg>.**", "", ""},
};

TEST(ParagraphWorkedExamples, Table) {
    EnsureDiagramEnvironment();
    for (size_t i = 0; i < std::size(kParagraphCases); ++i) {
        const ParagraphCase& c = kParagraphCases[i];
        SCOPED_TRACE("case " + std::to_string(i) + ": " + c.source);
        Paragraph paragraph = (c.op == Op::Add || c.runs[0] == '\0')
                                  ? Paragraph::FromText(String8(c.source))
                                  : MakeParagraph(c.source, c.runs);
        String8 errors;
        String8 written;
        bool writes = false;
        switch (c.op) {
            case Op::Parse:
                paragraph.ParseMarkup(nullptr, &errors);
                break;
            case Op::Parse19:
            case Op::Parse19Bare:
            case Op::Parse9: {
                const GoDiagram diagram =
                    LabelledDiagram(c.op == Op::Parse9 ? 9 : 19, c.op != Op::Parse19Bare);
                paragraph.ParseMarkup(&diagram, &errors);
                break;
            }
            case Op::ParseTypo:
                paragraph.ParseMarkup(nullptr, &errors);
                paragraph.ApplyTypography(c.language);
                break;
            case Op::Typo:
                paragraph.ApplyTypography(c.language);
                break;
            case Op::Add:
                paragraph = MakeParagraph(c.source, c.runs);
                break;
            case Op::StyleWhole2:
                paragraph.StyleWhole(2, 1.0);
                break;
            case Op::Sub2To5:
                paragraph = *paragraph.SubParagraph(2, 5);
                break;
            case Op::Markup:
                paragraph.GetTextWithMarkup(written);
                writes = true;
                break;
            case Op::ParseMarkdown:
                paragraph.ParseMarkup(nullptr, &errors);
                [[fallthrough]];
            case Op::Markdown:
            case Op::MarkdownMarked:
                paragraph.GetTextAsMarkdown(written, c.op == Op::MarkdownMarked);
                writes = true;
                break;
        }
        if (writes) {
            EXPECT_EQ(Str(written), c.text);
        } else {
            EXPECT_EQ(Str(paragraph.Text()), c.text);
            EXPECT_EQ(DescribeRuns(paragraph), c.expected);
        }
        EXPECT_EQ(Str(errors), c.errors);
        EXPECT_EQ(CheckParagraph(paragraph), "");
    }
}

}  // namespace
