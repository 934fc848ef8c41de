// Page filling with the deterministic measurer: figure limits and spacing on worked values,
// keep-with-next, breaks, boxes, floats, rows, the centred third, contents pages, running
// heads; the invariants in four formats; and bad input (zero and absurd sizes, hooks that
// give nothing or do not advance) that must neither crash nor loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>

#include "DiagramTestUtil.h"
#include "PageTestUtil.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "support/FixedAdvanceLayout.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

class PageLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureDiagramEnvironment(); }

    // Fills the section with format and the deterministic measurer.
    std::unique_ptr<FolianPageLayout> Fill(PageSection& section, const FolianFormat& format,
                                           const char* heading = "") {
        layout.SetFormat(format);
        auto filler = std::make_unique<FolianPageLayout>(&layout, format);
        filler->FillPages(section.blocks(), heading);
        return filler;
    }

    FixedAdvanceLayout layout;
};

const std::string kLong =
    "Corners come first, then sides, and the centre last; a stone on the third line secures "
    "territory while one on the fourth line aims at influence. ";

TEST_F(PageLayoutTest, FigureLimits) {
    struct Case {
        PageFormatKind format;
        bool small;
        int size, cols, rows, widthKind;
        bool problem;
        int pw, mw, mh, cw;
    };
    // One column 600 × 800: colW 540, colH 800 − 50 − 34 = 716, m = 540.
    // mh = 716 + 30 − 40 − 24 = 682.
    const Case cases[] = {
        // dia: 0.75 × m on a large screen, 0.95 × m on a small one.
        {PageFormatKind::OneColumn, false, 19, 19, 19, kDiagramWidthDia, false, 405, 405, 682, 540},
        {PageFormatKind::OneColumn, true, 19, 19, 19, kDiagramWidthDia, false, 513, 513, 682, 540},
        // A 9 × 9 corner of a 19-board, full width: cell = trunc(1.35 × 540 / 19) = 38, then
        // min(38, trunc(540 × 1.15 / 9) = 69); width 9 × 38, height 9 × 38.
        {PageFormatKind::OneColumn, false, 19, 9, 9, kDiagramWidthFull, false, 540, 342, 342, 540},
        // A problem: mh − (2 × 12 + 36) = 622, cell = trunc(1.9 × 540 / 19) = 54.
        {PageFormatKind::OneColumn, false, 19, 9, 9, kDiagramWidthFull, true, 540, 486, 486, 540},
        {PageFormatKind::OneColumn, false, 19, 19, 19, kDiagramWidthFull, true, 540, 540, 622, 540},
        // half: (m − margin) × 0.5; caption as wide as the figure.
        {PageFormatKind::OneColumn, false, 19, 19, 19, kDiagramWidthHalf, false, 255, 255, 682, 255},
        // third: (m − 2 × margin) × 0.333 in single precision.
        {PageFormatKind::OneColumn, false, 19, 19, 19, kDiagramWidthThird, false, 159, 159, 682, 159},
        // Two columns 1000 × 700: colW 450, colH 700 − 50 − 34 = 616; dia 0.95 × 450.
        {PageFormatKind::TwoColumns, false, 19, 19, 19, kDiagramWidthDia, false, 427, 427, 582, 450},
        // A 9-board: cell = trunc(1.35 × 450 / 9) = 67 limited by trunc(450 × 1.15 / 9) = 57.
        {PageFormatKind::TwoColumns, false, 9, 9, 9, kDiagramWidthFull, false, 450, 450, 513, 450},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        PageSection section;
        BookBlockDiagram* d = section.Diagram(c.size, c.cols, c.rows, c.widthKind, 3, "", c.problem);
        FolianFormat format = MakePageFormat(c.format);
        format.smallScreen = c.small;
        layout.SetFormat(format);
        FolianPageLayout filler(&layout, format);
        const auto lim = filler.FigureLimits(d);
        EXPECT_EQ(lim.preferredWidth, c.pw) << "case " << i;
        EXPECT_EQ(lim.maxWidth, c.mw) << "case " << i;
        EXPECT_EQ(lim.maxHeight, c.mh) << "case " << i;
        EXPECT_EQ(lim.captionWidth, c.cw) << "case " << i;
    }
}

