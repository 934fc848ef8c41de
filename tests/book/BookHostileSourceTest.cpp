// Book sources built to exhaust the reader: includes that multiply, very many chapters, book
// elements, attributes and diagrams naming each other, paragraphs too long to lay out, and
// files that are not UTF-8. Each is read to the end with a message naming what was refused,
// and what was read stays in the written book.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "FailingAllocations.h"
#include "GameTreeSamples.h"
#include "HeldLayout.h"
#include "book/BookBlock.h"
#include "book/FolianSection.h"
#include "book/GameBookMaker.h"
#include "book/FlowChapter.h"
#include "book/FlowGoData.h"
#include "book/FlowPara.h"
#include "foundation/InputLimits.h"
#include "support/PageSection.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"

namespace {

// A name of letters only for n (names with digits may be read as board points).
std::string Letters(int n) {
    std::string out;
    do {
        out += char('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return out;
}

// Paragraphs of the book's first chapter whose text is text.
int ParagraphsOf(const FlowBook& book, const std::string& text) {
    int count = 0;
    for (ListOf<Flow>::Iterator it(book.Chapters()[0]->Children()); it; ++it) {
        const auto* para = dynamic_cast<const FlowPara*>(*it);
        if (para != nullptr && Str(para->text) == text) ++count;
    }
    return count;
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(BookHostileSource, IncludesThatMultiplyStopAtTheTotal) {
    BookTreeEnv env;
    // Six files, each including the next 40 times: 40^5 leaf files, 40 paragraphs each.
    constexpr int kFiles = 6;
    for (int level = 0; level < kFiles; ++level) {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            text += level + 1 < kFiles ? "::include url=\"f" + std::to_string(level + 1) + ".txt\"\n\n"
                                       : "Leaf " + std::to_string(i) + ".\n\n";
        }
        env.Put("f" + std::to_string(level) + ".txt", text);
    }
    BookPtr book = ReadBook("::book(#b)\n\n::chapter(#c)\n\n::include url=\"f0.txt\"\n\nAfter.");
    ASSERT_NE(book, nullptr);
    const std::string messages = Messages(*book);
    EXPECT_TRUE(Has(messages, "includes of this book exceed the limit of " +
                                  std::to_string(inputlimits::kMaxRereadIncludeElements) +
                                  " elements read again, not read from here on: "))
        << messages.substr(0, 500);
    // What follows the include in the book's own text is read; written, the book is its own
    // text again, with the include line and nothing of what was included.
    const std::string written = WriteText(*book);
    EXPECT_TRUE(Has(written, "::include url=\"f0.txt\"\n\nAfter.")) << written;
    EXPECT_FALSE(Has(written, "Leaf")) << written.substr(0, 500);
}

TEST(BookHostileSource, IncludedBytesStopAtTheTotal) {
    BookTreeEnv env;
    const int64_t paragraph = int64_t{1} << 20;
    env.Put("big.txt", std::string(size_t(paragraph), 'w'));
    std::string source = "::book(#b)\n\n::chapter(#c)\n\n";
    const int64_t times = inputlimits::kMaxRereadIncludeBytes / paragraph + 2;
    for (int64_t i = 0; i < times; ++i) source += "::include url=\"big.txt\"\n\n";
    BookPtr book = ReadBook(source + "After.");
    ASSERT_NE(book, nullptr);
    const std::string messages = Messages(*book);
    EXPECT_TRUE(Has(messages, "includes of this book exceed the limit of " +
                                  std::to_string(inputlimits::kMaxRereadIncludeBytes) +
                                  " bytes read again"))
        << messages.substr(0, 500);
    // Every include line stays, and so does the text after them.
    const std::string written = WriteText(*book);
    EXPECT_EQ(CountOf(written, "::include url=\"big.txt\""), int(times));
    EXPECT_TRUE(Has(written, "After.")) << written.substr(0, 500);
}

// 100,000 includes of a file of 10 MiB of blank lines used to take hours: the blank lines
// counted toward no limit, and each include said it "could not open" a file it had read.
// Every byte of the book's files counts: an include that would pass the total is not read.
TEST(BookHostileSource, BytesThatMakeNoElementCountTowardTheTotal) {
    BookTreeEnv env;
    env.Put("pad.folian", "\n\n");
    ASSERT_EQ(truncate(env.Path("pad.folian").c_str(), inputlimits::kMaxFileBytes), 0);  // sparse
    std::string source = "::book(#b)\n\n::chapter(#c)\n\n";
    for (int i = 0; i < 100; ++i) source += "::include url=\"pad.folian\"\n\n";
    BookPtr book = ReadBook(source + "After.");
    ASSERT_NE(book, nullptr);
    const std::string messages = Messages(*book);
    // One message where the limit was met; the later includes are not read and not repeated.
    EXPECT_EQ(CountOf(messages, "includes of this book exceed the limit of " +
                                    std::to_string(inputlimits::kMaxFileBytes) +
                                    " bytes of the whole book, not read from here on: "),
              1)
        << messages.substr(0, 500);
    EXPECT_FALSE(Has(messages, "could not open")) << messages.substr(0, 500);
    EXPECT_TRUE(Has(WriteText(*book), "After."));
}

// One file under several hard-link names used to be read once per name, past every limit a
// file included again meets; and a file including itself by another name was no cycle.
TEST(BookHostileSource, AFileIsOneFileWhateverNameReachesIt) {
    BookTreeEnv env;
    std::string text;
    for (int i = 0; i <= inputlimits::kMaxRereadIncludeElements; ++i) text += "P.\n\n";
    env.Put("part.txt", text);
    std::string source = "::book(#b)\n\n::chapter(#c)\n\n";
    for (int i = 0; i < 4; ++i) {
        const std::string name = "name" + std::to_string(i) + ".txt";
        ASSERT_EQ(link(env.Path("part.txt").c_str(), env.Path(name).c_str()), 0);
        source += "::include url=\"" + name + "\"\n\n";
    }
    BookPtr book = ReadBook(source);
    ASSERT_NE(book, nullptr);
    EXPECT_LE(ParagraphsOf(*book, "P."), 2 * (inputlimits::kMaxRereadIncludeElements + 1));
    EXPECT_TRUE(Has(Messages(*book), std::to_string(inputlimits::kMaxRereadIncludeElements) +
                                         " elements read again"))
        << Messages(*book).substr(0, 500);

    env.Put("self.txt", "Self.\n\n::include url=\"other.txt\"\n\n");
    ASSERT_EQ(link(env.Path("self.txt").c_str(), env.Path("other.txt").c_str()), 0);
    book = ReadBook("::book(#b)\n\n::include url=\"self.txt\"");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Messages(*book), "include file already being read: " + env.Path("self.txt") +
                                   " > " + env.Path("other.txt") + "\n");
}

// A 240 MB book of one-letter paragraphs used to end in std::bad_alloc at 5.7 GB. The
// elements of one book are bounded, its includes' with its own; the rest is not read, with
// a message naming the line. (The limit is lowered here to keep the books small.)
TEST(BookHostileSource, TheElementsOfABookStopAtTheirLimit) {
    struct LowerLimit {
        LowerLimit() : before(SetMaxBookElements(1000)) {}
        ~LowerLimit() { (void)SetMaxBookElements(before); }
        int before;
    } lower;
    BookTreeEnv env;
    std::string letters;
    for (int i = 0; i < 600; ++i) letters += "a\n\n";
    env.Put("more.txt", letters);
    struct Case {
        const char* name;
        std::string source;
        std::string message;
    } cases[] = {
        {"own text", "::book(#b)\n\n::chapter(#c)\n\n" + letters + letters,
         "the book has more elements than the limit of 1000, not read from line 2003"},
        {"through includes",
         "::book(#b)\n\n::chapter(#c)\n\n::include url=\"more.txt\"\n\n"
         "::include url=\"more.txt\"\n\nAfter.",
         "the book has more elements than the limit of 1000, not read from line 795: " +
             env.Path("more.txt")},
    };
    for (const Case& c : cases) {
        BookPtr book = ReadBook(c.source);
        ASSERT_NE(book, nullptr) << c.name;
        EXPECT_LT(ParagraphsOf(*book, "a"), 1000) << c.name;
        EXPECT_EQ(Messages(*book), c.message + "\n") << c.name;
        EXPECT_FALSE(Has(WriteText(*book), "After.")) << c.name;  // nothing after the limit
    }
}

// Regression: all includes together stopped at 50,000 elements, so a large book split into
// files lost its later chapters. Only what is read again counts.
TEST(BookHostileSource, ABookSplitIntoManyIncludesReadsWhole) {
    BookTreeEnv env;
    // 40 files of a chapter and 4,999 paragraphs (200,000 elements), each ending with the same
    // short legend, read again 39 times.
    constexpr int kFiles = 40;
    constexpr int kParagraphs = 4999;
    env.Put("legend.txt", "Legend one.\n\nLegend two.\n\n");
    std::string source = "::book(#b)\n\n::chapter(#intro)\n\nIntro.\n\n";
    for (int f = 0; f < kFiles; ++f) {
        std::string text = "::chapter(#c" + std::to_string(f) + ")\n\n";
        for (int i = 0; i < kParagraphs; ++i) text += "Part " + std::to_string(i) + ".\n\n";
        env.Put("part" + std::to_string(f) + ".txt", text + "::include url=\"legend.txt\"\n\n");
        source += "::include url=\"part" + std::to_string(f) + ".txt\"\n\n";
    }
    BookPtr book = ReadBook(source + "The end.");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Messages(*book), "");
    const std::vector<FlowChapter*> chapters = book->Chapters();
    ASSERT_EQ(chapters.size(), size_t(kFiles + 1));
    for (int f = 1; f <= kFiles; ++f) {
        int paragraphs = 0;
        std::string last;
        for (ListOf<Flow>::Iterator it(chapters[size_t(f)]->Children()); it; ++it) {
            if (auto* para = dynamic_cast<FlowPara*>(*it)) {
                ++paragraphs;
                last = Str(para->text);
            }
        }
        const bool lastChapter = f == kFiles;
        EXPECT_EQ(paragraphs, kParagraphs + 2 + (lastChapter ? 1 : 0)) << "chapter " << f;
        EXPECT_EQ(last, lastChapter ? "The end." : "Legend two.") << "chapter " << f;
    }
    // Written, the book is its own text: the include lines, nothing included.
    const std::string written = WriteText(*book);
    EXPECT_EQ(CountOf(written, "::include url="), kFiles);
    EXPECT_FALSE(Has(written, "Part ") || Has(written, "Legend")) << written.substr(0, 500);
}

TEST(BookHostileSource, ManyDistinctNamesAreCheckedOnceEach) {
    // 100,000 chapters with distinct ids, the last repeating the first: one message.
    std::string chapters = "::book(#b)\n\n";
    for (int i = 0; i < 100000; ++i) chapters += "::chapter(#c" + std::to_string(i) + ")\n\nx\n\n";
    chapters += "::chapter(#c0)\n\ny";
    BookPtr book = ReadBook(chapters);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->Chapters().size(), 100001u);
    EXPECT_EQ(Messages(*book), "chapter ID needs to be unique: c0\n");

