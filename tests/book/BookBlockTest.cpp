// Book blocks: what counts as content, the scale handed to the layout, floating figures,
// captions in several languages, caption paragraphs and running heads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "DiagramTestUtil.h"
#include "FlowTestUtil.h"
#include "ParagraphTestUtil.h"
#include "book/FlowComment.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "support/StdText.h"

namespace {

TEST(BookBlock, CountedUnlessTheFlowIsTheBookOrAChapter) {
    FlowFixture fixture;
    FlowPara para;
    BookBlock block(0);
    const struct {
        Flow* flow;
        bool counted;
    } cases[] = {{nullptr, true}, {&fixture.book, false}, {fixture.chapter, false}, {&para, true}};
    for (const auto& c : cases) {
        block.SetFlow(c.flow);
        EXPECT_EQ(block.counted, c.counted);
        EXPECT_EQ(block.flow, c.flow);
    }
    block.SetFlow(&para);
    EXPECT_EQ(block.GetFlowPara(), &para);
    EXPECT_EQ(block.GetParagraph(), &para.paragraph);
    EXPECT_EQ(block.GetFlowImage(), nullptr);
    FlowComment comment;
    block.SetFlow(&comment);
    EXPECT_EQ(block.GetParagraph(), &comment.paragraph);
    EXPECT_EQ(block.GetFlowPara(), nullptr);
}

TEST(BookBlock, ConstructorDefaults) {
    EXPECT_EQ(BookBlockText().align, 3);
    EXPECT_EQ(BookBlockBuy().align, 1);
    EXPECT_EQ(BookBlockDiagram().align, 0);
    EXPECT_EQ(BookBlockDiagram(2).align, 2);
    BookBlockImage image;
    EXPECT_EQ(image.align, 0);
    EXPECT_EQ(image.scale, 1.0f);
    EXPECT_FALSE(image.counted || image.pageBreak || image.columnBreak);
    EXPECT_TRUE(image.link.IsEmpty());
}

// The layout gets a finite positive scale whatever the element said; the element keeps it.
TEST(BookBlock, TextScaleIsAlwaysUsable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int level;
        double scale;
        float expected;
    } cases[] = {
        {1, 0, 1.65f}, {2, 0, 1.3f},  {3, 0, 1.05f}, {6, 0, 1.3f},   {7, 0, 1.22f},
        {0, 0, 1.0f},  {0, 2, 2.0f},  {1, -3, 1.65f}, {0, nan, 1.0f}, {0, inf, 1.0f},
        {0, 1e30, 10.0f}, {0, 1e-9, 0.1f},
    };
    for (const auto& c : cases) {
        FlowPara para;
        para.level = c.level;
        para.scale = c.scale;
        BookBlockText block;
        block.SetFlow(&para);
        EXPECT_FLOAT_EQ(block.TextScale(), c.expected) << c.level << " " << c.scale;
    }
    BookBlock plain(0);
    EXPECT_EQ(plain.TextScale(), 1.0f);
}

TEST(BookBlock, OnlyAlignedHalfOrThirdFiguresFloat) {
    FlowImage image;
    BookBlockImage imageBlock;
    imageBlock.SetFlow(&image);
    FlowDiagram diagramFlow;
    BookBlockDiagram diagramBlock;
    diagramBlock.SetFlow(&diagramFlow);
    diagramBlock.diagram = &diagramFlow.diagram;
    FlowPara para;
    BookBlockDiagram inlineBlock(2);
    inlineBlock.SetFlow(&para);
    inlineBlock.diagram = &diagramFlow.diagram;
    for (const int align : {0, 1, 2, 3}) {
        for (const int width : {0, 1, 2, 3}) {
            image.align = align;
            image.image.SetWidthKind(width);
            diagramFlow.align = align;
            diagramFlow.diagram.SetWidthKind(width);
            const bool floats = align != 3 && (width == 2 || width == 3);
            EXPECT_EQ(imageBlock.IsFloating(), floats) << align << width;
            EXPECT_EQ(diagramBlock.IsFloating(), floats) << align << width;
            EXPECT_FALSE(inlineBlock.IsFloating()) << align << width;
            EXPECT_EQ(imageBlock.GetWidthKind(), width);
            EXPECT_EQ(diagramBlock.GetWidthKind(), width);
        }
    }
    diagramBlock.diagram = nullptr;
    EXPECT_FALSE(diagramBlock.IsFloating());
    EXPECT_EQ(diagramBlock.GetWidthKind(), 0);
    EXPECT_TRUE(diagramBlock.GetCaption().IsEmpty());
    BookBlockImage orphan;
    EXPECT_EQ(orphan.GetWidthKind(), 0);
}

