// FlowBook: the book's blocks and writing books and flows as source text.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowComment.h"
#include "book/FlowDiagram.h"
#include "book/FlowGoData.h"
#include "book/FlowPara.h"
#include "foundation/FileStream.h"
#include "foundation/ThreadWork.h"

namespace {

// Chapters below which making their blocks on more threads does not pay, and the chapters a
// thread takes at a time (a game of a collection is a chapter of about eight blocks).
constexpr size_t kChaptersPerThread = 128;
constexpr size_t kChaptersPerPiece = 64;
// Paragraphs per thread below which preparing them on more threads does not pay.
constexpr size_t kParagraphsPerThread = 256;

// Appends the paragraphs of chapter whose runs making its blocks in languages builds: those of
// the chapter in the languages shown, and every one directly below a flow of the chapter.
void AppendChapterParagraphs(FlowChapter& chapter, LanguageSet languages,
                             std::vector<FlowPara*>& out) {
    for (ListOf<Flow>::Iterator it(chapter.Children()); it; ++it) {
        auto* para = dynamic_cast<FlowPara*>(*it);
        if (para != nullptr && para->GetLanguages().IntersectsOrNeutral(languages)) {
            out.push_back(para);
        }
        for (ListOf<Flow>::Iterator c((*it)->Children()); c; ++c) {
            if (auto* para = dynamic_cast<FlowPara*>(*c)) out.push_back(para);
        }
    }
}

// Builds the runs of paragraphs for languages on up to most threads ahead of making the blocks
// (FlowPara::PrepareRuns); nothing for too few paragraphs to pay.
void PrepareParagraphRuns(const std::vector<FlowPara*>& paragraphs, LanguageSet languages,
                          size_t most) {
    const size_t threads = std::min(most, paragraphs.size() / kParagraphsPerThread);
    if (threads < 2) return;  // built one by one as the blocks are made
    // Every thread takes the next paragraph not yet taken; each paragraph's runs are its own.
    std::atomic<size_t> next{0};
    RunOnThreads(threads, [&](size_t) {
        for (size_t i = next++; i < paragraphs.size(); i = next++) {
            (void)paragraphs[i]->PrepareRuns(languages);
        }
    });
}

// Whether making flow's blocks touches nothing but flow and the blocks: a paragraph whose runs
// are prepared (or never rebuilt), a diagram, game data or a comment, without messages (which
// would add an error paragraph to the tree).
bool MakesBlocksAlone(const Flow& flow, LanguageSet languages) {
    if (!flow.element.Errors().IsEmpty()) return false;
    if (const auto* para = dynamic_cast<const FlowPara*>(&flow)) {
        return !para->live || para->RunsPreparedFor(languages);
    }
    return dynamic_cast<const FlowDiagram*>(&flow) != nullptr ||
           dynamic_cast<const FlowGoData*>(&flow) != nullptr ||
           dynamic_cast<const FlowComment*>(&flow) != nullptr;
}

// Whether chapter's blocks can be made on any thread, apart from the book's order: making them
// reads nothing that making another chapter changes, and changes nothing outside the chapter.
bool ChapterMakesBlocksAlone(const FlowChapter& chapter, bool showErrors, LanguageSet languages) {
    if (showErrors && (chapter.firstChapter || !chapter.element.Errors().IsEmpty())) return false;
    for (ListOf<Flow>::Iterator it(chapter.Children()); it; ++it) {
        if (!MakesBlocksAlone(**it, languages)) return false;
        for (ListOf<Flow>::Iterator c((*it)->Children()); c; ++c) {
            if (!MakesBlocksAlone(**c, languages)) return false;
        }
    }
    return true;
}

}  // namespace

void FlowBook::MakeBlocks(BookBlockList& blocks, bool expandInline, bool showErrors,
                          bool showComments, LanguageSet languages) {
    blocks.clear();
    languages = LanguagesOfBlocks(languages);
    MakeBookBlock(blocks, languages);
    MakeChapterBlocks(Chapters(), blocks, expandInline, showErrors, showComments, languages);
}

