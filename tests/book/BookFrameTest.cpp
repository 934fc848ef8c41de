// Frames, pages and the free space of a column: PlaceFrame, Grow and FitsOrSwitch on worked
// values, tappable runs hit on their edges, font names kept per frame, removing a block's frames.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "book/BookFrame.h"
#include "book/FolianPage.h"
#include "book/FrameLayoutState.h"

namespace {

std::string Show(const KvRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
           std::to_string(r.h);
}

TEST(FrameLayoutStateTest, PlaceFrame) {
    struct Case {
        KvRect current, pending;
        int w, h, kind, gap, below;
        const char* frame;
        const char* current2;
        const char* pending2;
    };
    const Case cases[] = {
        // A 200-wide right float: text flows in the 280 strip left of it, the space below waits.
        {{0, 0, 500, 700}, {}, 200, 100, 2, 20, 10, "300,0,200,100", "0,0,280,110",
         "0,110,500,590"},
        // The same centred: no strip beside it, current moves down.
        {{0, 0, 500, 700}, {}, 200, 100, 1, 20, 10, "150,0,200,100", "0,110,500,590", "0,0,0,0"},
        // A left float moves current to its right.
        {{10, 20, 500, 700}, {}, 200, 100, 0, 20, 10, "10,20,200,100", "230,20,280,110",
         "10,130,500,590"},
        // A full-width frame: nothing beside it.
        {{0, 0, 500, 700}, {}, 500, 100, 0, 20, 10, "0,0,500,100", "0,110,500,590", "0,0,0,0"},
        // A frame as tall as current makes pending current, pushed below the frame.
        {{0, 0, 280, 110}, {0, 110, 500, 590}, 280, 110, 0, 0, 0, "0,0,280,110",
         "0,110,500,590", "0,0,0,0"},
        {{0, 0, 280, 150}, {0, 110, 500, 590}, 280, 150, 0, 0, 0, "0,0,280,150",
         "0,150,500,550", "0,0,0,0"},
        // ... or nothing, when there is no pending space.
        {{0, 0, 500, 100}, {}, 500, 100, 0, 0, 0, "0,0,500,100", "0,0,0,0", "0,0,0,0"},
        // A float taller than current keeps its strip at current's height; pending stays.
        {{0, 0, 500, 50}, {0, 60, 500, 10}, 200, 100, 2, 20, 10, "300,0,200,100", "0,0,280,50",
         "0,60,500,10"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        FrameLayoutState s;
        s.current = c.current;
        s.pending = c.pending;
        const KvRect frame = s.PlaceFrame(c.w, c.h, c.kind, c.gap, c.below);
        EXPECT_EQ(Show(frame), c.frame) << "case " << i;
        EXPECT_EQ(Show(s.current), c.current2) << "case " << i;
        EXPECT_EQ(Show(s.pending), c.pending2) << "case " << i;
    }
}

TEST(FrameLayoutStateTest, GrowPushesPendingDown) {
    const struct {
        KvRect current, pending;
        int amount, gap;
        const char* current2;
        const char* pending2;
    } cases[] = {
        {{0, 0, 280, 110}, {0, 110, 500, 590}, 30, 5, "0,0,280,140", "0,145,500,555"},
        {{0, 0, 280, 110}, {0, 200, 500, 500}, 30, 5, "0,0,280,140", "0,200,500,500"},
        // Pending cannot be pushed past its own bottom.
        {{0, 0, 280, 110}, {0, 110, 500, 20}, 300, 0, "0,0,280,410", "0,130,500,0"},
        {{0, 0, 280, 110}, {}, 30, 5, "0,0,280,140", "0,0,0,0"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FrameLayoutState s;
        s.current = cases[i].current;
        s.pending = cases[i].pending;
        s.Grow(cases[i].amount, cases[i].gap);
        EXPECT_EQ(Show(s.current), cases[i].current2) << "case " << i;
        EXPECT_EQ(Show(s.pending), cases[i].pending2) << "case " << i;
    }
}

TEST(FrameLayoutStateTest, FitsAndSwitch) {
    FrameLayoutState s;
    s.SetRect({0, 0, 280, 110});
    EXPECT_TRUE(s.pending.IsZero());
    s.pending = {0, 120, 500, 580};
    EXPECT_TRUE(s.Fits(280, 110));
    EXPECT_FALSE(s.Fits(281, 10));
    EXPECT_TRUE(s.FitsAny(400, 500));
    EXPECT_FALSE(s.FitsAny(400, 600));
    EXPECT_TRUE(s.FitsOrSwitch(200, 100));  // fits: nothing changes
    EXPECT_EQ(Show(s.current), "0,0,280,110");
    EXPECT_TRUE(s.FitsOrSwitch(400, 100));  // switches to pending, which fits
    EXPECT_EQ(Show(s.current), "0,120,500,580");
    EXPECT_TRUE(s.pending.IsZero());
    s.pending = {0, 700, 500, 10};
    EXPECT_FALSE(s.FitsOrSwitch(400, 600));  // a failed switch leaves the old pending current
    EXPECT_EQ(Show(s.current), "0,700,500,10");
    s.Clear();
    EXPECT_TRUE(s.current.IsZero() && s.pending.IsZero());
}

TEST(FrameLayoutStateTest, AbsurdSizesStayDefined) {
    // Sums past the int range are clamped, never wrapped: from positive inputs no edge or size
    // comes out negative, and a sum that passes INT_MAX stops there.
    const auto nonNegative = [](const KvRect& r) {
        return r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0;
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        FrameLayoutState s;
        s.SetRect({INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX});
        s.pending = {0, INT_MAX - 1, INT_MAX, INT_MAX};
        const KvRect frame = s.PlaceFrame(1, INT_MAX, kind, INT_MAX, INT_MAX);
        EXPECT_TRUE(nonNegative(frame));
        EXPECT_EQ(frame.x, kind == FrameLayoutState::kLeft ? INT_MAX - 5 : INT_MAX);
        // No room below the frame: the pending space, pushed below the column, becomes current.
        EXPECT_EQ(Show(s.current), Show({0, INT_MAX, INT_MAX, 4}));
        EXPECT_TRUE(s.pending.IsZero());
        s.Grow(INT_MAX, INT_MAX);
        EXPECT_EQ(s.current.h, INT_MAX);
        EXPECT_TRUE(nonNegative(s.current) && nonNegative(s.pending));
    }
    // Sizes of either sign at the ends of the range: every step stays defined (the sanitizer
    // stops the test on an overflow) and sizes stay within the range they were clamped to.
    FrameLayoutState s;
    s.SetRect({INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX});
    s.pending = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    for (int kind = 0; kind < 3; ++kind) {
        (void)s.PlaceFrame(INT_MIN, INT_MAX, kind, INT_MAX, INT_MAX);
        s.Grow(INT_MAX, INT_MAX);
        (void)s.PlaceFrame(INT_MAX, INT_MIN, kind, INT_MIN, INT_MIN);
        EXPECT_GE(s.pending.h, 0) << kind;
    }
}

TEST(BookFrameTextTest, TappableRunAt) {
    BookFrameText frame(nullptr, "DejaVuSerif", false, {100, 200, 300, 80}, 12.0f);
    EXPECT_TRUE(frame.endsParagraph);
    EXPECT_EQ(frame.start, 0);
    // Two runs: a link broken over two lines, and a second link after it.
    auto* link = reinterpret_cast<TextRun*>(0x10);
    auto* other = reinterpret_cast<TextRun*>(0x20);
    frame.AddTappableRun({200, 0, 100, 15}, link);
    frame.AddTappableRun({0, 16, 50, 15}, link);
    frame.AddTappableRun({60, 16, 40, 15}, other);
    const struct {
        int x, y;
        TextRun* run;
        const char* box;
    } cases[] = {
        {100 + 300, 200 + 0, link, "0,0,300,31"},    // right edge of the first piece
        {100 + 200, 200 + 15, link, "0,0,300,31"},   // bottom-left corner
        {100 + 50, 200 + 31, link, "0,0,300,31"},    // corner of the second piece
        {100 + 80, 200 + 20, other, "60,16,40,15"},  // the other run
        {100 + 55, 200 + 20, nullptr, "-"},          // between the two
        {99, 200, nullptr, "-"},                     // left of the frame
    };
    for (const auto& c : cases) {
        KvRect box{-1, -1, -1, -1};
        EXPECT_EQ(frame.TappableRunAt(c.x, c.y, &box), c.run) << c.x << "," << c.y;
        EXPECT_EQ(c.run ? Show(box) : std::string("-"),
                  c.run ? c.box : "-") << c.x << "," << c.y;
        if (!c.run) {
            EXPECT_EQ(Show(box), "-1,-1,-1,-1");  // left unchanged
        }
    }
    EXPECT_EQ(frame.TappableRunAt(400, 200), link);  // without an out rectangle
    frame.ClearTappableRuns();
    EXPECT_EQ(frame.TappableRunAt(400, 200), nullptr);
}

// Frames keep the font name they were made with, on any thread and whatever other names were
// taken between; frames of one name hold it once.
TEST(BookFrameTest, FontNamesKeptAndShared) {
    const char* const names[] = {"DejaVuSerif", "Georgia", "DejaVuSerif", "",
                                 "a name longer than the inline buffer"};
    std::vector<std::unique_ptr<BookFrame>> frames;
    for (const char* name : names)
        frames.push_back(std::make_unique<BookFrameText>(nullptr, name, false, KvRect{}, 12.0f));
    std::thread([&] {
        for (const char* name : names)
            frames.push_back(
                std::make_unique<BookFrameCaption>(nullptr, name, true, KvRect{}, 9.0f));
    }).join();
    for (size_t i = 0; i < frames.size(); ++i) {
        const char* name = names[i % std::size(names)];
        EXPECT_EQ(std::string(frames[i]->fontName.Text()), name) << i;
        EXPECT_EQ(&frames[i]->fontName.Name(), &frames[i % std::size(names)]->fontName.Name()) << i;
    }
    EXPECT_EQ(&frames[0]->fontName.Name(), &frames[2]->fontName.Name());
}

TEST(FolianPageTest, RemoveFramesOfBlockAndFirstBlock) {
    auto* a = reinterpret_cast<BookBlock*>(0x100);
    auto* b = reinterpret_cast<BookBlock*>(0x200);
    auto* c = reinterpret_cast<BookBlock*>(0x300);
    FolianPage page;
    int start = -1;
    EXPECT_EQ(page.FirstBlock(&start), nullptr);
    EXPECT_EQ(start, 0);
    auto text = std::make_unique<BookFrameText>(a, "", false, KvRect{}, 10.0f);
    text->start = 7;
    page.AppendFrame(std::move(text));
    page.AppendFrame(std::make_unique<BookFrameImage>(b, "", false, KvRect{}, 10.0f));
    page.AppendFrame(std::make_unique<BookFrameCaption>(b, "", false, KvRect{}, 10.0f));
    EXPECT_EQ(page.FirstBlock(&start), a);
    EXPECT_EQ(start, 7);
    EXPECT_FALSE(page.RemoveFramesOfBlock(c));  // no frame of c: nothing changes
    EXPECT_EQ(page.frames.size(), 3u);
    EXPECT_TRUE(page.RemoveFramesOfBlock(b));
    ASSERT_EQ(page.frames.size(), 1u);
    EXPECT_EQ(page.frames[0]->block, a);
    page.isContents = page.startsChapter = true;
    page.headerText = "Head";
    page.viewHandle = 5;
    page.Clear();
    EXPECT_TRUE(page.frames.empty());
    EXPECT_FALSE(page.isContents || page.startsChapter);
    EXPECT_EQ(page.headerText.Length(), 0);
    EXPECT_EQ(page.viewHandle, 0);
}

}  // namespace