TEST_F(PageLayoutTest, SpacingAndMarks) {
    PageSection section;
    section.Para("::p style=text\nFirst paragraph of text.");
    section.Para("::p style=text\nIt goes on, joined to the first.");
    section.Diagram(19, 19, 19, kDiagramWidthDia, 3);
    section.Para("::h3\nA heading");
    section.Diagram(19, 19, 19, kDiagramWidthDia, 3);
    section.Para("Text after the figure.");
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    layout.SetFormat(format);
    FolianPageLayout filler(&layout, format);
    const auto records = filler.MeasureBlocks(section.blocks());
    ASSERT_EQ(records.size(), 6u);
    // Joined paragraphs stand 2.5 apart whatever the first one's own space after.
    EXPECT_FLOAT_EQ(records[0]->spaceAfter, 2.5f);
    // A figure after a level-0 paragraph: 1.25 × the figure spacing (12 × 10 / 10).
    EXPECT_FLOAT_EQ(records[1]->spaceAfter, 15.0f);
    // After a heading only the figure spacing (or the heading's own larger space).
    EXPECT_GE(records[3]->spaceAfter, 12.0f);
    EXPECT_LT(records[3]->spaceAfter, 15.0f);
    EXPECT_EQ(records[3]->keep, BlockWithSize::kKeepHeading);
    // A figure followed by a paragraph stays with it.
    EXPECT_EQ(records[4]->keep, BlockWithSize::kKeepFigure);
    EXPECT_EQ(records[2]->keep, 0);  // followed by a heading: kept by the heading's rule
    // Before a heading the larger of the figure spacing and the heading's space before.
    EXPECT_FLOAT_EQ(records[2]->spaceAfter, 16 * 12 / 10.0f);
    // Sizes: a dia-width diagram at 0.75 × 540.
    EXPECT_EQ(records[2]->figureWidth, 405);
    EXPECT_EQ(records[2]->figureHeight, 405);
    EXPECT_GT(records[0]->height, 0);
    EXPECT_NE(records[0]->measuredPiece, nullptr);
}

TEST_F(PageLayoutTest, HangingIndentIsSharedByARun) {
    PageSection section;
    section.Para("::p style=bullet\nab\tFirst point");
    section.Para("::p style=bullet\nabc\tSecond point");
    section.Para("::p style=normal\nPlain text ends the run.");
    section.Para("::p style=bullet\nabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz\tx");
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    format.width = 400 + 2 * format.margin;  // a 400-wide column
    layout.SetFormat(format);
    FolianPageLayout filler(&layout, format);
    filler.FindHangingRuns(section.blocks());
    const auto tab = [&](int i) {
        return filler.TabIndentOf(static_cast<BookBlockText*>(section.owned[i].get()));
    };
    // The wider label: 3 × 0.6 × 12 = 21.6, rounded up 22, + 12 / 2.
    EXPECT_FLOAT_EQ(tab(0), 28.0f);
    EXPECT_FLOAT_EQ(tab(1), 28.0f);
    EXPECT_FLOAT_EQ(tab(2), 0.0f);
    EXPECT_FLOAT_EQ(tab(3), 200.0f);  // at most half the column
    // The run keeps them to itself until its owner copies them into the blocks.
    const auto* first = static_cast<BookBlockText*>(section.owned[0].get());
    EXPECT_FLOAT_EQ(first->tabIndent, 0.0f);
    FolianPageLayout::ApplyTabIndents(filler.GetTabIndents());
    EXPECT_FLOAT_EQ(first->tabIndent, 28.0f);
}