void FlowBook::MakeBookBlock(BookBlockList& blocks, LanguageSet languages) {
    auto block = std::make_unique<BookBlock>(0);
    block->SetFlow(this);
    block->languages = languages;
    blocks.push_back(std::move(block));
}

LanguageSet FlowBook::ShownLanguages(LanguageSet requested) const {
    requested.Intersect(GetLanguages());
    if (requested.IsEmpty()) requested.Add(kLanguageEnglish);
    return requested;
}

LanguageSet FlowBook::LanguagesOfBlocks(LanguageSet languages) {
    if (languages.Contains(kLanguageNeutral)) languages.Add(kLanguageEnglish);
    return languages;
}

// Named, not anonymous: the book's blocks made ahead hold them.
namespace chapterblocks {

// The blocks of a piece of chapters made on one thread.
struct Piece {
    BookBlockList blocks;                  // the blocks of the chapters made on the thread
    std::vector<size_t> ends;              // per chapter of the piece: its blocks end here
    std::vector<FlowPara*> paragraphs;     // prepared; forgotten once all blocks are made
};

// What the threads made of many chapters: per piece of kChaptersPerPiece chapters, and per
// chapter whether its blocks are among them (1) or wait to be made in book order (0).
struct ChapterPieces {
    std::vector<Piece> pieces;
    std::vector<char> alone;
};

}  // namespace chapterblocks

namespace {

using chapterblocks::ChapterPieces;
using chapterblocks::Piece;

// The file whose presence holds the making of later chapters (FOLIANS_HOLD_CHAPTERS; empty when
// unset, as for every user): a script driving the window from outside acts while they are made
// whatever the machine's speed, then removes the file.
std::string ChapterHoldFile() {
    const char* path = std::getenv("FOLIANS_HOLD_CHAPTERS");
    return path != nullptr ? path : "";
}

// Waits while the hold file exists, until stop is set.
void WaitWhileHeld(const std::string& hold, const std::atomic<bool>& stop) {
    using namespace std::chrono_literals;
    while (!hold.empty() && !stop.load(std::memory_order_relaxed) &&
           access(hold.c_str(), F_OK) == 0) {
        std::this_thread::sleep_for(10ms);
    }
}

// The runs of the paragraphs and the blocks are most of the work, and each chapter's are its
// own: pieces of chapters are taken by every thread, which builds their paragraphs' runs and
// makes the blocks of each chapter that needs nothing else. The others (a paragraph whose runs
// read the book's reading state or look up ids, a flow with messages) are left for
// PutPiecesInOrder.
// stop (when given) set ends the work at the next chapter: what was made is then incomplete.
// Each chapter then waits while the hold file (when given) exists.
ChapterPieces MakePieces(const std::vector<FlowChapter*>& chapters, bool expandInline,
                         bool showErrors, bool showComments, LanguageSet languages,
                         size_t helpers, const std::atomic<bool>* stop = nullptr,
                         const std::string& hold = {}) {
    ChapterPieces made;
    const size_t count = (chapters.size() + kChaptersPerPiece - 1) / kChaptersPerPiece;
    made.pieces.resize(count);
    made.alone.assign(chapters.size(), 0);
    std::atomic<size_t> next{0};
    // Memory that runs out on any thread leaves no paragraph with runs prepared for blocks
    // that are not made.
    struct ForgetOnFailure {
        ChapterPieces& made;
        bool done = false;
        ~ForgetOnFailure() {
            if (done) return;
            for (const Piece& piece : made.pieces)
                for (FlowPara* para : piece.paragraphs) para->ForgetPreparedRuns();
        }
    } forget{made};
    RunOnThreads(helpers, [&](size_t) {
        for (size_t p = next++; p < count; p = next++) {
            Piece& piece = made.pieces[p];
            const size_t first = p * kChaptersPerPiece;
            const size_t end = std::min(chapters.size(), first + kChaptersPerPiece);
            for (size_t i = first; i < end; ++i) {
                if (stop != nullptr) {
                    WaitWhileHeld(hold, *stop);
                    if (stop->load(std::memory_order_relaxed)) return;
                }
                const size_t from = piece.paragraphs.size();
                AppendChapterParagraphs(*chapters[i], languages, piece.paragraphs);
                for (size_t k = from; k < piece.paragraphs.size(); ++k) {
                    (void)piece.paragraphs[k]->PrepareRuns(languages);
                }
                if (ChapterMakesBlocksAlone(*chapters[i], showErrors, languages)) {
                    made.alone[i] = 1;
                    chapters[i]->MakeBlocks(piece.blocks, expandInline, showErrors, showComments,
                                            languages);
                }
                piece.ends.push_back(piece.blocks.size());
            }
        }
    });
    forget.done = true;
    return made;
}

// Appends the blocks of chapters to blocks in book order: those the threads made, and those
// of the other chapters made here; blocks has room for room more.
void PutPiecesInOrder(const std::vector<FlowChapter*>& chapters, ChapterPieces& made,
                      BookBlockList& blocks, bool expandInline, bool showErrors,
                      bool showComments, LanguageSet languages, size_t room = 0) {
    size_t total = blocks.size() + room;
    for (const Piece& piece : made.pieces) total += piece.blocks.size();
    blocks.reserve(total);
    for (size_t p = 0; p < made.pieces.size(); ++p) {
        Piece& piece = made.pieces[p];
        size_t from = 0;
        for (size_t k = 0; k < piece.ends.size(); ++k) {
            const size_t i = p * kChaptersPerPiece + k;
            if (made.alone[i]) {
                for (; from < piece.ends[k]; ++from) blocks.push_back(std::move(piece.blocks[from]));
            } else {
                chapters[i]->MakeBlocks(blocks, expandInline, showErrors, showComments, languages);
            }
        }
        // Should one have been left out after all, its runs are built anew when next asked.
        for (FlowPara* para : piece.paragraphs) para->ForgetPreparedRuns();
        piece = Piece();
    }
}

}  // namespace