    // 100,000 book elements: a message each (each names its own line), the first book kept.
    std::string books = "::book(#b) title=T\n\n";
    for (int i = 0; i < 100000; ++i) books += "::book(#x)\n\n";
    book = ReadBook(books);
    ASSERT_NE(book, nullptr);
    const std::string messages = Messages(*book);
    EXPECT_EQ(CountOf(messages, "second book element ignored"), 100000);
    EXPECT_TRUE(Has(messages, "only attributes the first lacks taken: line 200001\n"));
    EXPECT_EQ(Str(book->element.id), "b");

    // 100,000 unknown attributes on one element, one of them twice: each named once, the
    // repeat reported, and all of them written back.
    std::string attributes = "::book(#b)\n\n::chapter(#c)";
    for (int i = 0; i < 100000; ++i) attributes += " xq" + Letters(i) + "=1";
    attributes += " xq" + Letters(7) + "=2\n\nText.";
    book = ReadBook(attributes);
    ASSERT_NE(book, nullptr);
    const std::string unknown = Messages(*book);
    EXPECT_EQ(CountOf(unknown, "unknown attribute type: xq"), 100000);
    EXPECT_EQ(CountOf(unknown, "repeated attribute: "), 1);
    EXPECT_TRUE(Has(unknown, "repeated attribute: xq" + Letters(7) + "=2\n"))
        << unknown.substr(unknown.size() - 200);
    const std::string written = WriteText(*book);
    EXPECT_TRUE(Has(written, " xq" + Letters(99999) + "=1") && Has(written, " xq" + Letters(7) + "=2"))
        << written.substr(0, 200);

