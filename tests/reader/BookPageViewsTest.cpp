// The small views of a book page: captions (measured and drawn as one text, 6 points lower and
// taller, at 10.5 points for a 12-point book), boxes, the column rule, the problem status box
// in every status and the problem text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../board/ScopedOption.h"
#include "board/GoBoardView.h"
#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/GoDiagram.h"
#include "platform/ImageSurface.h"
#include "platform/ViewImages.h"
#include "platform/ViewWindow.h"
#include "reader/BookText.h"
#include "reader/BookTextView.h"
#include "reader/PageFrameViews.h"
#include "reader/PangoTextLayout.h"
#include "reader/ProblemViews.h"
#include "support/PageSection.h"
#include "support/RecordingCanvas.h"
#include "support/ScratchFolder.h"

namespace {

// A number as the recording canvas writes it.
std::string Num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool HasInk(ImageSurface& s) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.Pixel(x, y) >> 24) return true;
    return false;
}

class BookPageViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    }
};

TEST_F(BookPageViewsTest, CaptionsMeasureAndDrawOneText) {
    PageSection section;
    BookBlockDiagram* captioned = section.Diagram(19, 19, 19, kDiagramWidthDia, 3, "A diagram with its caption");
    BookBlockDiagram* bare = section.Diagram(19, 19, 19, kDiagramWidthDia, 3, "");
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    ASSERT_EQ(format.fontSize, 12);

    // 0.89 × 12 = 10.68, drawn at 10.5; the size measured is the text's and 6 points more.
    const auto text = MakeCaptionText(*captioned, format.fontName.Text(), false, format.fontSize);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size, 10.5);
    EXPECT_EQ(text->alignment, 1);
    const ViewSize size = TgCaptionView::measureCaption(*captioned, format, 300);
    EXPECT_EQ(size.width, 300);
    EXPECT_DOUBLE_EQ(size.height, MeasureTextHeight(*text, 300) + 6);
    EXPECT_EQ(MakeCaptionText(*bare, "", false, 12), nullptr);
    EXPECT_EQ(TgCaptionView::measureCaption(*bare, format, 300).height, 0);

    // The view sits 6 points lower than its frame; an empty caption draws nothing.
    BookFrameCaption frame(captioned, format.fontName, false, KvRect{0, 0, 300, int(size.height)}, 12);
    TgCaptionView view(ViewRect{10, 20, 300, size.height}, &frame);
    EXPECT_EQ(view.frame().y, 26);
    EXPECT_EQ(view.getGoDiagram(), captioned->diagram);
    std::string error;
    auto surface = ImageSurface::Create(300, 40, error);
    view.drawRect(surface->canvas(), view.bounds());
    EXPECT_TRUE(HasInk(*surface));
    BookFrameCaption empty(bare, format.fontName, false, KvRect{0, 0, 300, 20}, 12);
    TgCaptionView emptyView(ViewRect{0, 0, 300, 20}, &empty);
    auto blank = ImageSurface::Create(300, 40, error);
    emptyView.drawRect(blank->canvas(), emptyView.bounds());
    EXPECT_FALSE(HasInk(*blank));

    // The pango layout measures captions the same way.
    PangoTextLayout layout;
    layout.SetFormat(format);
    int width = 300, height = 0;
    layout.MeasureCaption(captioned, format, &width, &height);
    EXPECT_EQ(height, CeilToSize(size.height));
}

TEST_F(BookPageViewsTest, BoxAndColumnRule) {
    BookFrameBox box(nullptr, String8(), false, KvRect{0, 0, 100, 50}, 12);
    box.lineWidth = 2;
    box.inset = 5;
    TgBoxView boxView(ViewRect{0, 0, 100, 50}, &box);
    RecordingCanvas canvas;
    boxView.drawRect(canvas, boxView.bounds());
    EXPECT_EQ(canvas.Matching("rect"),
              (std::vector<std::string>{"rect 5,0 90x50", "rect 5,0 2x50", "rect 93,0 2x50", "rect 5,48 90x2",
                                        "rect 5,0 90x2"}));

    struct Case {
        double width, x;
    };
    for (const Case& c : {Case{201, 99.5}, Case{200, 99.5}, Case{1, -0.5}, Case{1000, 499.5}}) {
        EXPECT_EQ(TgTwoColumnView::ruleX(c.width), c.x) << c.width;
        TgTwoColumnView rule(ViewRect{0, 0, c.width, 300});
        RecordingCanvas rec;
        rule.drawRect(rec, rule.bounds());
        EXPECT_EQ(rec.Matching("move").at(0), "move " + Num(c.x) + ",0");
        EXPECT_EQ(rec.Matching("width").at(0), "width 0.5");
    }
}