struct FlowBook::BlocksAhead {
    std::vector<FlowChapter*> chapters;  // those after the last chapter with blocks
    bool expandInline = false;
    bool showErrors = false;
    bool showComments = false;
    LanguageSet languages;
    size_t room = 0;                     // for the blocks put in front of ordered
    std::string hold;                    // ChapterHoldFile() when the thread started
    ChapterPieces made;                  // the thread's, until it ends
    std::atomic<bool> stop{false};       // set: the thread ends at its next chapter
    std::atomic<bool> ended{false};      // the thread has let go of the chapters
    // Memory ran out on the thread: what it made is dropped (set before ended, and before
    // notesCopied when that was not yet set: the chapters' notes are then read from them).
    std::atomic<bool> failed{false};
    // The copies of the chapters' notes, made by the thread before it reads anything else
    // (notesCopied set then, under notesMutex): they are the chapters' notes until it ends.
    std::vector<std::unique_ptr<Flow>> notes;
    bool notesCopied = false;
    std::mutex notesMutex;
    std::condition_variable notesDone;   // notified once notesCopied is set
    // When every chapter's blocks were made on the threads, the thread puts them in order here
    // too (made is then empty): taking them moves only the few blocks made before.
    BookBlockList ordered;
    std::thread thread;

    // A book going away does not wait for the rest of its chapters.
    ~BlocksAhead() { Stop(); }
    void Stop() {
        stop = true;
        if (thread.joinable()) thread.join();
    }
    // Forgets the runs the thread prepared: they are built anew when next asked.
    void ForgetPreparedRuns() {
        for (const Piece& piece : made.pieces) {
            for (FlowPara* para : piece.paragraphs) para->ForgetPreparedRuns();
        }
    }
};