    // The same on the book element itself (each attribute counted the list before it: 16 s on
    // the command line): each named once, all of them written back.
    std::string bookAttributes = "::book(#b)";
    for (int i = 0; i < 100000; ++i) bookAttributes += " xq" + Letters(i) + "=1";
    book = ReadBook(bookAttributes + "\n\n::chapter(#c)\n\nText.");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(CountOf(Messages(*book), "unknown attribute type: xq"), 100000);
    EXPECT_EQ(Str(book->element.id), "b");
    const std::string bookWritten = WriteText(*book);
    EXPECT_TRUE(Has(bookWritten, "::book(#b) xqa=1") &&
                Has(bookWritten, " xq" + Letters(99999) + "=1"))
        << bookWritten.substr(0, 200);
}

TEST(BookHostileSource, LongChainsOfBasesFindEachBase) {
    // 40,000 game data, each continuing the one before by its id.
    constexpr int kCount = 40000;
    std::string source = "::book(#b)\n\n::chapter(#c)\n\n::go(#g0) mv=D4\n\n";
    for (int i = 1; i < kCount; ++i) {
        source += "::go(#g" + std::to_string(i) + ") base=g" + std::to_string(i - 1) + "\n\n";
    }
    // The same ids again in a second chapter: there, a base names the chapter's own flow.
    source += "::chapter(#d)\n\n::go(#g0) mv=Q16\n\n::go(#g1) base=g0\n\n";
    BookPtr book = ReadBook(source);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Messages(*book), "");
    std::vector<FlowChapter*> chapters = book->Chapters();
    ASSERT_EQ(chapters.size(), 2u);
    auto* last = dynamic_cast<FlowGoData*>(book->FindFlowInChapter(chapters[0], String8("g39999")));
    ASSERT_NE(last, nullptr);
    ASSERT_NE(last->base, nullptr);
    EXPECT_EQ(Str(last->base->element.id), "g39998");
    auto* second = dynamic_cast<FlowGoData*>(book->FindFlowInChapter(chapters[1], String8("g1")));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->base, nullptr);
    EXPECT_EQ(second->base->GetChapter(), chapters[1]);
    EXPECT_EQ(book->FindFlowInChapter(chapters[1], String8("g2")), nullptr);
}