TEST_F(PageLayoutTest, HeadingKeptWithItsParagraph) {
    // Two columns of 616: fill the first column to leave about 30 points, then a heading and
    // a long paragraph. The heading stays when heading + its space + min(1.9 × 12, the first
    // piece) fits, else it moves to column 2.
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    for (int left : {30, 80}) {
        PageSection section;
        // A figure as tall as the column less `left` (a 4:3 image limited by its height).
        section.Para("::p style=text spaceAfter=0\nx");
        BookBlockDiagram* filler = section.Diagram(19, 19, 19, kDiagramWidthFull, 3);
        (void)filler;
        section.Para("::h4\nHeading");
        section.Para(kLong + kLong + kLong);
        layout.SetFormat(format);
        FolianPageLayout probe(&layout, format);
        const auto records = probe.MeasureBlocks(section.blocks());
        // Make the room after the figure `left` by lowering the column height.
        FolianFormat f = format;
        const int used = static_cast<int>(records[0]->height + records[0]->spaceAfter +
                                          records[1]->height + records[1]->spaceAfter);
        f.height = format.height - format.ColumnRect(0).h + used + left;
        auto pages = Fill(section, f);
        const BookBlock* heading = section.owned[2].get();
        int headingColumn = -1;
        for (const auto& frame : pages->pages[0]->frames) {
            if (frame->block == heading) headingColumn = frame->rect.x < f.width / 2 ? 0 : 1;
        }
        const double need = records[2]->height + records[2]->spaceAfter +
                            std::min(12 * 1.9, static_cast<double>(records[3]->height));
        EXPECT_EQ(headingColumn, need <= left ? 0 : 1) << "left " << left << " need " << need;
        CheckPageInvariants(*pages, layout, section, "keep " + std::to_string(left));
    }
}

TEST_F(PageLayoutTest, Breaks) {
    const FolianFormat three = MakePageFormat(PageFormatKind::ThreeColumnsSmall);
    {
        // A page break on the first block of an empty page changes nothing.
        PageSection section;
        section.Para("::p break=page\nFirst.");
        auto pages = Fill(section, three);
        EXPECT_EQ(pages->columnIndex, 0);
        EXPECT_EQ(pages->PageCount(), 1);
    }
    {
        // A page break in the first column of a page that holds text: first column of page 2.
        PageSection section;
        section.Para("Some text.");
        section.Para("::p break=page\nOn the next page.");
        auto pages = Fill(section, three);
        EXPECT_EQ(pages->columnIndex, 3);
        ASSERT_EQ(pages->pages.size(), 2u);
        EXPECT_EQ(pages->pages[1]->frames[0]->rect.x, three.ColumnRect(0).x + three.textInset);
    }
    {
        // A column break at the top of an empty column changes nothing; later it moves on.
        PageSection section;
        section.Para("::p break=column\nTop.");
        section.Para("::p break=column\nNext column.");
        auto pages = Fill(section, three);
        EXPECT_EQ(pages->columnIndex, 1);
        EXPECT_EQ(pages->PageCount(), 1);
    }
    {
        // A trailing column that stays empty counts in the page count, though no page holds it.
        PageSection section;
        section.Para("Some text.");
        section.ChapterBlock();
        section.owned.back()->pageBreak = true;
        auto pages = Fill(section, three);
        EXPECT_EQ(pages->pages.size(), 1u);
        EXPECT_EQ(pages->PageCount(), 2);
    }
}