bool FlowBook::MakeLaterChapterBlocksAhead(bool expandInline, bool showErrors, bool showComments,
                                           LanguageSet languages, std::function<void()> done,
                                           size_t room) {
    if (m_ahead != nullptr) return false;
    std::vector<FlowChapter*> chapters = Chapters();
    if (m_lastChapterWithBlocks != nullptr) {
        const auto last = std::find(chapters.begin(), chapters.end(), m_lastChapterWithBlocks);
        if (last == chapters.end()) return false;
        chapters.erase(chapters.begin(), last + 1);
    }
    // A few chapters are made at once sooner than a thread is started for them.
    if (chapters.size() < kChaptersPerThread) return false;
    auto ahead = std::make_shared<BlocksAhead>();
    ahead->chapters = std::move(chapters);
    ahead->expandInline = expandInline;
    ahead->showErrors = showErrors;
    ahead->showComments = showComments;
    ahead->languages = languages;
    ahead->room = room;
    ahead->hold = ChapterHoldFile();
    const size_t helpers = std::clamp<size_t>(ahead->chapters.size() / kChaptersPerThread, 1,
                                              ProcessorCount());
    ahead->thread = std::thread([work = ahead.get(), helpers, done = std::move(done)] {
        try {
            // The notes first, at the priority of the window's thread, which may wait for them
            // (ExtractNotes).
            {
                std::vector<std::unique_ptr<Flow>> notes;
                for (const FlowChapter* chapter : work->chapters) chapter->CopyNotes(notes);
                const std::lock_guard<std::mutex> lock(work->notesMutex);
                work->notes = std::move(notes);
                work->notesCopied = true;
            }
            work->notesDone.notify_all();
            // Made while the first pages are read: the window comes first, as with the
            // layout's workers. The helpers started here inherit the priority.
            YieldToForegroundThreads();
            work->made = MakePieces(work->chapters, work->expandInline, work->showErrors,
                                    work->showComments, work->languages, helpers, &work->stop,
                                    work->hold);
            const std::vector<char>& alone = work->made.alone;
            if (!work->stop &&
                std::all_of(alone.begin(), alone.end(), [](char a) { return a != 0; })) {
                PutPiecesInOrder(work->chapters, work->made, work->ordered, work->expandInline,
                                 work->showErrors, work->showComments, work->languages,
                                 work->room);
                work->made = ChapterPieces();
            }
        } catch (const std::bad_alloc&) {
            // Out of memory (here or on a helper): what was made goes, so the window has that
            // memory back, and the taker learns of it (BlocksAheadFailed). Notes not copied yet
            // are read from the chapters, which are free once the thread has ended.
            work->ForgetPreparedRuns();
            work->made = ChapterPieces();
            work->ordered = BookBlockList();
            {
                const std::lock_guard<std::mutex> lock(work->notesMutex);
                work->failed = true;
                work->notesCopied = true;
            }
            work->notesDone.notify_all();
        }
        work->ended = true;
        if (done && !work->stop) done();
    });
    m_ahead = std::move(ahead);
    return true;
}

void FlowBook::WaitForBlocksAhead() const {
    if (m_ahead != nullptr && m_ahead->thread.joinable()) m_ahead->thread.join();
}

bool FlowBook::ChaptersReadAhead() const {
    return m_ahead != nullptr && !m_ahead->ended;
}

bool FlowBook::BlocksAheadFailed() const {
    return m_ahead != nullptr && m_ahead->ended && m_ahead->failed;
}

const std::vector<std::unique_ptr<Flow>>* FlowBook::NotesOfChaptersAhead(
    const FlowChapter*& first) const {
    first = nullptr;
    if (!ChaptersReadAhead()) return nullptr;
    BlocksAhead& ahead = *m_ahead;
    std::unique_lock<std::mutex> lock(ahead.notesMutex);
    ahead.notesDone.wait(lock, [&ahead] { return ahead.notesCopied; });
    if (ahead.failed) {
        // No copy was made: the thread ends at once, and the chapters are read themselves.
        lock.unlock();
        WaitForBlocksAhead();
        return nullptr;
    }
    first = ahead.chapters.front();
    return &ahead.notes;
}

void FlowBook::StopBlocksAhead() {
    if (const std::shared_ptr<BlocksAhead> ahead = std::exchange(m_ahead, nullptr)) {
        ahead->Stop();
        ahead->ForgetPreparedRuns();
    }
}

