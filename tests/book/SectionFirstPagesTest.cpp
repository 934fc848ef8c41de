// A long section whose background run is queued or running gets only its first pages on the
// main thread: those pages are the first pages of the whole run (frame for frame), they grow
// (keeping the pages shown) until they hold what is asked for, the worker is never waited
// for, and the worker's whole result replaces them. An edit drops them; a short section is
// formatted whole as before.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "HeldLayout.h"
#include "PageTestUtil.h"
#include "book/FolianSection.h"
#include "support/GeneratedBook.h"

namespace {

// One chapter of one section: no page break after its heading.
std::string LongSectionSource() {
    GeneratedBookShape shape;
    shape.chapters = 1;
    shape.sectionsPerChapter = 0;
    shape.flowsPerSection = 400;
    shape.seed = 7;
    return GeneratedBookSource(shape);
}

class SectionFirstPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureDiagramEnvironment();
        book = ReadBook(LongSectionSource());
        ASSERT_NE(book, nullptr);
    }
    void TearDown() override {
        if (layout) layout->Release();
        if (worker.joinable()) worker.join();
    }

    // A layout of the book with format set and every section queued.
    void MakeQueued(const FolianFormat& f) {
        format = f;
        layout = std::make_unique<HeldLayout>();
        LanguageSet english;
        english.Add(kLanguageEnglish);
        layout->BuildFromBook(book.get(), false, false, false, english);
        ASSERT_EQ(layout->GetSections().size(), 1u);
        section = layout->GetSections()[0].get();
        std::vector<int> list;
        (void)layout->SetFormatAndQueue(format, list);
        ASSERT_EQ(section->GetState(), FolianSection::kQueued);
    }
    // The pages of a whole run of the section, as text.
    std::string WholeRun() const {
        FixedAdvanceLayout plain;
        FolianPageLayout filler(&plain, format);
        filler.FillPages(section->blocks, section->heading);
        return DumpPages(filler.pages, section->blocks);
    }
    static std::string DumpPages(const std::vector<std::unique_ptr<FolianPage>>& pages,
                                 const std::vector<BookBlock*>& blocks) {
        return DumpPageFrames(pages, [&](const BookBlock* b) {
            return static_cast<int>(std::find(blocks.begin(), blocks.end(), b) - blocks.begin());
        });
    }
    // The dump of the section's current pages.
    std::string Current() const { return DumpPages(section->pages, section->blocks); }
    // Joins the worker and merges its run: the section then holds the whole run's pages.
    void MergeWorkerRun(const std::string& whole) {
        worker.join();
        layout->AfterFormatSection(section->number);
        EXPECT_TRUE(section->IsFormattedWith(format));
        EXPECT_EQ(Current(), whole);
    }

    BookPtr book;
    std::unique_ptr<HeldLayout> layout;
    FolianSection* section = nullptr;
    FolianFormat format;
    std::thread worker;
};

TEST_F(SectionFirstPagesTest, FirstPagesAreThoseOfTheWholeRunAndTheWorkersResultReplacesThem) {
    for (PageFormatKind kind : {PageFormatKind::OneColumn, PageFormatKind::TwoColumns,
                                PageFormatKind::ThreeColumnsSmall}) {
        SCOPED_TRACE(PageFormatName(kind));
        MakeQueued(MakePageFormat(kind));
        const std::string whole = WholeRun();

        EXPECT_TRUE(section->FormatFor(format, FolianSection::Need{0}));
        EXPECT_EQ(section->GetState(), FolianSection::kQueued);  // its run is still to come
        const int first = section->pageCount;
        ASSERT_GE(first, 3);
        EXPECT_EQ(static_cast<int>(section->pages.size()), first);
        EXPECT_EQ(whole.rfind(Current(), 0), 0u) << "the first pages differ from the whole run's";
        EXPECT_TRUE(section->HasPage(format, first - 1));
        EXPECT_FALSE(section->HasPage(format, first));
        EXPECT_FALSE(section->IsFormattedWith(format));
        // Asked for again: nothing to do.
        EXPECT_FALSE(section->FormatFor(format, FolianSection::Need{0}));

        // A page further on and the last counted block: the pages grow to hold them and the
        // two pages after them, and are still the whole run's.
        // The pages shown already are kept, with their views.
        const FolianPage* shown = section->pages[0].get();
        const size_t invalidations = layout->invalidations.size();
        EXPECT_TRUE(section->FormatFor(format, FolianSection::Need{first + 4}));
        EXPECT_GE(section->pageCount, first + 7);
        EXPECT_EQ(whole.rfind(Current(), 0), 0u);
        EXPECT_EQ(section->pages[0].get(), shown);
        EXPECT_EQ(layout->invalidations.size(), invalidations);
        FolianSection::Need last;
        last.block = section->CountedBlocks() - 1;
        (void)section->FormatFor(format, last);
        EXPECT_TRUE(section->IsFormattedWith(format) ||
                    section->PageOfPosition(last.block, 0) + 2 < section->pageCount);
        EXPECT_EQ(whole.rfind(Current(), 0), 0u);

        // The queued run fills the whole section; its result replaces the first pages.
        if (section->GetState() == FolianSection::kQueued) {
            EXPECT_TRUE(layout->FormatSection(section->number));
            layout->AfterFormatSection(section->number);
        }
        EXPECT_TRUE(section->IsFormattedWith(format));
        EXPECT_EQ(Current(), whole);
        EXPECT_TRUE(layout->waitedFor.empty());
    }
}