TEST_F(PageLayoutTest, BoxesFloatsAndRows) {
    const FolianFormat two = MakePageFormat(PageFormatKind::TwoColumns);
    {
        // Two consecutive boxed paragraphs share one box frame; a boxed paragraph that goes on
        // in the next column gets a box in each.
        PageSection section;
        section.Para("::p box=1\nBoxed one.");
        section.Para("::p box=1\nBoxed two.");
        section.Para("After the box.");
        section.Para("::p box=1\n" + kLong + kLong + kLong + kLong + kLong + kLong + kLong +
                     kLong + kLong + kLong + kLong + kLong + kLong + kLong + kLong + kLong);
        auto pages = Fill(section, two);
        int boxes = 0, boxesOfLong = 0;
        for (const auto& page : pages->pages) {
            for (const auto& f : page->frames) {
                if (!dynamic_cast<BookFrameBox*>(f.get())) continue;
                ++boxes;
                if (f->block == section.owned[3].get()) ++boxesOfLong;
            }
        }
        EXPECT_GE(boxesOfLong, 2);
        EXPECT_EQ(boxes, 1 + boxesOfLong);
        CheckPageInvariants(*pages, layout, section, "boxes");
    }
    {
        // A left-floating half diagram followed by text: the first pieces go right of the
        // diagram, later ones below it at full width.
        PageSection section;
        BookBlockDiagram* d = section.Diagram(19, 19, 19, kDiagramWidthHalf, 0);
        section.Para(kLong + kLong + kLong + kLong + kLong);
        auto pages = Fill(section, two);
        const auto& frames = pages->pages[0]->frames;
        ASSERT_GE(frames.size(), 3u);
        const KvRect fig = frames[0]->rect;
        EXPECT_EQ(frames[0]->block, d);
        const KvRect first = frames[1]->rect;
        EXPECT_GE(first.x, fig.x + fig.w);
        EXPECT_LT(first.w, two.ColumnWidth());
        const KvRect last = frames.back()->rect;
        EXPECT_GE(last.y, fig.y + fig.h);
        EXPECT_EQ(last.w, two.ColumnWidth() - 2 * two.textInset);
        CheckPageInvariants(*pages, layout, section, "float");
    }
    {
        // A left half diagram and a right half diagram form one row with equal heights.
        PageSection section;
        section.Diagram(19, 19, 19, kDiagramWidthHalf, 0, "Left");
        section.Diagram(19, 19, 13, kDiagramWidthHalf, 2, "Right, a caption on two lines or more");
        layout.SetFormat(two);
        FolianPageLayout filler(&layout, two);
        const auto records = filler.MeasureBlocks(section.blocks());
        EXPECT_TRUE(records[0]->rowWithNext);
        EXPECT_EQ(records[0]->figureHeight, records[1]->figureHeight);
        EXPECT_EQ(records[0]->captionHeight, records[1]->captionHeight);
        EXPECT_GT(records[1]->captionHeight, 0);
    }
    {
        // A centred third diagram is centred in its column and text continues to its right.
        PageSection section;
        section.Diagram(19, 19, 19, kDiagramWidthThird, 1);
        section.Para(kLong + kLong);
        auto pages = Fill(section, two);
        const auto& frames = pages->pages[0]->frames;
        const KvRect col = two.ColumnRect(0);
        const KvRect fig = frames[0]->rect;
        EXPECT_EQ(fig.x, (col.w - fig.w) / 2 + col.x);
        EXPECT_GE(frames[1]->rect.x, fig.x + fig.w);
        CheckPageInvariants(*pages, layout, section, "centred third");
    }
}

// Found by fuzzing: a centred third figure placed beside an earlier float was moved to the
// middle of the column, onto that float. It now leaves the strip beside earlier floats first.
TEST_F(PageLayoutTest, CentredThirdAfterAFloatDoesNotOverlapIt) {
    for (PageFormatKind kind : {PageFormatKind::OneColumn, PageFormatKind::ThreeColumnsSmall}) {
        for (int firstAlign : {0, 1, 2}) {
            PageSection section;
            section.Para("A paragraph before the figures.");
            section.Diagram(19, 19, 19, kDiagramWidthThird, firstAlign, "First");
            section.Diagram(19, 19, 13, kDiagramWidthThird, 1, "Second, centred");
            section.Para(kLong);
            auto pages = Fill(section, MakePageFormat(kind));
            CheckPageInvariants(*pages, layout, section,
                                std::string(PageFormatName(kind)) + " align " +
                                    std::to_string(firstAlign));
        }
    }
}

