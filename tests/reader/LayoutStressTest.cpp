// A generated book formatted in the background on every worker while the main thread, for
// 10,000 seeded random steps, changes the page format, adds, edits and deletes notes, reports
// images (some from another thread), jumps with FormatAround and merges; after every step the
// layout's page and block numbers are those a walk over the sections gives. Once everything is
// merged, the pages equal those of a fresh layout of the book as it then stands, formatted at
// once on the main thread; with each measurer. Built with ThreadSanitizer too
// (scripts/tsan.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>

#include "book/BookTreeTestUtil.h"
#include "book/DiagramTestUtil.h"
#include "book/PageTestUtil.h"
#include "book/FlowPara.h"
#include "book/FolianSection.h"
#include "reader/PangoTextLayout.h"
#include "support/BackgroundFormatter.h"
#include "support/FixedAdvanceLayout.h"
#include "support/GeneratedBook.h"
#include "support/ShortLanguages.h"

namespace {

std::vector<FolianFormat> Formats() {
    FolianFormat larger = MakePageFormat(PageFormatKind::OneColumn);
    larger.fontSize = 15;
    return {MakePageFormat(PageFormatKind::OneColumn), MakePageFormat(PageFormatKind::TwoColumns),
            MakePageFormat(PageFormatKind::ThreeColumnsSmall), larger};
}

const char* const kLayoutNoteTexts[] = {
    "Check this again.",
    "A longer note of the reader, written while the book was being laid out, that runs over "
    "more than one line in every format.",
    "Why not the other point?",
};

// The first page and first block number of every section, counted from the front as the page
// strip shows them, against the layout's own lookups; "" when they agree.
std::string NumbersDifferFromWalk(const FolianLayout& layout) {
    int64_t firstPage = 1;
    int firstBlock = 0;
    for (const auto& section : layout.GetSections()) {
        int found = -1;
        if (layout.SectionOfPage(static_cast<int>(firstPage), &found) != section.get() ||
            found != firstPage)
            return "page " + std::to_string(firstPage) + " found at " + std::to_string(found);
        const int counted = section->CountedBlocks();
        if (counted > 0) {
            found = -1;
            if (layout.SectionOfBlockNumber(firstBlock + counted - 1, &found) != section.get() ||
                found != firstBlock)
                return "block " + std::to_string(firstBlock) + " found at " + std::to_string(found);
        }
        firstPage += std::max(section->pageCount, 1);
        firstBlock += counted;
    }
    if (layout.NumberOfPages() != firstPage - 1)
        return "pages " + std::to_string(layout.NumberOfPages()) + " of " + std::to_string(firstPage - 1);
    if (layout.SectionOfPage(static_cast<int>(firstPage)) || layout.SectionOfBlockNumber(firstBlock))
        return "a section past the end";
    return "";
}

template <typename Layout>
void RunStress(uint32_t seed, int steps) {
    EnsureDiagramEnvironment();
    GeneratedBookShape shape;
    shape.chapters = 3;
    shape.sectionsPerChapter = 3;
    shape.flowsPerSection = 8;
    shape.seed = seed;
    const std::unique_ptr<FlowBook> book = ReadBook(GeneratedBookSource(shape));
    ASSERT_NE(book, nullptr);
    Layout layout;
    layout.BuildFromBook(book.get(), false, false, false, English());
    ASSERT_GE(layout.GetSections().size(), 10u);
    // Paragraphs a note may hang under, and the notes made.
    std::vector<Flow*> anchors;
    for (const auto& block : layout.GetBlocks()) {
        const FlowPara* para = block->GetFlowPara();
        if (para && para->level == 0 && dynamic_cast<BookBlockText*>(block.get()))
            anchors.push_back(block->flow);
    }
    ASSERT_FALSE(anchors.empty());
    std::vector<FlowPara*> notes;
    const std::vector<FolianFormat> formats = Formats();

    std::mt19937 random(seed);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    {
        BackgroundFormatter background(layout);
        background.SetFormat(formats[0]);
        int counted = 0;
        for (const auto& block : layout.GetBlocks()) counted += block->counted ? 1 : 0;
        for (int step = 0; step < steps; ++step) {
            const size_t kind = pick(100);
            if (kind < 2) {
                background.SetFormat(formats[pick(formats.size())]);
            } else if (kind < 10) {
                auto* note = new FlowPara();
                note->SetNote(true);
                note->SetText(kLayoutNoteTexts[pick(std::size(kLayoutNoteTexts))]);
                anchors[pick(anchors.size())]->AddChild(note);
                layout.InsertNoteBlocks(note);
                notes.push_back(note);
                ++counted;
            } else if (kind < 16 && !notes.empty()) {
                layout.EditNoteText(notes[pick(notes.size())],
                                    kLayoutNoteTexts[pick(std::size(kLayoutNoteTexts))]);
            } else if (kind < 20 && !notes.empty()) {
                const size_t i = pick(notes.size());
                FlowPara* note = notes[i];
                for (const auto& block : layout.GetBlocks()) {
                    if (block->flow != note) continue;
                    layout.DeleteBlock(block.get());
                    break;
                }
                note->parent->DeleteChild(note);
                notes.erase(notes.begin() + static_cast<long>(i));
                --counted;
            } else if (kind < 24) {
                const std::string name = "pic" + std::to_string(pick(5)) + ".jpg";
                if (pick(2)) {
                    std::thread loader([&] { layout.ImageLoaded(name.c_str()); });
                    loader.join();
                } else {
                    layout.ImageLoaded(name.c_str());
                }
            } else if (kind < 30) {
                const FolianPosition at{static_cast<int>(pick(static_cast<size_t>(counted) + 2)) - 1, 0};
                (void)layout.FormatAround(at, pick(2) == 1, pick(2) == 1);
            } else if (kind < 36) {
                std::vector<BookFrame*> frames;
                layout.GetPageFrames(1 + static_cast<int>(pick(static_cast<size_t>(layout.NumberOfPages()) + 1)),
                                     step, frames);
            } else {
                background.Merge();
            }
            ASSERT_EQ(NumbersDifferFromWalk(layout), "") << "seed " << seed << " step " << step;
        }
        ASSERT_TRUE(background.FinishAll());
        EXPECT_GT(background.Submitted(), 0);
    }
    Layout fresh;
    fresh.BuildFromBook(book.get(), false, false, false, English());
    std::vector<int> unused;
    (void)fresh.SetFormatAndQueue(layout.GetFormat(), unused);
    fresh.FormatAll();
    EXPECT_EQ(DumpLayoutPages(layout), DumpLayoutPages(fresh)) << "seed " << seed;
}

TEST(LayoutStressTest, FixedAdvance) { RunStress<FixedAdvanceLayout>(7, 10000); }

TEST(LayoutStressTest, Pango) {
    EnsureDiagramEnvironment();
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    RunStress<PangoTextLayout>(11, 10000);
}

}  // namespace
