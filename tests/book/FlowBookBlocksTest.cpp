// The blocks of many chapters made on several threads are those made on one, in book order:
// chapters that need nothing else (plain paragraphs, game data, diagrams) are made apart, the
// others (a link, inline elements, messages that add an error paragraph, an image) in book order
// afterwards, each in its place.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "book/Paragraph.h"
#include "support/ScratchFolder.h"
#include "support/ShortLanguages.h"

namespace {

// Chapters of a game each, every sixth alone, the others with one flow that must be made in
// book order.
std::string Source(int chapters) {
    std::ostringstream out;
    out << "::book(#many) format=1\ntitle=\"Many\"\n\n";
    for (int c = 0; c < chapters; ++c) {
        out << "::chapter(#c" << c << ")\n::h1 Game " << c << "\n\n"
            << "Plain text of game " << c << " with **bold** words.\n\n"
            << "::go(#g" << c << ") sz=9 ab=C3D4 aw=E5\n\n::dia(#d" << c << ") at=0\n\n";
        switch (c % 6) {
            case 1: out << "::p href=c0\n\nBack to the first game.\n\n"; break;
            case 2: out << "::p See <a href=\"c3\">three</a> and <dia mv=C3></dia>.\n\n"; break;
            case 3: out << "::p style=\"\"\n\nAfter an empty paragraph.\n\n"; break;
            case 4: out << "::img url=\"pic.jpg\" ca=\"Picture " << c << "\"\n\n"; break;
            case 5: out << "::p Bad <dia width=xx></dia> diagram.\n\n"; break;
            default: break;
        }
    }
    return out.str();
}

// A line per block: its kind, the pre-order number of its flow in the book, its flags, and for
// a text block its display text and number of runs.
std::string DumpBlocks(const FlowBook& book, const BookBlockList& blocks) {
    std::map<const Flow*, int> order;
    int n = 0;
    const auto walk = [&](const auto& self, const Flow* flow) -> void {
        order[flow] = n++;
        for (ListOf<Flow>::Iterator it(flow->Children()); it; ++it) self(self, *it);
    };
    walk(walk, &book);
    std::ostringstream out;
    for (const auto& block : blocks) {
        const auto at = order.find(block->flow);
        out << typeid(*block).name() << " flow " << (at != order.end() ? at->second : -1)
            << " align " << block->align << " breaks " << block->pageBreak << block->columnBreak
            << " counted " << block->counted;
        if (const auto* text = dynamic_cast<const BookBlockText*>(block.get())) {
            out << " join " << text->joinPrevious << " hint " << text->hint;
        }
        if (const Paragraph* paragraph = block->GetParagraph()) {
            out << " \"" << paragraph->Text().Text() << "\" runs " << paragraph->RunList().Size();
        }
        out << "\n";
    }
    return out.str();
}

TEST(FlowBookBlocksTest, ManyChaptersOnSeveralThreadsAsOnOne) {
    EnsureDiagramEnvironment();
    // Enough chapters for four threads; a count that leaves a short last piece.
    const std::string source = Source(4 * 128 + 37);
    const struct {
        bool expandInline, showErrors, showComments;
    } cases[] = {{true, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        const std::string label = std::string("inline ") + (c.expandInline ? "on" : "off");
        BookPtr one = ReadBook(source), several = ReadBook(source);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(several, nullptr);
        BookBlockList byOne, bySeveral;
        one->MakeChapterBlocks(one->Chapters(), byOne, c.expandInline, c.showErrors,
                               c.showComments, English(), 1);
        several->MakeChapterBlocks(several->Chapters(), bySeveral, c.expandInline, c.showErrors,
                                   c.showComments, English(), 4);
        const std::string expected = DumpBlocks(*one, byOne);
        EXPECT_EQ(DumpBlocks(*several, bySeveral), expected) << label;
        // The trees the same too: the error paragraphs added while the blocks were made.
        EXPECT_EQ(Outline(*several), Outline(*one)) << label;
        if (c.showErrors) {
            EXPECT_NE(expected.find("empty"), std::string::npos) << "no error paragraph shown";
        }
        EXPECT_NE(expected.find("Back to the first game."), std::string::npos) << label;
    }
}

// A note merged while the later chapters' blocks are made on the book's thread (a notes book
// pasted, or merged from the settings) waits for that thread, which reads the chapters' lists
// the notes go into; the blocks made ahead are still taken. Copying the notes (Copy All Notes)
// does not wait: the later chapters' notes are those the thread copied when it started, which
// nothing changes until it ends; it waited for the whole thread, seconds in a large collection,
// and the clipboard was set that much later. Races show under ThreadSanitizer.
TEST(FlowBookBlocksTest, NotesMergedWhileLaterChaptersAreMadeAhead) {
    EnsureDiagramEnvironment();
    const std::string source = Source(4 * 128 + 37);
    BookPtr book = ReadBook(source), annotated = ReadBook(source);
    ASSERT_NE(book, nullptr);
    ASSERT_NE(annotated, nullptr);
    // A note on the first flow of every seventh chapter, the later ones among them.
    int notes = 0;
    for (FlowChapter* chapter : annotated->Chapters()) {
        if (chapter->Children().IsEmpty() || notes++ % 7 != 0) continue;
        auto* note = new FlowPara();
        note->SetText(String8("A note."));
        note->element.id = ("n" + std::to_string(notes)).c_str();
        note->SetNote(true);
        chapter->Children().First()->AddChild(note);
    }
    std::unique_ptr<FlowBook> extracted(annotated->ExtractNotes());
    const int expected = (notes + 6) / 7;

    BookBlockList blocks;
    book->MakeBookBlock(blocks, English());
    ASSERT_TRUE(book->MakeLaterChapterBlocksAhead(false, false, false, English(), nullptr));
    EXPECT_EQ(book->MergeNotes(*extracted, nullptr), expected);
    // Merged again: nothing new, and nothing read meanwhile.
    EXPECT_EQ(book->MergeNotes(*extracted, nullptr), 0);
    ASSERT_TRUE(book->MakesBlocksAhead());
    book->MakeChapterBlocks(book->Chapters(), blocks, false, false, false, English());
    EXPECT_FALSE(book->MakesBlocksAhead());
    EXPECT_GT(blocks.size(), book->Chapters().size());
    std::unique_ptr<FlowBook> held(book->ExtractNotes());
    EXPECT_EQ(held->Children().Length(), expected);

    // The notes copied while the thread is held at its first chapter (as the window test holds
    // it): at once, the thread still running, in book order with a note added meanwhile to a
    // chapter before those it reads. Should the copy wait, the hold ends after a while.
    BookPtr shown = ReadBook(source);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->MergeNotes(*extracted, nullptr), expected);
    const std::vector<FlowChapter*> chapters = shown->Chapters();
    BookBlockList first;
    shown->MakeBookBlock(first, English());
    shown->MakeChapterBlocks({chapters[0], chapters[1], chapters[2]}, first, false, false, false,
                             English());
    ScratchFolder folder;
    const std::string hold = folder.Path("hold");
    ASSERT_TRUE(WriteWholeFile(hold, ""));
    setenv("FOLIANS_HOLD_CHAPTERS", hold.c_str(), 1);
    ASSERT_TRUE(shown->MakeLaterChapterBlocksAhead(false, false, false, English(), nullptr));
    unsetenv("FOLIANS_HOLD_CHAPTERS");
    std::mutex mutex;
    std::condition_variable copied;
    bool done = false;
    std::thread release([&] {
        std::unique_lock<std::mutex> lock(mutex);
        copied.wait_for(lock, std::chrono::seconds(20), [&] { return done; });
        std::remove(hold.c_str());
    });
    auto* added = new FlowPara();
    added->SetText(String8("Added while held."));
    added->element.id = "held";
    added->SetNote(true);
    chapters[1]->Children().First()->AddChild(added);
    std::unique_ptr<FlowBook> copy(shown->ExtractNotes());
    const bool stillMade = shown->ChaptersReadAhead();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    copied.notify_all();
    release.join();
    EXPECT_TRUE(stillMade) << "the copy waited for the thread";
    shown->MakeChapterBlocks(std::vector<FlowChapter*>(chapters.begin() + 3, chapters.end()), first,
                             false, false, false, English());
    std::unique_ptr<FlowBook> after(shown->ExtractNotes());
    EXPECT_EQ(copy->Children().Length(), expected + 1);
    String8 copyText, afterText;
    ASSERT_TRUE(WriteFlowToString(*copy, copyText) && WriteFlowToString(*after, afterText));
    EXPECT_EQ(std::string(copyText.Text()), std::string(afterText.Text()));
}

}  // namespace