TEST(BookHostileSource, TextThatIsNotUtf8IsRepairedWithOneMessage) {
    BookTreeEnv env;
    env.Put("bad.folian", "::book(#b)\n\n::chapter(#\xFF)\n\nCaf\xE9 and \xC3.\n\nMore \xFE.");
    env.Put("inc.txt", "Included \x80.");
    BookPtr book = ReadBookFile(env.Path("bad.folian"));
    ASSERT_NE(book, nullptr);
    const std::string replacement = "\xEF\xBF\xBD";
    ASSERT_EQ(book->Chapters().size(), 1u);
    EXPECT_EQ(Str(book->Chapters()[0]->element.id), replacement);
    EXPECT_EQ(Messages(*book),
              "text that is not UTF-8 shown with U+FFFD for each bad byte, first at line 3: " +
                  env.Path("bad.folian") + "\n");
    const std::string written = WriteText(*book);
    EXPECT_TRUE(Has(written, "Caf" + replacement + " and " + replacement + "."));
    EXPECT_TRUE(Has(written, "More " + replacement + "."));

    // An include of such text says so with its own path; text read from memory says it too.
    book = ReadBook("::book(#b)\n\n::include url=\"inc.txt\"");
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(Has(Messages(*book), "first at line 1: " + env.Path("inc.txt"))) << Messages(*book);
    book = ReadBook("::book(#b)\n\n\xC0 x");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Messages(*book),
              "text that is not UTF-8 shown with U+FFFD for each bad byte, first at line 3\n");
}

}  // namespace