// While a worker fills the section, the main thread fills the first pages without waiting for
// it; the worker's result, merged, is the whole run.
TEST_F(SectionFirstPagesTest, WorkerRunningIsNotWaitedFor) {
    MakeQueued(MakePageFormat(PageFormatKind::OneColumn));
    const std::string whole = WholeRun();
    layout->HoldNext();
    worker = std::thread([this] { EXPECT_TRUE(layout->FormatSection(section->number)); });
    layout->WaitUntilHeld();
    EXPECT_TRUE(section->FormatFor(format, FolianSection::Need{0}));
    EXPECT_EQ(section->GetState(), FolianSection::kFormatting);
    EXPECT_TRUE(layout->waitedFor.empty());
    EXPECT_EQ(whole.rfind(Current(), 0), 0u);
    layout->Release();
    MergeWorkerRun(whole);
}

// Closing the book while a worker fills a long section: the run ends at its next block instead
// of filling every page, keeps nothing, and the section's first pages stay as they were; queued
// again, the section is formatted whole.
TEST_F(SectionFirstPagesTest, StoppedWorkerEndsEarlyAndKeepsNothing) {
    MakeQueued(MakePageFormat(PageFormatKind::OneColumn));
    const std::string whole = WholeRun();
    EXPECT_TRUE(section->FormatFor(format, FolianSection::Need{0}));
    const std::string first = Current();
    std::atomic<bool> stop{false};
    layout->HoldNext();
    worker = std::thread([this, &stop] {
        EXPECT_FALSE(layout->FormatSection(section->number, &stop));
    });
    layout->WaitUntilHeld();
    stop = true;
    layout->Release();
    worker.join();
    EXPECT_EQ(section->GetState(), FolianSection::kNeedsFormat);
    layout->AfterFormatSection(section->number);
    EXPECT_FALSE(section->IsFormattedWith(format));
    EXPECT_EQ(Current(), first) << "a stopped run must not replace the first pages";

    std::vector<int> list;
    (void)layout->SetFormatAndQueue(format, list);
    EXPECT_EQ(list, std::vector<int>{section->number});
    stop = false;
    EXPECT_TRUE(layout->FormatSection(section->number, &stop));
    layout->AfterFormatSection(section->number);
    EXPECT_TRUE(section->IsFormattedWith(format));
    EXPECT_EQ(Current(), whole);
}

// A worker left to run while the main thread fills the first pages, again and again: each
// fill reads the blocks the worker reads (ThreadSanitizer sees the two side by side), and
// whatever the order, the merged result is the whole run.
TEST_F(SectionFirstPagesTest, FirstPagesFilledBesideAFreeWorker) {
    MakeQueued(MakePageFormat(PageFormatKind::TwoColumns));
    const std::string whole = WholeRun();
    worker = std::thread([this] { EXPECT_TRUE(layout->FormatSection(section->number)); });
    for (int page = 0; page < 40 && !section->IsFormattedWith(format); page += 8) {
        (void)section->FormatFor(format, FolianSection::Need{page});
        if (!section->IsFormattedWith(format)) {
            EXPECT_EQ(whole.rfind(Current(), 0), 0u);
        }
    }
    MergeWorkerRun(whole);
}