// Image files of known natural sizes for the status box.
struct StatusImages {
    StatusImages() {
        for (const auto& [name, side] : {std::pair<const char*, int>{"right", 20}, {"wrong", 30},
                                         {"black_stone_shaded", 32}, {"white_stone_shaded", 32},
                                         {"black_stone", 32}, {"white_stone", 32}}) {
            std::string error;
            auto image = ImageSurface::Create(side, side, error);
            EXPECT_TRUE(image && image->WritePng(folder.Path(std::string(name) + ".png"), error)) << error;
        }
        SetViewImageFolder(folder.Path(""));
        ClearViewImages();
    }
    ~StatusImages() {
        SetViewImageFolder("");
        ClearViewImages();
    }
    ScratchFolder folder;
};

TEST_F(BookPageViewsTest, ProblemStatusBoxes) {
    StatusImages images;
    struct Case {
        int toPlay, status, quality;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {1, 2, 2, {"image right 10,10 20x20"}},
        {0, 3, 2, {"image wrong 5,5 30x30"}},
        {1, 3, 2, {"image black_stone_shaded.png 5,5 30x30", "image wrong 11,11 18x18"}},
        {2, 3, 0, {"image white_stone.png 5,5 30x30", "image wrong 11,11 18x18"}},
        // 0.66 × 30 in single precision.
        {0, 4, 2, {"image right 5,15.200001 19.799999x19.799999", "image wrong 15.200001,5 19.799999x19.799999"}},
        {2, 1, 2, {"image white_stone_shaded.png 5,5 30x30"}},
        {1, 0, 0, {"image black_stone.png 5,5 30x30"}},
        {0, 1, 2, {}},
    };
    for (const Case& c : cases) {
        ScopedOption quality(kOptStoneQuality, c.quality);
        DAvProblemStatus status(ViewRect{0, 0, 40, 40});
        status.setThinBox(true);
        status.setToPlay(c.toPlay, c.status, 0);
        RecordingCanvas canvas;
        status.drawRect(canvas, status.bounds());
        EXPECT_EQ(canvas.Matching("image"), c.drawn) << c.toPlay << " " << c.status;
        EXPECT_EQ(canvas.Matching("rect"), std::vector<std::string>{"rect 0.5,0.5 39x39"});
    }

    // The same three values again do not redraw; a change does.
    ViewWindow window;
    auto* status = static_cast<DAvProblemStatus*>(window.setRootView(std::make_unique<DAvProblemStatus>(ViewRect{0, 0, 40, 40})));
    status->setToPlay(1, 1, 0);
    RecordingCanvas canvas;
    (void)window.Display(canvas, true);
    status->setToPlay(1, 1, 0);
    EXPECT_TRUE(window.dirtyRects().empty());
    status->setToPlay(1, 1, 2);
    EXPECT_FALSE(window.dirtyRects().empty());
}

TEST_F(BookPageViewsTest, ProblemTextShowsItsParagraph) {
    ViewWindow window;
    auto* view = static_cast<CgProblemTextView*>(window.setRootView(std::make_unique<CgProblemTextView>(
        ViewRect{0, 0, 200, 60}, Paragraph::FromText(String8("Black to play.")), "Georgia", 12, false)));
    EXPECT_EQ(view->voiceOverText(), "Black to play.");
    RecordingCanvas recording;
    (void)window.Display(recording, true);
    view->setParagraph(Paragraph::FromText(String8("Right: the group lives.")));
    EXPECT_FALSE(window.dirtyRects().empty());
    EXPECT_EQ(view->voiceOverText(), "Right: the group lives.");
    std::string error;
    auto surface = ImageSurface::Create(200, 60, error);
    view->drawRect(surface->canvas(), view->bounds());
    EXPECT_TRUE(HasInk(*surface));
}

}  // namespace
