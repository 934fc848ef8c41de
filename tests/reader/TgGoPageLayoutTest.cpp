// The page layout of a book view: figure and image sizes, image lookup and the notices it
// passes to its book view.
#include "reader/TgGoPageLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "book/BookBlock.h"
#include "book/FlowImage.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "board/PointRect.h"

namespace {

// A book view standing in: images by name, and every notice recorded.
class RecordingOwner : public PageLayoutOwner {
  public:
    void updateView() override {
        notices.push_back("view");
        if (layout && reenter) layout->LayoutChanged(false);
    }
    void updatePageNumbers() override { notices.push_back("numbers"); }
    void updateBeforeRemovingBlock(BookBlock*) override { notices.push_back("block"); }
    void invalidatePage(intptr_t handle) override {
        notices.push_back("page " + std::to_string(handle));
    }
    void setNeedsDisplay() override { notices.push_back("display"); }
    void forceLayoutAfterImageLoad(const String8& name) override {
        notices.push_back(std::string("loaded ") + name.Text());
    }
    BookImage imageNamed(const String8& name) override {
        asked.push_back(name.Text());
        const auto it = images.find(name.Text());
        return it == images.end() ? nullptr : it->second;
    }

    static BookImage Picture(int w, int h) {
        auto image = std::make_shared<DecodedImage>();
        image->width = w;
        image->height = h;
        image->rgba.assign(static_cast<size_t>(w) * h * 4, 0xff);
        return image;
    }

    std::map<std::string, BookImage> images;
    std::vector<std::string> asked;
    std::vector<std::string> notices;
    TgGoPageLayout* layout = nullptr;
    bool reenter = false;
};

struct Size {
    int width, height;
};

class TgGoPageLayoutTest : public ::testing::Test {
  protected:
    std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
    TgGoPageLayout layout{owner};

    Size Diagram(const PointRect& area, int maxWidth, int maxHeight) {
        GoDiagram diagram;
        diagram.SetShownArea(area);
        BookBlockDiagram block;
        block.diagram = &diagram;
        Size out{-1, -1};
        layout.MeasureFigure(&block, maxWidth, maxHeight, &out.width, &out.height);
        return out;
    }
    Size ImageBlock(const char* name, float scale, int maxWidth, int maxHeight) {
        FlowImage flow;
        flow.image.SetName(name);
        BookBlockImage block;
        block.flow = &flow;
        block.scale = scale;
        Size out{-1, -1};
        layout.MeasureFigure(&block, maxWidth, maxHeight, &out.width, &out.height);
        return out;
    }
};

TEST_F(TgGoPageLayoutTest, DiagramsTakeWholePointStepsThatFitBothLimits) {
    struct Case {
        PointRect area;
        int maxWidth, maxHeight;
        Size expected;
    };
    const Case cases[] = {
        {PointRect(), 300, 300, {285, 285}},                           // step 15
        {PointRect(), 300, 200, {190, 190}},                           // step 10
        {PointRect::FromSides(1, 10, 1, 7), 200, 200, {200, 140}},     // step 20
        {PointRect::FromSides(1, 10, 1, 7), 0, 200, {0, 0}},           // no room
    };
    for (const Case& c : cases) {
        const Size size = Diagram(c.area, c.maxWidth, c.maxHeight);
        EXPECT_EQ(size.width, c.expected.width) << c.maxWidth << " x " << c.maxHeight;
        EXPECT_EQ(size.height, c.expected.height) << c.maxWidth << " x " << c.maxHeight;
    }
    // A block without a diagram leaves the outputs alone.
    BookBlockDiagram empty;
    int w = 7, h = 9;
    layout.MeasureFigure(&empty, 300, 300, &w, &h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
}

TEST_F(TgGoPageLayoutTest, ImagesShrinkOnlyToFit) {
    owner->images["wide.png"] = RecordingOwner::Picture(400, 300);
    owner->images["small.png"] = RecordingOwner::Picture(100, 50);
    struct Case {
        const char* name;
        float scale;
        int maxWidth, maxHeight;
        Size expected;
    };
    const Case cases[] = {
        {"wide.png", 1, 200, 400, {200, 150}},
        {"small.png", 2, 1000, 1000, {200, 100}},   // its own scale above 1 is kept
        {"small.png", 2, 1000, 50, {100, 50}},      // enlarged past the room: kept in it
        {"missing.png", 1, 500, 500, {0, 0}},
    };
    for (const Case& c : cases) {
        const Size size = ImageBlock(c.name, c.scale, c.maxWidth, c.maxHeight);
        EXPECT_EQ(size.width, c.expected.width) << c.name;
        EXPECT_EQ(size.height, c.expected.height) << c.name;
    }
    // An inline image uses the record's scale.
    Image record = Image::FromName("wide.png");
    record.SetScale(0.5);
    int w = -1, h = -1;
    layout.MeasureInlineImage(record, 1000, 1000, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
}

TEST_F(TgGoPageLayoutTest, ImageLookupAsksThePackageForNamesThatAreNoWebAddress) {
    owner->images["HTTP://example.org/a.png"] = RecordingOwner::Picture(10, 10);
    // The web prefix counts only in lower case: the capital one is a package name.
    EXPECT_NE(layout.ImageForName("HTTP://example.org/a.png"), nullptr);
    EXPECT_EQ(owner->asked, std::vector<std::string>{"HTTP://example.org/a.png"});
    // Not found anywhere: nothing, and no wait.
    EXPECT_EQ(layout.ImageForName("nowhere.png"), nullptr);
    EXPECT_EQ(layout.ImageForName(""), nullptr);
    // A block that shows no image flow has no image.
    BookBlockText text;
    EXPECT_EQ(layout.ImageOfBlock(text), nullptr);
}

TEST_F(TgGoPageLayoutTest, EmptyParagraphHasNoLineWidth) {
    EXPECT_EQ(layout.ParagraphLineWidth(Paragraph()), 0);
}

TEST_F(TgGoPageLayoutTest, NoticesReachTheOwnerOnceAndNotAfterItIsGone) {
    owner->layout = &layout;
    owner->reenter = true;  // the view's handling asks for another layout-changed notice
    layout.LayoutChanged(false);
    layout.LayoutChanged(true);
    layout.WillRemoveBlock(nullptr);
    layout.InvalidatePage(-1);
    layout.InvalidatePage(0);
    EXPECT_EQ(owner->notices,
              (std::vector<std::string>{"view", "numbers", "block", "page -1", "page 0"}));

    // The view is gone: nothing is sent and the package answers nothing.
    owner->images["a.png"] = RecordingOwner::Picture(4, 4);
    owner.reset();
    layout.LayoutChanged(false);
    layout.WillRemoveBlock(nullptr);
    layout.InvalidatePage(3);
    EXPECT_EQ(layout.ImageForName("a.png"), nullptr);
}

TEST(TgGoPageLayoutSizes, FitImageHandlesDegenerateInput) {
    int w = -1, h = -1;
    TgGoPageLayout::FitImage(0, 0, 1, 100, 100, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    TgGoPageLayout::FitImage(100, 100, 1, -5, 100, &w, &h);  // a negative room gives 0
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    TgGoPageLayout::FitImage(100, 40, std::numeric_limits<float>::quiet_NaN(), 1000, 1000, &w, &h);
    EXPECT_EQ(w, 100);  // an unusable scale counts as 1
    EXPECT_EQ(h, 40);
    EXPECT_EQ(TgGoPageLayout::GridStep(15.9f), 15.0f);
    EXPECT_EQ(TgGoPageLayout::GridStep(-3.0f), 0.0f);
}

}  // namespace