// The layout's view of first pages: only they are ready to show, the section stays listed for
// its background run, and an edit of the section drops them.
TEST_F(SectionFirstPagesTest, LayoutShowsOnlyFilledPagesAndKeepsTheRunQueued) {
    MakeQueued(MakePageFormat(PageFormatKind::OneColumn));
    std::vector<int> list{section->number};
    EXPECT_TRUE(layout->FormatAround(FolianPosition{0, 0}, false, false));
    const int first = section->pageCount;
    EXPECT_TRUE(layout->IsPageFormatted(1));
    EXPECT_TRUE(layout->IsPageFormatted(first));
    EXPECT_FALSE(layout->IsPageFormatted(first + 1));
    EXPECT_FALSE(layout->UnqueueSectionOfPosition(FolianPosition{0, 0}, list));
    EXPECT_EQ(list, std::vector<int>{section->number});
    // Frames of the last of them: the pages grow to keep two more ready, the worker's run
    // stays queued.
    std::vector<BookFrame*> frames;
    layout->GetPageFrames(first, 0, frames);
    EXPECT_FALSE(frames.empty());
    EXPECT_GE(section->pageCount, first + 2);
    EXPECT_EQ(section->GetState(), FolianSection::kQueued);

    layout->ImageLoaded("no such image");  // not in the section: nothing changes
    EXPECT_TRUE(layout->IsPageFormatted(1));
    section->Invalidate();
    EXPECT_FALSE(layout->IsPageFormatted(1));
}

// The last of the first pages asked for again and again (End pressed while the background run
// is under way): they grow on the main thread to 32 pages and no further, each asked page
// shown; the rest comes with the run.
TEST_F(SectionFirstPagesTest, LastFirstPageAskedAgainGrowsThemToABound) {
    GeneratedBookShape shape;
    shape.chapters = 1;
    shape.sectionsPerChapter = 0;
    shape.flowsPerSection = 1000;
    shape.seed = 7;
    book = ReadBook(GeneratedBookSource(shape));
    ASSERT_NE(book, nullptr);
    MakeQueued(MakePageFormat(PageFormatKind::ThreeColumnsSmall));
    const std::string whole = WholeRun();
    FixedAdvanceLayout plain;
    FolianPageLayout filler(&plain, format);
    filler.FillPages(section->blocks, section->heading);
    ASSERT_GT(filler.PageCount(), 64);
    for (int i = 0; i < 8; ++i) {
        const int last = std::max(section->pageCount - 1, 0);
        (void)section->FormatFor(format, FolianSection::Need{last});
        EXPECT_TRUE(section->HasPage(format, last));
    }
    EXPECT_EQ(section->GetState(), FolianSection::kQueued);
    EXPECT_EQ(section->pageCount, 32);
    EXPECT_EQ(whole.rfind(Current(), 0), 0u);
    // A page beyond them is still laid out when asked for.
    EXPECT_TRUE(section->FormatFor(format, FolianSection::Need{40}));
    EXPECT_TRUE(section->HasPage(format, 40));
    EXPECT_EQ(whole.rfind(Current(), 0), 0u);
}

// A section shorter than the first pages asked for is formatted whole, as Format does.
TEST_F(SectionFirstPagesTest, ShortSectionIsFormattedWhole) {
    book = ReadBook("::book(#short) format=1\ntitle=\"Short\"\n\n::chapter(#a)\n::h1 One\n\n"
                    "A paragraph.\n\nAnother paragraph.\n");
    ASSERT_NE(book, nullptr);
    MakeQueued(MakePageFormat(PageFormatKind::OneColumn));
    EXPECT_TRUE(section->FormatFor(format, FolianSection::Need{0}));
    EXPECT_TRUE(section->IsFormattedWith(format));
    EXPECT_EQ(Current(), WholeRun());
    // The queued operation finds nothing to do.
    EXPECT_TRUE(layout->FormatSection(section->number));
    EXPECT_EQ(section->GetState(), FolianSection::kFormatted);
}

}  // namespace
