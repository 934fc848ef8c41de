// Page header, footer and history links: the header's chapter and title texts, the footer from
// string 379, history links hidden until the history is used, their alignment and colour, and
// the chapter box's hit area.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <tuple>

#include "ReaderTestEnvironment.h"
#include "book/FolianFormat.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "reader/BookText.h"
#include "reader/PageRunningViews.h"
#include "reader/PangoTextLayout.h"
#include "support/FakeHooks.h"
#include "support/PageSection.h"
#include "support/RecordingCanvas.h"
#include "support/StdText.h"

namespace {

// A book of twelve pages whose running heads and history the test sets.
struct FakeTexts : BookPageTexts {
    FakeTexts() : format(MakePageFormat(PageFormatKind::OneColumn)) {}
    const FolianFormat& PageFormat() const override { return format; }
    int PageNumberOfPosition(int blockNumber, int) const override { return blockNumber < 0 ? 1 : blockNumber / 10 + 1; }
    int NumberOfPages() const override { return pages; }
    String8 HeaderTextOfPage(int page) const override { return page == 1 ? String8() : head; }
    String8 BookTitleText() const override { return title; }
    int MainLanguage() const override { return kLanguageEnglish; }
    bool ShowHistory() const override { return show; }
    bool BackPosition(int* block, int* offset, String8* text) const override {
        if (!canGoBack) return false;
        *block = 5;
        *offset = 2;
        *text = "Chapter one";
        return true;
    }
    bool ForwardPosition(int* block, int* offset, String8* text) const override {
        if (!canGoForward) return false;
        *block = 40;
        *offset = 0;
        *text = "Problem 3";
        return true;
    }
    FolianFormat format;
    int pages = 12;
    String8 head = "The corner";
    String8 title = "Every Block";
    bool show = false, canGoBack = true, canGoForward = true;
};

class PageRunningViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
        EnsureReaderEnvironment();
    }
    FakeTexts texts;
};

TEST_F(PageRunningViewsTest, FooterTexts) {
    EXPECT_EQ(Str(TranslateTo(kStrPageFooter, kLanguageEnglish)), "Page ^ of #");
    struct Case {
        const char* pattern;
        int page, count;
        const char* text;
    };
    for (const Case& c : {Case{"Page ^ of #", 3, 12, "Page 3 of 12"}, Case{"^/#", 1, 0, "1/0"},
                          Case{"no marks", 3, 12, "no marks"}, Case{"# then ^", 2, 9, "9 then 2"},
                          Case{"^ ^ # #", 4, 5, "4 ^ 5 #"}, Case{"", 1, 1, ""}})
        EXPECT_EQ(Str(FooterText(String8(c.pattern), c.page, c.count)), c.text) << c.pattern;

    // The footer of the page holding block 25 of a 12-page book; computed again unchanged, it
    // is not redrawn.
    ViewWindow window;
    auto* footer = static_cast<TgFooterView*>(
        window.setRootView(std::make_unique<TgFooterView>(ViewRect{0, 0, 300, 20}, &texts, 25, 0)));
    EXPECT_EQ(Str(footer->footer()), "Page 3 of 12");
    RecordingCanvas canvas;
    (void)window.Display(canvas, true);
    footer->recalcFooterText();
    EXPECT_TRUE(window.dirtyRects().empty());
    texts.pages = 13;
    footer->recalcFooterText();
    EXPECT_FALSE(window.dirtyRects().empty());
    EXPECT_EQ(Str(footer->footer()), "Page 3 of 13");
}

// A page 600 wide gives its footer 120 points, too few for four-digit numbers: the footer
// widens about the same centre to its text and stays on one line; a short count keeps 120.
TEST_F(PageRunningViewsTest, FooterWidensToALongPageCount) {
    texts.format.width = 600;
    for (const auto& [pages, block, text] : {std::tuple{12, 25, "Page 3 of 12"},
                                             std::tuple{12345, 12330, "Page 1234 of 12345"}}) {
        texts.pages = pages;
        ViewWindow window;
        auto* footer = static_cast<TgFooterView*>(
            window.setRootView(std::make_unique<TgFooterView>(ViewRect{240, 576, 120, 24}, &texts, block, 0)));
        EXPECT_EQ(Str(footer->footer()), text);
        const auto line = MakeParagraphText(footer->footer(), texts.format.fontName.Text(), false, true,
                                            false, true, texts.format.FooterFontSize(), false, 1);
        const double needed = MeasureSingleLineWidth(*line);
        const ViewRect f = footer->frame();
        EXPECT_GE(f.width, needed) << text;
        EXPECT_LE(f.width, 600) << text;
        EXPECT_DOUBLE_EQ(f.x + f.width / 2, 300) << text;
        if (needed + 8 <= 120) { EXPECT_EQ(f.width, 120) << text; }
        else EXPECT_GT(f.width, 120) << text;
    }
}

