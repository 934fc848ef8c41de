// Paragraph and image flows on hostile elements: empty, huge, negative and non-numeric
// values, a 10 MB body, invalid UTF-8 and NUL bytes. Each gives its message and default, keeps
// what it read for writing back, hands the layout usable numbers, and never crashes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DiagramTestUtil.h"
#include "FlowTestUtil.h"
#include "book/BookAttributeType.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "foundation/InputLimits.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"

namespace {

struct FlowBadInput : ::testing::Test {
    void SetUp() override { EnsureDiagramEnvironment(); }
};

// Reads, shows, lays out and writes a flow: nothing of it may crash or loop.
std::string Exercise(Flow& flow) {
    flow.UpdateRuns(English());
    BookBlockList blocks;
    flow.MakeBlocks(blocks, true, nullptr, English());
    for (const auto& block : blocks) {
        const float scale = block->TextScale();
        EXPECT_TRUE(std::isfinite(scale) && scale > 0);
        if (auto* image = dynamic_cast<BookBlockImage*>(block.get())) {
            EXPECT_TRUE(std::isfinite(image->scale) && image->scale > 0);
            (void)image->GetCaption();
        }
        String8 header;
        (void)block->GetHeaderText(header);
    }
    return Written(flow);
}

TEST_F(FlowBadInput, NumbersTheLayoutCannotUse) {
    const struct {
        const char* source;
        float scale;
        int first, rest, right, before;
    } cases[] = {
        // A value without digits reads as 0, as every number attribute does.
        {"::p scale=abc spaceBefore=xyz\nx", 1.0f, 0, 0, 0, 0},
        {"::p scale=-3 spaceBefore=-7 leftIndent=-40\nx", 1.0f, 0, 0, 0, 8},
        {"::h1 scale=0.000001\nx", 0.1f, 0, 0, 0, 0},
        {"::p scale=99999999999999999999 spaceBefore=99999999999 blockIndent=99999999999\nx",
         10.0f, 1000, 1000, 1000, 1000},
        {"::p firstIndent=5000 hangingIndent=30 rightIndent=-1\nx", 1.0f, 1000, 30, 0, 8},
        {"::p scale=\"\" spaceBefore=\"\" leftIndent=\"\"\nx", 1.0f, 0, 0, 0, 8},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        FlowPara* para = fixture.AddPara(c.source);
        Exercise(*para);
        BookBlockText block;
        block.SetFlow(para);
        EXPECT_FLOAT_EQ(block.TextScale(), c.scale) << c.source;
        EXPECT_EQ(FlowPara::LayoutIndent(para->firstIndent), c.first) << c.source;
        EXPECT_EQ(FlowPara::LayoutIndent(para->restIndent), c.rest) << c.source;
        EXPECT_EQ(FlowPara::LayoutIndent(para->rightIndent), c.right) << c.source;
        EXPECT_EQ(para->SpaceBefore(false), c.before) << c.source;
    }
    // A scale too large to write as decimals is written back as the element gave it.
    FlowFixture fixture;
    FlowPara* huge = fixture.AddPara("::p scale=99999999999999999999\nx");
    EXPECT_NE(Written(*huge).find("scale=99999999999999999999"), std::string::npos);
    Flow* image = fixture.Add("::img url=\"a.jpg\" scale=99999999999999999999");
    EXPECT_NE(Written(*image).find("scale=99999999999999999999"), std::string::npos);
    Flow* zero = fixture.Add("::img url=\"a.jpg\" scale=0");
    BookBlockList blocks;
    zero->MakeBlocks(blocks, false, nullptr, English());
    EXPECT_EQ(static_cast<BookBlockImage*>(blocks[0].get())->scale, 1.0f);
    EXPECT_NE(Written(*zero).find("scale=\"0.000\""), std::string::npos);  // kept as it was
}

TEST_F(FlowBadInput, HugeBodies) {
    const std::string words(10 * 1024 * 1024, 'w');
    FlowFixture fixture;
    FlowPara* para = fixture.AddPara("::p href=http://x.org\n**" + words + "** <a href=\"ch\">x</a>");
    EXPECT_EQ(Str(para->element.Errors()), "");
    // Shown, it stops at the limit with a message; written, it is whole.
    const std::string written = Exercise(*para);
    EXPECT_LE(para->paragraph.Length(), inputlimits::kMaxParagraphChars);
    EXPECT_GE(para->paragraph.Length(), inputlimits::kMaxParagraphChars - 2);
    EXPECT_NE(Str(para->element.Errors())
                  .find("paragraph longer than the limit of " +
                        std::to_string(inputlimits::kMaxParagraphChars) +
                        " characters: the rest is not shown (it stays in the source)"),
              std::string::npos)
        << Str(para->element.Errors());
    EXPECT_NE(written.find(words + "** <a href=\"ch\">x</a>"), std::string::npos);

    // At the limit exactly, in characters of several bytes, nothing is cut.
    std::string wide;
    for (int i = 0; i < inputlimits::kMaxParagraphChars; ++i) wide += "\xE2\x80\x94";
    FlowPara* full = fixture.AddPara("::p\n" + wide);
    Exercise(*full);
    EXPECT_EQ(Str(full->element.Errors()), "");
    EXPECT_EQ(full->paragraph.Length(), inputlimits::kMaxParagraphChars);
    FlowPara* over = fixture.AddPara("::p\n" + wide + "\xE2\x80\x94");
    Exercise(*over);
    EXPECT_EQ(over->paragraph.Length(), inputlimits::kMaxParagraphChars);
    EXPECT_NE(Str(over->element.Errors()).find("paragraph longer"), std::string::npos);

    // Ten million leading TABs of a hanging paragraph: the indent stays in range.
    FlowPara* tabs = fixture.AddPara("::p style=hanging\n" + std::string(10 * 1024 * 1024, '\t') +
                                     "end");
    EXPECT_EQ(Str(tabs->text), "end");
    EXPECT_GT(tabs->restIndent, tabs->firstIndent);
    EXPECT_EQ(FlowPara::LayoutIndent(tabs->restIndent), FlowPara::kMaxLayoutIndent);
    Exercise(*tabs);
}

TEST_F(FlowBadInput, InvalidUtf8AndNulBytes) {
    const std::string nul("\0", 1);
    const std::string cases[] = {
        "::p\nbad \xC3 utf \xFF\xFE end",
        "::p href=\"x\xC3\"\n\xE2\x82 cut",
        "::p\nnul" + nul + "inside" + nul,
        "::p style=\"te" + nul + "xt\" align=\"\xFF\"\nx",
        "::img url=\"a" + nul + ".jpg\" ca=\"\xC3\" href=\"\xFF\" break=\"\xFE\"",
        "::p\nSee <img url=\"\xC3\xFF\" scale=\"nan\"></img> <a href=\"" + nul + "\">x</a>",
        "::h1\n\xF0\x9F",
        "::buy sku=\"\xC3_" + nul + "\"",
    };
    for (const std::string& source : cases) {
        FlowFixture fixture;
        Flow* flow = fixture.Add(source);
        ASSERT_NE(flow, nullptr);
        const std::string written = Exercise(*flow);
        // Reading what was written gives a flow again, and writing it again changes nothing.
        FlowFixture again;
        Flow* back = again.Add(written);
        ASSERT_NE(back, nullptr);
        Exercise(*back);
        EXPECT_EQ(Written(*back), written);
    }
}

TEST_F(FlowBadInput, EmptyAndMissingValues) {
    FlowFixture fixture;
    FlowPara* para =
        fixture.AddPara("::p style=\"\" align=\"\" break=\"\" ref=\"\" href=\"\" hint=\"\" box=\"\"\n");
    EXPECT_EQ(Str(para->element.Errors()), "paragraphs can't be empty");
    EXPECT_EQ(Str(para->text), "EMPTY PARAGRAPH");
    EXPECT_EQ(para->align, 0);
    EXPECT_FALSE(para->hint || para->box || para->pageBreak);
    Exercise(*para);
    Flow* image =
        fixture.Add("::img url=\"\" ca=\"\" align=\"\" width=\"\" break=\"\" scale=\"\"");
    EXPECT_EQ(Str(image->element.Errors()), "");
    EXPECT_EQ(Str(static_cast<FlowImage*>(image)->image.Name()), "b1_cover.jpg");
    Exercise(*image);
}

}  // namespace
