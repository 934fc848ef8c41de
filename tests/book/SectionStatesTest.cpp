// The formatting states of a book section, every transition as a row of one table: a section
// is driven to a state (a worker held at the barrier in BreakText for states 3 and 4), one
// event arrives, and the state after it and after the worker ended are checked, with whether
// the pages were replaced. Then the interleavings that matter beyond the table: edits, note
// texts and deletions while a worker formats, results dropped or kept, zero formats, and edits
// refused off the main thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "HeldLayout.h"
#include "PageTestUtil.h"
#include "book/FlowPara.h"
#include "book/FolianSection.h"
#include "foundation/MainQueue.h"
#include "support/GeneratedBook.h"
#include "support/StdText.h"

namespace {

// Three sections; the first holds an image and a note-bearing paragraph.
const char* const kBook =
    "::book(#states) format=1\ntitle=\"States\"\n\n"
    "::chapter(#a)\n::h1 One\n\n"
    "Stones work best when they stand apart just enough to help each other.\n\n"
    "::img url=\"x.jpg\" ca=\"A picture\"\n\n"
    "::p style=bullet\n\xE2\x80\xA2\tA bullet that takes a hanging indent.\n\n"
    "::h2 Two\n\nThe second section has one paragraph.\n\n"
    "::h2 Three\n\nThe third section has one paragraph too.\n";

enum class Start { k0, k1, k2, k3, k4, k5 };
enum class Event {
    kNone,
    kRequestOther,
    kRequestSame,
    kInvalidate,
    kQueue,
    kFinish,        // the held worker is let go
    kSecondWorker,  // another FormatSection of the same number
    kMerge,
    kFormat,
};

class SectionStatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureDiagramEnvironment();
        Build(kBook);
        ASSERT_EQ(layout->GetSections().size(), 3u);
        format = MakePageFormat(PageFormatKind::OneColumn);
        other = MakePageFormat(PageFormatKind::TwoColumns);
    }
    // The layout of the book text (the worker ended first); section its first section.
    void Build(const std::string& text) {
        Join();
        layout.reset();
        book = ReadBook(text);
        ASSERT_NE(book, nullptr);
        layout = std::make_unique<HeldLayout>();
        layout->BuildFromBook(book.get(), false, false, false, English());
        section = layout->GetSections()[0].get();
    }
    void TearDown() override { Finish(); }

    static LanguageSet English() {
        LanguageSet english;
        english.Add(kLanguageEnglish);
        return english;
    }
    // The first plain paragraph of the first section.
    BookBlock* FirstParagraph() const {
        for (BookBlock* block : section->blocks) {
            const FlowPara* para = block->GetFlowPara();
            if (para && para->level == 0 && para->style != FlowPara::kStyleBullet) return block;
        }
        return nullptr;
    }

    // Sets the format and queues every section in state 1.
    void Queue() {
        std::vector<int> list;
        (void)layout->SetFormatAndQueue(format, list);
    }
    // A worker formats the section; held at the barrier until released when hold.
    void StartWorker(bool hold) {
        if (hold) layout->HoldNext();
        worker = std::thread([this] { EXPECT_TRUE(layout->FormatSection(section->number)); });
        if (hold) layout->WaitUntilHeld();
    }
    void Join() {
        if (worker.joinable()) worker.join();
    }
    void Finish() {
        if (layout) layout->Release();
        Join();
    }
    void Reach(Start start) {
        switch (start) {
            case Start::k0:
                layout->SetFormat(format);
                ASSERT_TRUE(section->Format(format));
                break;
            case Start::k1:
                layout->SetFormat(format);
                break;
            case Start::k2:
                Queue();
                break;
            case Start::k3:
                Queue();
                StartWorker(true);
                break;
            case Start::k4:
                Queue();
                StartWorker(true);
                section->Invalidate();
                break;
            case Start::k5:
                Queue();
                StartWorker(false);
                Join();
                break;
        }
    }
    // Whether the event replaced the pages (Format, Merge), else false.
    bool Apply(Event event) {
        switch (event) {
            case Event::kNone:
                return false;
            case Event::kRequestOther:
                section->RequestFormat(other);
                return false;
            case Event::kRequestSame:
                section->RequestFormat(format);
                return false;
            case Event::kInvalidate:
                layout->ImageLoaded("x.jpg");
                return false;
            case Event::kQueue:
                Queue();
                return false;
            case Event::kFinish:
                Finish();
                return false;
            case Event::kSecondWorker: {
                bool filled = true;
                std::thread second([&] { filled = layout->FormatSection(section->number); });
                second.join();
                EXPECT_TRUE(filled);  // the number exists, whatever the state
                return false;
            }
            case Event::kMerge: {
                const int before = layout->layoutChanges;
                layout->AfterFormatSection(section->number);
                return layout->layoutChanges > before;
            }
            case Event::kFormat:
                return section->Format(format);
        }
        return false;
    }

    std::unique_ptr<HeldLayout> layout;
    std::unique_ptr<FlowBook> book;
    FolianSection* section = nullptr;
    FolianFormat format, other;
    std::thread worker;
};