// The measuring hooks: pieces follow each other to the end of the text, a whole column always
// takes a line (clipped), a smaller height may take none, and a figure without caption text
// gets no caption frame.
TEST_F(PageLayoutTest, MeasuringHooks) {
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    layout.SetFormat(format);
    PageSection section;
    // Scale 1.65: an advance of 11.88 and lines of 24; in 60 points the lines are "A ",
    // "headi", "ng ", "far ", "too ", "large".
    section.Para("::h1\nA heading far too large");
    auto* block = static_cast<BookBlockText*>(section.owned[0].get());
    const int colH = format.ColumnRect(0).h;
    struct Case {
        int width, height;
        bool hasPiece;
        int start, end, used;
    };
    const Case cases[] = {
        {536, colH, true, 0, 23, 24},   // one line in the whole column
        {60, colH, true, 0, 23, 144},      // six lines
        {60, 48, true, 0, 7, 48},          // two of them
        {60, 20, false, 0, 0, 0},          // not one line fits a part of a column
        {60, colH - 4, true, 0, 23, 144},  // the whole column less the text insets
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        int used = -1;
        auto piece = layout.BreakText(block, c.width, c.height, nullptr, &used);
        ASSERT_EQ(piece != nullptr, c.hasPiece) << "case " << i;
        if (!piece) continue;
        EXPECT_EQ(piece->start, c.start) << "case " << i;
        EXPECT_EQ(piece->end, c.end) << "case " << i;
        EXPECT_EQ(used, c.used) << "case " << i;
        EXPECT_EQ(piece->rect, (KvRect{0, 0, c.width, c.used})) << "case " << i;
        EXPECT_EQ(piece->endsParagraph, c.end == 23) << "case " << i;
        EXPECT_EQ(std::string(piece->fontName.Text()), "Georgia");
    }
    // A whole column lower than one line still takes that line, clipped.
    format.height = 100;  // colH 100 - 50 - 34 = 16
    layout.SetFormat(format);
    int used = -1;
    auto clipped = layout.BreakText(block, 60, format.ColumnRect(0).h, nullptr, &used);
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(used, 16);
    EXPECT_EQ(clipped->end, 2);
    // The next piece starts where the last ended.
    auto next = layout.BreakText(block, 60, 1000, clipped.get(), &used);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->start, 2);
    EXPECT_TRUE(next->endsParagraph);
    EXPECT_EQ(layout.BreakText(block, 60, 1000, next.get(), &used), nullptr);

    // No caption text: no caption frame.
    PageSection figures;
    figures.Diagram(19, 19, 19, kDiagramWidthDia, 3);
    auto pages = Fill(figures, MakePageFormat(PageFormatKind::OneColumn));
    ASSERT_EQ(pages->pages[0]->frames.size(), 1u);
    EXPECT_NE(dynamic_cast<BookFrameDiagram*>(pages->pages[0]->frames[0].get()), nullptr);
}

// The inputs with which the page-filling fuzz target found faults, laid out as it does.
TEST_F(PageLayoutTest, FuzzFoundInputs) {
    for (const char* name : {"pages-centred-third-beside-float", "pages-line-beside-float-below-column",
                             "pages-boxed-line-beside-float"}) {
        const std::string input =
            ReadWholeFile(std::string(FOLIANS_SOURCE_DIR "/fuzz/regressions/") + name);
        ASSERT_FALSE(input.empty()) << name;
        for (PageFormatKind kind : {PageFormatKind::OneColumn, PageFormatKind::ThreeColumnsSmall}) {
            PageSection section;
            BuildSectionFromRecords(section, input);
            auto pages = Fill(section, MakePageFormat(kind));
            CheckPageInvariants(*pages, layout, section, std::string(name) + " " + PageFormatName(kind));
        }
    }
}

TEST_F(PageLayoutTest, ChaptersContentsAndRunningHeads) {
    const FolianFormat one = MakePageFormat(PageFormatKind::OneColumn);
    PageSection section;
    section.ChapterBlock(true);
    FlowPara* head = section.Para("::h2\nContents");
    head->runningHead = true;
    for (int i = 0; i < 6; ++i) section.Para(kLong + kLong + kLong + kLong + kLong + kLong);
    auto pages = Fill(section, one, "Before");
    ASSERT_GE(pages->pages.size(), 2u);
    EXPECT_TRUE(pages->pages[0]->startsChapter);
    EXPECT_FALSE(pages->pages[1]->startsChapter);
    for (const auto& page : pages->pages) {
        EXPECT_TRUE(page->isContents);
        EXPECT_EQ(Str(page->headerText), "Contents");
    }
    CheckPageInvariants(*pages, layout, section, "contents");
}

