// One fixture per message of the markup parser (tests/book/data/paragraph-messages): the
// paragraph at line 5 of each book gives its message exactly once, and the paragraphs around
// it none.
#include <gtest/gtest.h>

#include <string>

#include "BookTestUtil.h"
#include "DiagramTestUtil.h"
#include "ParagraphTestUtil.h"
#include "book/ParagraphMessages.h"
#include "support/StdText.h"

namespace {

struct ParaMessageCase {
    const char* file;
    std::string message;
    const char* text;  // the paragraph's text after parsing
};

const ParaMessageCase kParaMessageCases[] = {
    {"1-bold-open", paramsg::boldOpen, "Take the corner before the side."},
    {"2-italic-open", paramsg::italicOpen, "Take the corner before the side."},
    {"3-underline-open", paramsg::underlineOpen, "The score is x  y after the exchange."},
    {"4-element-open", paramsg::elementOpen, "See the second chapter."},
    {"5-nested-element", paramsg::nestedElement, "See the <b> tag here."},
    {"6-closing-without-opening", paramsg::closingWithoutOpening, "See the second chapter</a>."},
    {"7-closing-messed-up", paramsg::closingMessedUp, "See the second chapter</a"},
    {"8-tags-dont-match", std::string(paramsg::tagsDontMatch) + "a/b", "See the second chapter."},
    {"9-coordinate-without-label", paramsg::coordinateWithoutLabel,
     "Black plays Q16 to take the corner."},
};

Elements ReadFixture(const ParaMessageCase& c) {
    return ReadElementsFromFile(std::string(FOLIANS_SOURCE_DIR) +
                                "/tests/book/data/paragraph-messages/" + c.file + ".folian");
}

TEST(ParagraphMessages, EachFixtureGivesItsMessageOnce) {
    EnsureDiagramEnvironment();
    const GoDiagram diagram = LabelledDiagram(19, false);
    for (const ParaMessageCase& c : kParaMessageCases) {
        SCOPED_TRACE(c.file);
        const Elements elements = ReadFixture(c);
        ASSERT_EQ(elements.size(), 4u);
        for (size_t i = 1; i < elements.size(); ++i) {
            Paragraph paragraph = Paragraph::FromText(elements[i]->body);
            String8 errors;
            paragraph.ParseMarkup(&diagram, &errors);
            if (i == 2) {
                EXPECT_EQ(Str(errors), c.message);
                EXPECT_EQ(Str(paragraph.Text()), c.text);
            } else {
                EXPECT_EQ(Str(errors), "");
            }
            EXPECT_EQ(CheckParagraph(paragraph), "");
        }
    }
}

// Without an error text the same sources parse alike and report nothing anywhere.
TEST(ParagraphMessages, NoErrorTextTakesNoMessages) {
    for (const ParaMessageCase& c : kParaMessageCases) {
        SCOPED_TRACE(c.file);
        const Elements elements = ReadFixture(c);
        ASSERT_EQ(elements.size(), 4u);
        Paragraph withErrors = Paragraph::FromText(elements[2]->body);
        Paragraph without = withErrors;
        String8 errors;
        withErrors.ParseMarkup(nullptr, &errors);
        without.ParseMarkup(nullptr, nullptr);
        EXPECT_EQ(Str(without.Text()), Str(withErrors.Text()));
        EXPECT_EQ(DescribeRuns(without), DescribeRuns(withErrors));
    }
}

}  // namespace