TEST_F(SectionStatesTest, TransitionTable) {
    struct Row {
        const char* name;
        Start start;
        Event event;
        int after;     // state right after the event (a held worker still waits)
        int settled;   // once the worker ended
        bool replaced; // the event replaced the pages
    };
    const Row rows[] = {
        {"made", Start::k1, Event::kNone, 1, 1, false},
        {"0 asked for another format", Start::k0, Event::kRequestOther, 1, 1, false},
        {"0 asked for its format", Start::k0, Event::kRequestSame, 0, 0, false},
        {"3 asked for another format", Start::k3, Event::kRequestOther, 4, 1, false},
        {"3 asked for its format", Start::k3, Event::kRequestSame, 3, 5, false},
        {"5 asked for another format", Start::k5, Event::kRequestOther, 1, 1, false},
        {"5 asked for its format", Start::k5, Event::kRequestSame, 5, 5, false},
        {"0 invalidated", Start::k0, Event::kInvalidate, 1, 1, false},
        {"1 invalidated", Start::k1, Event::kInvalidate, 1, 1, false},
        {"2 invalidated", Start::k2, Event::kInvalidate, 2, 2, false},
        {"3 invalidated", Start::k3, Event::kInvalidate, 4, 1, false},
        {"4 invalidated", Start::k4, Event::kInvalidate, 4, 1, false},
        {"5 invalidated", Start::k5, Event::kInvalidate, 1, 1, false},
        {"1 queued", Start::k1, Event::kQueue, 2, 2, false},
        {"0 queued with its format", Start::k0, Event::kQueue, 0, 0, false},
        {"3 ends", Start::k3, Event::kFinish, 5, 5, false},
        {"4 ends", Start::k4, Event::kFinish, 1, 1, false},
        {"1 given to a worker", Start::k1, Event::kSecondWorker, 1, 1, false},
        {"0 given to a worker", Start::k0, Event::kSecondWorker, 0, 0, false},
        {"3 given to a second worker", Start::k3, Event::kSecondWorker, 3, 5, false},
        {"4 given to a second worker", Start::k4, Event::kSecondWorker, 4, 1, false},
        {"5 given to a worker", Start::k5, Event::kSecondWorker, 5, 5, false},
        {"5 merged", Start::k5, Event::kMerge, 0, 0, true},
        {"1 merged", Start::k1, Event::kMerge, 1, 1, false},
        {"3 merged", Start::k3, Event::kMerge, 3, 5, false},
        {"4 merged", Start::k4, Event::kMerge, 4, 1, false},
        {"0 merged", Start::k0, Event::kMerge, 0, 0, false},
        {"1 formatted", Start::k1, Event::kFormat, 0, 0, true},
        {"2 formatted", Start::k2, Event::kFormat, 0, 0, true},
        {"3 formatted: waits, takes the worker's pages", Start::k3, Event::kFormat, 0, 0, true},
        {"4 formatted: waits, fills anew", Start::k4, Event::kFormat, 0, 0, true},
        {"5 formatted: merges", Start::k5, Event::kFormat, 0, 0, true},
        {"0 formatted with its format", Start::k0, Event::kFormat, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        Reach(row.start);
        const bool replaced = Apply(row.event);
        EXPECT_EQ(section->GetState(), row.after);
        EXPECT_EQ(replaced, row.replaced);
        Finish();
        EXPECT_EQ(section->GetState(), row.settled);
        if (row.settled == FolianSection::kFormatted) {
            EXPECT_GE(section->pageCount, 1);
            EXPECT_EQ(section->pages.size(), static_cast<size_t>(section->pageCount));
        }
        // Whatever happened, the section can still be formatted and merged to the end.
        if (row.settled == FolianSection::kWorkerDone) {
            layout->AfterFormatSection(section->number);
            EXPECT_EQ(section->GetState(), 0);
        }
        const FolianFormat current = layout->GetFormat();
        EXPECT_TRUE(layout->FormatAround(FolianPosition{0, 0}, false, false) ||
                    section->IsFormattedWith(current));
        EXPECT_TRUE(section->IsFormattedWith(current));
    }
}

// The main thread waits only where it must: formats and edits of a running section, never
// requests or invalidations.
TEST_F(SectionStatesTest, MainThreadWaitsOnlyToChangeWhatTheWorkerReads) {
    Reach(Start::k3);
    section->RequestFormat(other);
    layout->ImageLoaded("x.jpg");
    EXPECT_TRUE(layout->waitedFor.empty());
    EXPECT_TRUE(section->Format(format));
    EXPECT_EQ(layout->waitedFor, std::vector<int>{section->number});
}

TEST_F(SectionStatesTest, InvalidatedWorkerKeepsTheCurrentPages) {
    Reach(Start::k0);
    const int pages = section->pageCount;
    section->RequestFormat(other);
    layout->SetFormat(other);
    Queue();  // format = the one column again: asked anew, queued
    EXPECT_EQ(section->GetState(), 2);
    StartWorker(true);
    layout->ImageLoaded("x.jpg");
    Finish();
    EXPECT_EQ(section->GetState(), 1);
    EXPECT_EQ(section->pageCount, pages);
    layout->AfterFormatSection(section->number);  // nothing to merge
    EXPECT_EQ(section->GetState(), 1);
    EXPECT_EQ(section->pageCount, pages);
}

TEST_F(SectionStatesTest, MergeAfterAFormatChangeDoesNothingAndFormatFormatsAnew) {
    Reach(Start::k5);
    section->RequestFormat(other);  // 5 -> 1: the result is for the old format
    layout->AfterFormatSection(section->number);
    EXPECT_EQ(section->GetState(), 1);
    EXPECT_EQ(section->pageCount, 0);
    EXPECT_TRUE(section->Format(other));
    EXPECT_TRUE(section->IsFormattedWith(other));
}

// A synchronous format with another format than the worker's result fills anew: the pages are
// for the format asked, never the worker's.
TEST_F(SectionStatesTest, FormatWithAnotherFormatThanTheWorkersResult) {
    Reach(Start::k5);
    EXPECT_TRUE(section->Format(other));
    EXPECT_TRUE(section->IsFormattedWith(other));
    EXPECT_TRUE(section->pendingPages.empty());
    FixedAdvanceLayout plain;
    FolianPageLayout filler(&plain, other);
    filler.FillPages(section->blocks, section->heading);
    EXPECT_EQ(section->pageCount, filler.PageCount());
}

// Edits of a section while a worker formats it: each stops the worker's run at its next block
// and waits for it (its result is dropped, and a long section's whole run is not waited for),
// then changes the blocks; formatting again gives what a fresh layout of the edited book gives.
TEST_F(SectionStatesTest, EditsWhileAWorkerFormats) {
    enum class Edit { kInsertNote, kEditNote, kDeleteNote, kDeleteParagraph };
    const Edit edits[] = {Edit::kInsertNote, Edit::kEditNote, Edit::kDeleteNote,
                          Edit::kDeleteParagraph};
    for (Edit edit : edits) {
        SCOPED_TRACE(static_cast<int>(edit));
        SetUp();
        // The note on the first paragraph exists already for the edits that change it.
        ASSERT_NE(FirstParagraph(), nullptr);
        Flow* anchor = FirstParagraph()->flow;
        auto* note = new FlowPara();
        note->SetNote(true);
        note->SetText("A note of the reader.");
        if (edit != Edit::kInsertNote) {
            anchor->AddChild(note);
            layout->InsertNoteBlocks(note);
        }
        Reach(Start::k3);
        const int waitsBefore = static_cast<int>(layout->waitedFor.size());
        switch (edit) {
            case Edit::kInsertNote:
                anchor->AddChild(note);
                layout->InsertNoteBlocks(note);
                break;
            case Edit::kEditNote:
                layout->EditNoteText(note, "The reader changed the note to a longer text.");
                break;
            case Edit::kDeleteNote:
                for (const auto& block : layout->GetBlocks()) {
                    if (block->flow != note) continue;
                    layout->DeleteBlock(block.get());
                    break;
                }
                anchor->DeleteChild(note);
                break;
            case Edit::kDeleteParagraph: {
                BookBlock* victim = FirstParagraph();
                layout->DeleteBlock(victim);
                EXPECT_FALSE(section->HoldsBlock(victim));
                // The flow stays in the book: a fresh layout would show it; compare blocks only.
                break;
            }
        }
        EXPECT_EQ(static_cast<int>(layout->waitedFor.size()), waitsBefore + 1);
        Join();
        EXPECT_EQ(section->GetState(), 1);  // the worker's result was dropped
        layout->AfterFormatSection(section->number);
        EXPECT_EQ(section->GetState(), 1);
        layout->FormatAll();
        if (edit == Edit::kDeleteParagraph) continue;
        HeldLayout fresh;
        fresh.SetFormat(format);
        fresh.BuildFromBook(book.get(), false, false, false, English());
        fresh.FormatAll();
        EXPECT_EQ(DumpLayoutPages(*layout), DumpLayoutPages(fresh));
    }
}

// A note added to a long section a worker lays out stops the worker's run within the blocks it
// measures ahead of the one it places: the main thread does not wait for the whole section.
TEST_F(SectionStatesTest, EditStopsALongSectionsRun) {
    std::string text = "::book(#long) format=1\ntitle=\"Long\"\n\n::chapter(#a)\n::h1 One\n\n";
    constexpr int kParagraphs = 200;
    for (int i = 0; i < kParagraphs; ++i) text += "Paragraph " + std::to_string(i) + ".\n\n";
    Build(text);
    ASSERT_GT(section->blocks.size(), size_t{kParagraphs});
    BookBlock* first = FirstParagraph();
    ASSERT_NE(first, nullptr);
    Queue();
    StartWorker(true);
    auto* note = new FlowPara();
    note->SetNote(true);
    note->SetText("A note of the reader.");
    first->flow->AddChild(note);
    layout->InsertNoteBlocks(note);  // lets the worker go once it waits for it
    Join();
    EXPECT_LT(layout->workerBreaks, 10);
    EXPECT_EQ(section->GetState(), 1);
    layout->FormatAll();
    EXPECT_TRUE(section->IsFormattedWith(format));
}

// An edit of a queued section takes it back to 1: the operation made for it then does nothing
// (the list it would walk changed), and the next queueing lists it again.
TEST_F(SectionStatesTest, EditOfAQueuedSection) {
    Reach(Start::k2);
    layout->DeleteBlock(section->blocks.back());
    EXPECT_EQ(section->GetState(), 1);
    StartWorker(false);
    Join();
    EXPECT_TRUE(section->pendingPages.empty());
    EXPECT_EQ(section->GetState(), 1);
    std::vector<int> list;
    EXPECT_TRUE(layout->SetFormatAndQueue(format, list));
    EXPECT_EQ(list, std::vector<int>{section->number});
}

// A format without area formats nothing: a queued section goes back to 1 and is listed again
// once a usable format comes.
TEST_F(SectionStatesTest, FormatWithoutArea) {
    FolianFormat zero = format;
    zero.width = 0;
    std::vector<int> list;
    EXPECT_TRUE(layout->SetFormatAndQueue(zero, list));
    EXPECT_EQ(list.size(), 3u);
    StartWorker(false);
    Join();
    EXPECT_TRUE(section->pendingPages.empty());
    EXPECT_EQ(section->GetState(), 1);
    EXPECT_FALSE(section->Format(zero));
    EXPECT_EQ(section->pageCount, 0);
    // The other two still wait for their operations, which will take the new format.
    EXPECT_TRUE(layout->SetFormatAndQueue(format, list));
    EXPECT_EQ(list, std::vector<int>{section->number});
    for (const auto& s : layout->GetSections()) {
        EXPECT_TRUE(layout->FormatSection(s->number));
        layout->AfterFormatSection(s->number);
        EXPECT_TRUE(s->IsFormattedWith(format));
    }
}

// Edits from another thread are refused with an assertion message; the layout is unchanged.
// An image reported from another thread invalidates on the main thread.
TEST_F(SectionStatesTest, OtherThreads) {
    Reach(Start::k0);
    const size_t blocks = layout->GetBlocks().size();
    BookBlock* victim = section->blocks.back();
    std::thread other([&] {
        layout->DeleteBlock(victim);
        layout->ImageLoaded("x.jpg");
    });
    other.join();
    EXPECT_EQ(layout->GetBlocks().size(), blocks);
    EXPECT_TRUE(section->HoldsBlock(victim));
    EXPECT_EQ(section->GetState(), 0);  // the image waits for the main thread
    MainQueue::Drain();
    EXPECT_EQ(section->GetState(), 1);
}

// A post from another thread that arrives after the layout is gone changes nothing.
TEST(SectionStatesPostTest, ImageAfterTheLayoutIsGone) {
    EnsureDiagramEnvironment();
    MainQueue::Drain();
    auto layout = std::make_unique<HeldLayout>();
    std::thread other([&] { layout->ImageLoaded("x.jpg"); });  // posted: not the main thread
    other.join();
    EXPECT_EQ(MainQueue::Pending(), 1u);  // the image waits for the main thread
    layout.reset();
    // The post runs once and finds the layout gone (the sanitizer stops the test if it is
    // touched); it posts nothing further.
    EXPECT_EQ(MainQueue::Drain(), 1);
    EXPECT_EQ(MainQueue::Pending(), 0u);
}

}  // namespace