TEST_F(PageLayoutTest, ProblemAllowance) {
    const FolianFormat one = MakePageFormat(PageFormatKind::OneColumn);
    const std::string longText =
        "Black to play. A long problem text that needs several lines to show: white cuts at the "
        "marked point, and then the corner dies after the hane at the one-two point, so the "
        "whole group is lost with it unless black finds the quiet move first.";
    const std::string longComment =
        "Wrong: white cuts at the marked point, and then the corner dies after the hane at the "
        "one-two point, so the whole group is lost with it.";
    const struct {
        std::string comments;
        std::string text;
        std::string tallest;  // the piece that sets the room; empty: 36
    } cases[] = {
        {"", "Black to play.", ""},
        {"Right.", "Black to play.", ""},
        {"Right.\t" + longComment, "", longComment},
        // The problem's own text is shown above the diagram: it gets its room too, so that it
        // does not run under the diagram.
        {"", longText, longText},
        {"Right.", longText, longText},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        PageSection section;
        section.Diagram(19, 9, 9, kDiagramWidthFull, 3, "", true, cases[i].comments, cases[i].text);
        auto pages = Fill(section, one);
        const auto* d = dynamic_cast<BookFrameDiagram*>(pages->pages[0]->frames[0].get());
        ASSERT_NE(d, nullptr);
        int expected = 36;
        if (!cases[i].tallest.empty()) {
            FolianPageLayout probe(&layout, one);
            const auto records = probe.MeasureBlocks(section.blocks());
            const Paragraph p = Paragraph::FromText(cases[i].tallest.c_str());
            // The text box reaches 4 points into the diagram's frame: it is 4 points taller
            // than the text.
            expected = std::max(44, layout.ParagraphHeight(p, 1.0, records[0]->figureWidth - 48.0) + 12) - 8;
            EXPECT_GT(expected, 36) << "case " << i;
        }
        EXPECT_EQ(d->problemTextHeight, expected) << "case " << i;
        CheckPageInvariants(*pages, layout, section, "problem " + std::to_string(i));
    }
}

// A problem whose comments need more room than an empty column has is placed in that column
// with its text area cut, not left out of the book.
TEST_F(PageLayoutTest, ProblemTooTallForAnEmptyColumnIsPlacedCut) {
    const FolianFormat one = MakePageFormat(PageFormatKind::OneColumn);
    std::string comment;
    for (int i = 0; i < 40; ++i) comment += "A very long comment on the answer. ";
    PageSection section;
    section.Para("Before the problem.");
    section.Diagram(19, 19, 19, kDiagramWidthFull, 3, "Problem 1", true, "Right.\t" + comment, "");
    auto pages = Fill(section, one);
    EXPECT_EQ(pages->losses.droppedFigures, 0);
    EXPECT_EQ(pages->losses.cutProblemTexts, 1);
    const BookFrameDiagram* placed = nullptr;
    for (const auto& page : pages->pages)
        for (const auto& f : page->frames)
            if (auto* d = dynamic_cast<BookFrameDiagram*>(f.get())) placed = d;
    ASSERT_NE(placed, nullptr);
    EXPECT_GE(placed->problemTextHeight, 0);
    CheckPageInvariants(*pages, layout, section, "cut problem");
}

// Hooks that give nothing: every paragraph is dropped once and counted; one page remains.
TEST_F(PageLayoutTest, EmptyHooksStillGiveAPage) {
    FolianLayout empty;
    PageSection section;
    section.Para("Some text.");
    section.Diagram(19, 19, 19, kDiagramWidthDia, 3);
    section.Para("More text.");
    const FolianFormat one = MakePageFormat(PageFormatKind::OneColumn);
    empty.SetFormat(one);
    FolianPageLayout filler(&empty, one);
    filler.FillPages(section.blocks(), "");
    EXPECT_EQ(filler.pages.size(), 1u);
    EXPECT_EQ(filler.losses.droppedCharacters, 10 + 10);
}