TEST(BookBlock, ImageCaptionInTheBlocksLanguages) {
    const uint32_t en = 1u << kLanguageEnglish, ja = 1u << kLanguageJapanese;
    const struct {
        uint32_t languages;
        bool neutralOnly;
        const char* expected;
    } cases[] = {
        {en | ja, false, "Stone\n石"},
        {ja, false, "石"},
        {1u << kLanguageFrench, false, ""},
        {en | ja, true, "Neutral"},
    };
    for (const auto& c : cases) {
        BookBlockImage block;
        if (c.neutralOnly) {
            block.caption.Set(kLanguageNeutral, "Neutral");
        } else {
            block.caption.Set(kLanguageJapanese, "石");
            block.caption.Set(kLanguageEnglish, "Stone");
        }
        block.languages = LanguageSet(c.languages);
        EXPECT_EQ(Str(block.GetCaption()), c.expected);
        // Workers ask for captions: asking writes nothing into the block.
        EXPECT_TRUE(block.captionText.IsEmpty());
    }
}

TEST(BookBlock, CaptionParagraphColourTellsTheLink) {
    EnsureDiagramEnvironment();
    const struct {
        const char* link;
        const char* runs;
    } cases[] = {
        {"", "s12[0,7) s2[0,7)"},
        {"-", "s13[0,7) s2[0,7)"},
        {"http://x.org", "s15[0,7) s2[0,7)"},
    };
    for (const auto& c : cases) {
        BookBlockImage block;
        block.caption.Set(kLanguageEnglish, "Caption");
        block.languages = LanguageSet(1u << kLanguageEnglish);
        block.link = c.link;
        Paragraph caption;
        block.MakeCaptionParagraph(caption);
        EXPECT_EQ(Str(caption.Text()), "Caption");
        EXPECT_EQ(DescribeRuns(caption), c.runs) << c.link;
    }
}

TEST(BookBlock, HeaderTexts) {
    FlowFixture fixture;
    fixture.book.title.Set(kLanguageJapanese, "本");
    fixture.book.title.Set(kLanguageEnglish, "Book");
    BookBlock bookBlock(0);
    bookBlock.SetFlow(&fixture.book);
    String8 out("unchanged");
    EXPECT_TRUE(bookBlock.GetHeaderText(out));
    EXPECT_EQ(Str(out), "本");  // the first text, whatever its language
    BookBlock chapterBlock(0);
    chapterBlock.SetFlow(fixture.chapter);
    out = "unchanged";
    EXPECT_FALSE(chapterBlock.GetHeaderText(out));
    EXPECT_EQ(Str(out), "unchanged");

    FlowPara para;
    (void)para.paragraph.SetTextAndRuns(String8(" Chapter\xE2\x80\xA8One \xE2\x80\x94 start "), {});
    BookBlockText text;
    text.SetFlow(&para);
    EXPECT_FALSE(text.GetHeaderText(out));
    para.runningHead = true;
    EXPECT_TRUE(text.GetHeaderText(out));
    EXPECT_EQ(Str(out), "Chapter \xE2\x80\x93 One \xE2\x80\x93 start");
}

TEST(BookBlock, DiagramSize) {
    FlowDiagram diagramFlow;
    BookBlockDiagram block;
    block.SetFlow(&diagramFlow);
    EXPECT_EQ(block.DiagramColumns(), diagramFlow.diagram.ShownWidth());
    EXPECT_EQ(block.DiagramRows(), diagramFlow.diagram.ShownHeight());
    FlowPara para;
    block.SetFlow(&para);
    EXPECT_EQ(block.DiagramColumns(), 0);
    EXPECT_EQ(block.DiagramRows(), 0);
}

}  // namespace