TEST_F(PageRunningViewsTest, HeaderTexts) {
    struct Case {
        int block;
        const char* head;
        const char* title;
        const char* voiceOver;
    };
    for (const Case& c : {Case{25, "The corner", "Every Block", "The corner\nEvery Block"},
                          Case{0, "The corner", "Every Block", "Every Block\nEvery Block"},
                          Case{25, "The corner", "", "The corner\nThe corner"},
                          Case{25, " \t", "Every Block", "Every Block\nEvery Block"},
                          Case{0, "", "", "\n"}}) {
        texts.head = c.head;
        texts.title = c.title;
        CgHeaderView header(ViewRect{0, 0, 700, 30}, &texts, c.block, 0, true);
        EXPECT_EQ(header.voiceOverText(), c.voiceOver) << c.block << " " << c.head << "|" << c.title;
        EXPECT_FALSE(header.chapterView()->isHidden());
        EXPECT_TRUE(header.titleBox()->isHidden());
        // The boxes take the middle five sevenths; the icon the right 32 points.
        EXPECT_EQ(header.chapterView()->frame().x, 100);
        EXPECT_EQ(header.chapterView()->frame().width, 500);
        // The text starts inside the header, 16 points below its top: not cut off above it.
        EXPECT_EQ(header.chapterView()->frame().y, 16);
        EXPECT_EQ(header.viewStyleIcon()->frame().x, 668);
    }
    // The chapter box is hit 10 points to its left, not 13; 8 points above it, not 9.
    CgHeaderView header(ViewRect{0, 0, 700, 30}, &texts, 25, 0, true);
    const ViewRect box = header.chapterView()->frame();
    const double midY = box.y + box.height / 2;
    struct Hit {
        double x, y;
        bool hit;
    };
    for (const Hit& h : {Hit{box.x - 10, midY, true}, Hit{box.x - 13, midY, false},
                         Hit{box.x + box.width + 11, midY, true}, Hit{box.x + box.width + 12, midY, false},
                         Hit{box.x + 5, box.y - 8, true}, Hit{box.x + 5, box.y - 9, false}})
        EXPECT_EQ(header.hitTestChapterBox(ViewPoint{h.x, h.y}) != nullptr, h.hit) << h.x << "," << h.y;
    // The style icon shows only with the history links.
    EXPECT_TRUE(header.viewStyleIcon()->isHidden());
    texts.show = true;
    header.recalcHeaderText();
    EXPECT_FALSE(header.viewStyleIcon()->isHidden());
}

TEST_F(PageRunningViewsTest, HistoryLinks) {
    // Hidden before the reader has used the history, even with a place to go back to.
    TgHistoryView back(ViewRect{0, 0, 200, 20}, &texts, false);
    TgHistoryView next(ViewRect{300, 0, 200, 20}, &texts, true);
    EXPECT_TRUE(back.isHidden());
    EXPECT_TRUE(next.isHidden());
    texts.show = true;
    back.recalcFooterText();
    next.recalcFooterText();
    EXPECT_FALSE(back.isHidden());
    EXPECT_EQ(Str(back.footer()), "\xE2\x86\x92 Chapter one");
    EXPECT_EQ(Str(next.footer()), "\xE2\x86\x92 Problem 3");
    EXPECT_EQ(back.positionBlock(), 5);
    EXPECT_EQ(back.positionOffset(), 2);
    EXPECT_EQ(next.positionBlock(), 40);
    EXPECT_EQ(next.cursorRect().width, 200);
    // A forward link is right-aligned, a back link left-aligned; both blue.
    EXPECT_EQ(next.Styled()->alignment, 2);
    EXPECT_EQ(back.Styled()->alignment, 0);
    for (TgHistoryView* view : {&back, &next}) {
        const auto styled = view->Styled();
        PangoAttrIterator* it = pango_attr_list_get_iterator(styled->attributes);
        const auto* color = reinterpret_cast<PangoAttrColor*>(pango_attr_iterator_get(it, PANGO_ATTR_FOREGROUND));
        ASSERT_NE(color, nullptr);
        EXPECT_EQ(color->color.red, 0);
        EXPECT_GT(color->color.blue, 30000);
        pango_attr_iterator_destroy(it);
    }
    // Nowhere to go: no text, hidden.
    texts.canGoForward = false;
    next.recalcFooterText();
    EXPECT_TRUE(next.footer().IsEmpty());
    EXPECT_TRUE(next.isHidden());
    std::string error;
    auto surface = ImageSurface::Create(200, 20, error);
    back.drawRect(surface->canvas(), back.bounds());
}

TEST_F(PageRunningViewsTest, TextBoxesMeasureWhatTheyDraw) {
    CgTextBox box(ViewRect{0, 0, 400, 20}, &texts, true, false, true, 1);
    EXPECT_EQ(box.computeWidth(), 0);
    box.setText("Chapter one");
    const double width = box.computeWidth();
    EXPECT_GT(width, 10);
    EXPECT_LT(width, 200);
    // Without a layout the box still measures, in the default size.
    CgTextBox bare(ViewRect{0, 0, 400, 20}, nullptr, false, false, false, 0);
    bare.setText("Chapter one");
    EXPECT_GT(bare.computeWidth(), 0);
    // MakeParagraphText: bold and highlight.
    const auto bold = MakeParagraphText("ab", "", false, true, false, false, 12, true, 1);
    EXPECT_EQ(bold->alignment, 1);
    EXPECT_GT(MeasureSingleLineWidth(*bold), MeasureSingleLineWidth(*MakeParagraphText("ab", "", false, false, false, false, 12, false, 0)));
}

}  // namespace