// A measurer whose pieces stop advancing ends the paragraph instead of adding columns.
class StallingLayout : public FixedAdvanceLayout {
  public:
    std::unique_ptr<BookFrameText> BreakText(BookBlockText* block, int width, int height,
                                             const BookFrameText* previous,
                                             int* used) override {
        auto piece = FixedAdvanceLayout::BreakText(block, width, height, previous, used);
        if (piece && previous) {
            piece->start = previous->start;
            piece->end = previous->end;  // no progress
            piece->endsParagraph = false;
        }
        return piece;
    }
};

// A measurer whose pieces never say they end the paragraph, and run on past its end.
class NeverEndingLayout : public FixedAdvanceLayout {
  public:
    std::unique_ptr<BookFrameText> BreakText(BookBlockText* block, int width, int height,
                                             const BookFrameText* previous,
                                             int* used) override {
        auto piece = std::make_unique<BookFrameText>(block, "", false, KvRect{0, 0, width, 12},
                                                     12.0f);
        piece->start = previous ? previous->end : 0;
        piece->end = piece->start + 100;
        piece->endsParagraph = false;
        *used = 12;
        return piece;
    }
};

TEST_F(PageLayoutTest, PieceBeyondTheTextEndsTheParagraph) {
    NeverEndingLayout never;
    const FolianFormat one = MakePageFormat(PageFormatKind::OneColumn);
    never.SetFormat(one);
    PageSection section;
    section.Para(kLong + kLong + kLong);
    section.Para("Next.");
    FolianPageLayout filler(&never, one);
    filler.FillPages(section.blocks(), "");
    int pieces = 0;
    for (const auto& f : filler.pages[0]->frames) pieces += f->block == section.owned[0].get();
    const int length = section.owned[0]->GetParagraph()->Length();
    EXPECT_EQ(pieces, (length + 99) / 100);  // the last one reaches past the end
    EXPECT_EQ(filler.PageCount(), 1);
}

TEST_F(PageLayoutTest, PieceThatDoesNotAdvanceEndsTheParagraph) {
    StallingLayout stalling;
    const FolianFormat one = MakePageFormat(PageFormatKind::OneColumn);
    stalling.SetFormat(one);
    PageSection section;
    std::string text;
    for (int i = 0; i < 30; ++i) text += kLong;
    section.Para(text);
    section.Para("Next paragraph.");
    FolianPageLayout filler(&stalling, one);
    filler.FillPages(section.blocks(), "");
    EXPECT_EQ(filler.losses.stalledPieces, 1);
    EXPECT_GT(filler.losses.droppedCharacters, 0);
    EXPECT_LE(filler.PageCount(), 3);
}

// Regression: a paragraph showed only its first 10,000 characters. One of 50,000 is shown
// and laid out whole, its pieces following each other to its last character.
TEST_F(PageLayoutTest, LongParagraphIsLaidOutWhole) {
    constexpr int kChars = 50'000;
    std::string text;
    while (text.size() < size_t(kChars)) text += "xxxxxxxxx ";
    text.back() = 'y';
    PageSection section;
    FlowPara* para = section.Para(text);
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(Str(para->element.Errors()), "");
    EXPECT_EQ(para->paragraph.Length(), kChars);
    const auto filler = Fill(section, MakePageFormat(PageFormatKind::TwoColumns));
    int next = 0;
    for (const auto& page : filler->Pages()) {
        for (const auto& frame : page->frames) {
            const auto* piece = dynamic_cast<const BookFrameText*>(frame.get());
            if (piece == nullptr) continue;
            EXPECT_EQ(piece->start, next);
            next = piece->end;
        }
    }
    EXPECT_EQ(next, kChars);
    EXPECT_GT(filler->PageCount(), 1);
}