// --- Memory that runs out on the workers that make a book ---------------------------------------

namespace {

// How often the workers may allocate before every allocation of theirs fails: at once, while
// the first chapters are made, and further on.
constexpr int64_t kWorkerAllocations[] = {0, 30, 300, 3000, 30000};

// A book of many chapters, each with a heading, a paragraph, game data and a diagram.
std::string ChaptersForWorkers(int chapters) {
    std::string out = "::book(#workers) format=1\ntitle=\"Workers\"\n\n";
    for (int c = 0; c < chapters; ++c) {
        const std::string n = std::to_string(c);
        out += "::chapter(#c" + n + ")\n::h1 Game " + n + "\n\nPlain text of game " + n +
               " with **bold** words.\n\n::go(#g" + n + ") sz=9 ab=C3D4 aw=E5\n\n::dia(#d" + n +
               ") at=0\n\n";
    }
    return out;
}

// The element ids of the flows of blocks, in order, one a line.
std::string BlockFlows(const BookBlockList& blocks) {
    std::string out;
    for (const auto& block : blocks)
        out += (block->flow != nullptr ? Str(block->flow->element.id) : std::string("-")) + "\n";
    return out;
}

}  // namespace

// A collection made into a book on four threads used to end the program when memory ran out on
// one of them (std::bad_alloc left the worker's thread: terminate, status 134). It is thrown on
// the thread that reads the games, which says so; the games are left as they were, and the
// book made of them again is the same.
TEST(BookHostileSourceTest, MemoryRunsOutWhileChaptersOfGamesAreMade) {
    EnsureDiagramEnvironment();
    std::string sgf;
    for (int i = 0; i < 400; ++i) {
        sgf += "(;GM[1]FF[4]SZ[19]PB[Black " + std::to_string(i) + "]RE[B+R]C[Game " +
               std::to_string(i) + ".]" + SgfMoves(40 + i % 30, 7) + ")";
    }
    const auto games = ReadTrees(sgf);
    ASSERT_EQ(GameList(*games).Length(), 400);
    BookPtr reference(MakeFlowBookFromGames(GameList(*games), kLanguageEnglish, 4));
    String8 expected;
    ASSERT_TRUE(WriteFlowToString(*reference, expected));
    int failedCases = 0;
    for (const int64_t allowed : kWorkerAllocations) {
        SCOPED_TRACE("allocations allowed on the workers: " + std::to_string(allowed));
        bool threw = false;
        BookPtr made;
        {
            FailingAllocations failing(allowed);
            try {
                made.reset(MakeFlowBookFromGames(GameList(*games), kLanguageEnglish, 4));
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            if (FailingAllocations::Failed() == 0) EXPECT_FALSE(threw);
        }
        String8 text;
        if (!threw) {
            ASSERT_NE(made, nullptr);
            ASSERT_TRUE(WriteFlowToString(*made, text));
            EXPECT_EQ(Str(text), Str(expected)) << "a book made while no allocation failed";
        }
        BookPtr again(MakeFlowBookFromGames(GameList(*games), kLanguageEnglish, 4));
        ASSERT_TRUE(WriteFlowToString(*again, text));
        EXPECT_EQ(Str(text), Str(expected)) << "the games changed";
        failedCases += threw ? 1 : 0;
    }
    EXPECT_GT(failedCases, 0) << "no case ran the workers out of memory";
}

// The thread that makes a book's later chapters (and its helpers) used to end the program when
// memory ran out (the 150,000-game book). It ends, drops what it made and says so
// (BlocksAheadFailed); the notes of its chapters are all copied, whether it failed before or
// after copying them; the chapters are made anew when asked for, as the whole book makes them.
TEST(BookHostileSourceTest, MemoryRunsOutWhileLaterChaptersAreMadeAhead) {
    EnsureDiagramEnvironment();
    const std::string source = ChaptersForWorkers(3 * 128 + 11);
    // A note on the first flow of every ninth chapter, the last one's among them; how many.
    const auto addNotes = [](FlowBook& book) {
        int notes = 0;
        const std::vector<FlowChapter*> chapters = book.Chapters();
        for (size_t c = 0; c < chapters.size(); c += 9) {
            auto* note = new FlowPara();
            note->SetText(String8(("Note " + std::to_string(c)).c_str()));
            note->element.id = ("n" + std::to_string(c)).c_str();
            note->SetNote(true);
            chapters[c]->Children().First()->AddChild(note);
            ++notes;
        }
        return notes;
    };
    BookPtr reference = ReadBook(source);
    ASSERT_NE(reference, nullptr);
    (void)addNotes(*reference);
    BookBlockList expected;
    reference->MakeBookBlock(expected, English());
    reference->MakeChapterBlocks(reference->Chapters(), expected, false, false, false, English());
    int failedCases = 0;
    for (const int64_t allowed : kWorkerAllocations) {
        SCOPED_TRACE("allocations allowed on the workers: " + std::to_string(allowed));
        BookPtr book = ReadBook(source);
        ASSERT_NE(book, nullptr);
        const int notes = addNotes(*book);
        BookBlockList blocks;
        book->MakeBookBlock(blocks, English());
        std::atomic<bool> done{false};
        std::unique_ptr<FlowBook> copied;
        {
            FailingAllocations failing(allowed);
            ASSERT_TRUE(book->MakeLaterChapterBlocksAhead(false, false, false, English(),
                                                          [&done] { done = true; }));
            // Copied while the thread runs, or after it failed.
            copied.reset(book->ExtractNotes());
            book->WaitForBlocksAhead();
            if (FailingAllocations::Failed() == 0) EXPECT_FALSE(book->BlocksAheadFailed());
        }
        EXPECT_TRUE(done) << "the window is told the thread ended";
        EXPECT_FALSE(book->ChaptersReadAhead());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->Children().Length(), notes);
        failedCases += book->BlocksAheadFailed() ? 1 : 0;
        book->MakeChapterBlocks(book->Chapters(), blocks, false, false, false, English());
        EXPECT_FALSE(book->MakesBlocksAhead());
        EXPECT_EQ(BlockFlows(blocks), BlockFlows(expected));
    }
    EXPECT_GT(failedCases, 0) << "no case ran the thread out of memory";
}

// A section formatted on a worker that ran out of memory stayed "formatting" for good: the
// window's thread, which waits for a worker to change what it reads, waited forever. It is left
// needing formatting, with nothing pending, and is formatted when asked for.
TEST(BookHostileSourceTest, MemoryRunsOutWhileASectionIsFormattedOnAWorker) {
    EnsureDiagramEnvironment();
    BookPtr book = ReadBook(ChaptersForWorkers(3));
    ASSERT_NE(book, nullptr);
    HeldLayout layout;
    layout.BuildFromBook(book.get(), false, false, false, English());
    ASSERT_FALSE(layout.GetSections().empty());
    FolianSection* section = layout.GetSections()[0].get();
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    std::vector<int> queued;
    ASSERT_TRUE(layout.SetFormatAndQueue(format, queued));
    ASSERT_EQ(section->GetState(), 2);
    bool threw = false;
    {
        FailingAllocations failing(0);
        std::thread worker([&] {
            try {
                (void)layout.FormatSection(section->number);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
        });
        worker.join();
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(section->GetState(), 1) << "the section still waits for the worker";
    EXPECT_TRUE(section->pendingPages.empty());
    EXPECT_TRUE(section->Format(format));
    EXPECT_GT(section->pageCount, 0);
}