void FlowBook::WhenChaptersFree(std::function<void()> work) {
    if (ChaptersReadAhead()) {
        m_waitingForChapters.push_back(std::move(work));
        return;
    }
    RunWorkWaitingForChapters();
    work();
}

bool FlowBook::RunWorkWaitingForChapters() {
    if (ChaptersReadAhead()) return false;
    WaitForBlocksAhead();  // ended: only its end is joined
    // In the order given; work that runs may give more, which then runs at once.
    while (!m_waitingForChapters.empty()) {
        std::vector<std::function<void()>> waiting = std::exchange(m_waitingForChapters, {});
        for (std::function<void()>& work : waiting) work();
    }
    return true;
}

void FlowBook::MakeChapterBlocks(const std::vector<FlowChapter*>& chapters, BookBlockList& blocks,
                                 bool expandInline, bool showErrors, bool showComments,
                                 LanguageSet languages, int threads) {
    if (!chapters.empty()) m_lastChapterWithBlocks = chapters.back();
    if (const std::shared_ptr<BlocksAhead> ahead = std::exchange(m_ahead, nullptr)) {
        if (ahead->thread.joinable()) ahead->thread.join();
        if (!ahead->failed && ahead->chapters == chapters && ahead->expandInline == expandInline &&
            ahead->showErrors == showErrors && ahead->showComments == showComments &&
            ahead->languages == languages) {
            if (ahead->made.pieces.empty() && blocks.size() < ahead->ordered.size()) {
                // Ordered on the thread: the blocks before them go in front, and the lists swap.
                ahead->ordered.insert(ahead->ordered.begin(), std::make_move_iterator(blocks.begin()),
                                      std::make_move_iterator(blocks.end()));
                blocks.swap(ahead->ordered);
                return;
            }
            std::move(ahead->ordered.begin(), ahead->ordered.end(), std::back_inserter(blocks));
            PutPiecesInOrder(chapters, ahead->made, blocks, expandInline, showErrors,
                             showComments, languages);
            return;
        }
        // Not what is asked for: the chapters' runs are built anew when next asked.
        ahead->ForgetPreparedRuns();
    }
    const size_t most = threads > 0 ? size_t(threads) : ProcessorCount();
    const size_t helpers = std::min(most, chapters.size() / kChaptersPerThread);
    if (helpers < 2) {
        // Few chapters (a book of long ones): their paragraphs' runs are built on all threads
        // first, then the blocks are made in book order.
        std::vector<FlowPara*> paragraphs;
        for (FlowChapter* chapter : chapters) AppendChapterParagraphs(*chapter, languages, paragraphs);
        PrepareParagraphRuns(paragraphs, languages, most);
        for (FlowChapter* chapter : chapters) {
            chapter->MakeBlocks(blocks, expandInline, showErrors, showComments, languages);
        }
        // Should one have been left out after all, its runs are built anew when next asked.
        for (FlowPara* para : paragraphs) para->ForgetPreparedRuns();
        return;
    }
    ChapterPieces made = MakePieces(chapters, expandInline, showErrors, showComments, languages,
                                    helpers);
    PutPiecesInOrder(chapters, made, blocks, expandInline, showErrors, showComments, languages);
}

namespace {

// Writes flow's tree to out and closes it; false when anything failed (nothing is kept then).
bool WriteAndClose(Flow& flow, FileStream& out) {
    if (!out.IsOpen()) return false;
    int depth = 0;
    if (!flow.WriteTree(out, depth)) {
        out.Abandon();
        (void)out.Close();
        return false;
    }
    return out.Close();
}

}  // namespace

bool FlowBook::WriteToFile(const String8& path) {
    return WriteFlowToFile(*this, path);
}

bool WriteFlowToFile(Flow& flow, const String8& path) {
    FileStream out(path, FileStream::kWrite);
    return WriteAndClose(flow, out);
}

bool WriteFlowToString(Flow& flow, String8& out) {
    FileStream stream(String8("STRING"), FileStream::kWrite);
    int depth = 0;
    (void)flow.WriteTree(stream, depth);
    out = stream.OutputText();
    return true;
}