// A run with a page limit, or stopped from another thread, ends inside a long paragraph
// instead of after it: the main thread lays out only the first pages of a paragraph of
// many pages, and a closing book's worker ends at its next piece. The pages made are
// those of the whole run.
TEST_F(PageLayoutTest, RunEndsInsideALongParagraph) {
    std::string text;
    while (text.size() < 60'000) text += "xxxxxxxxx ";
    PageSection section;
    ASSERT_NE(section.Para(text), nullptr);
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    const auto whole = Fill(section, format);
    ASSERT_TRUE(whole->IsWhole());
    ASSERT_GT(whole->PageCount(), 5);
    const auto blockIndex = [&](const BookBlock* b) {
        const auto blocks = section.blocks();
        return static_cast<int>(std::find(blocks.begin(), blocks.end(), b) - blocks.begin());
    };
    const std::string wholeDump = DumpPageFrames(whole->Pages(), blockIndex);

    struct Case {
        const char* name;
        int pageLimit;
        bool stopped;
        int pagesMade;
    };
    const Case cases[] = {
        {"page limit 3", 3, false, 3},
        {"page limit 1", 1, false, 1},
        {"stopped before the run", FolianPageLayout::kAllPages, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> stop{c.stopped};
        FolianPageLayout filler(&layout, format);
        filler.SetStopFlags(&stop);
        filler.FillPages(section.blocks(), "", c.pageLimit);
        EXPECT_FALSE(filler.IsWhole());
        EXPECT_EQ(static_cast<int>(filler.Pages().size()), c.pagesMade);
        EXPECT_EQ(wholeDump.rfind(DumpPageFrames(filler.Pages(), blockIndex), 0), 0u)
            << "the pages made differ from the whole run's";
    }
}

TEST_F(PageLayoutTest, ZeroAndAbsurdSizes) {
    struct Case {
        const char* name;
        int width, height, fontSize, columns, margin, topMargin, textInset;
    };
    const Case cases[] = {
        {"all zero", 0, 0, 0, 0, 0, 0, 0},
        {"width 0", 0, 800, 12, 1, 30, 30, 2},
        {"height 0", 600, 0, 12, 2, 30, 30, 2},
        {"font 0", 600, 800, 0, 1, 30, 30, 2},
        {"font 10000", 600, 800, 10000, 2, 30, 30, 2},
        {"huge page", INT_MAX, INT_MAX, 12, 6, 30, 30, 2},
        {"negative", -600, -800, -12, 3, -30, -30, -2},
        {"margins wider than the page", 600, 800, 12, 3, 400, 500, 300},
    };
    for (const Case& c : cases) {
        PageSection section;
        section.ChapterBlock();
        section.Para("::h1\nTitle");
        section.Para("::p box=1 style=bullet\n•\t" + kLong);
        section.Diagram(19, 19, 19, kDiagramWidthHalf, 0, "Caption");
        section.Diagram(2, 2, 2, kDiagramWidthThird, 1, "", true, "A\tB", "C");
        section.ImageBlock("::img name=a.png scale=0");
        section.Buy();
        section.Para(kLong + kLong);
        FolianFormat f;
        f.width = c.width;
        f.height = c.height;
        f.fontSize = c.fontSize;
        f.columns = c.columns;
        f.margin = c.margin;
        f.topMargin = c.topMargin;
        f.textInset = c.textInset;
        f.headerHeight = 20;
        f.footerHeight = 24;
        f.figureSpacing = 10;
        auto pages = Fill(section, f);
        EXPECT_GE(pages->pages.size(), 1u) << c.name;
        EXPECT_GE(pages->PageCount(), 1) << c.name;
    }
}

TEST_F(PageLayoutTest, InvariantsInEveryFormat) {
    for (PageFormatKind kind : {PageFormatKind::OneColumn, PageFormatKind::TwoColumns,
                                PageFormatKind::ThreeColumnsSmall, PageFormatKind::Print}) {
        PageSection section;
        BuildSampleSection(section);
        auto pages = Fill(section, MakePageFormat(kind));
        CheckPageInvariants(*pages, layout, section, PageFormatName(kind));
        EXPECT_EQ(pages->losses.droppedCharacters, 0) << PageFormatName(kind);
        EXPECT_EQ(pages->losses.droppedFigures, 0) << PageFormatName(kind);
    }
}

}  // namespace
