// FolianSection: a run of a book's blocks that starts on a new page and is formatted into pages
// on its own: synchronously on the main thread when its pages are needed at once, or by a
// worker in the background while the main thread shows other sections.
//
// Nothing locks a section's pages: one atomic state word keeps a worker and the main thread
// apart, each transition one compare-and-exchange from the state it names:
//
//   0 formatted     `pages` are valid for `pagesFormat`
//   1 needs format  pages are missing or out of date
//   2 queued        a background operation was made for it
//   3 formatting    a worker fills pages (into the run's own objects)
//   4 invalidated   changed while a worker filled it: the worker's result will be dropped
//   5 worker done   `pendingPages` hold the worker's result, not yet merged
//
// A worker touches a section only from 2 to the end of its run: it reads `blocks`, `heading`
// and the blocks' flows, copies `requestedFormat` under the small format lock, and writes
// `pendingPages`, `pendingPageCount`, `pendingFormat` and `pendingTabIndents` before it leaves
// state 3 or 4. The main thread reads those only in state 5. The main thread writes `blocks`,
// the pages and a block's flow only once no worker can be inside: it waits for a running
// worker (states 3 and 4) to end, an edit having asked it to stop early, and takes a queued
// section back to 1 first (Claim), so a worker never walks a list that changes. A second
// background run of a section that is not queued does nothing and changes no state.
//
// While a background run is queued or running, the main thread may fill the section's first
// pages itself (FormatFor) into the current pages, which the worker never reads; the section
// stays in its state and the worker's whole result replaces those pages when merged.
//
// Every operation but FormatInBackground and CountedBlocks is for the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "book/FolianFormat.h"
#include "book/FolianPage.h"
#include "book/FolianPageLayout.h"
#include "foundation/String8.h"

class BookBlock;
class BookFrame;
class FolianLayout;

class FolianSection {
  public:
    enum State : int {
        kFormatted = 0,
        kNeedsFormat = 1,
        kQueued = 2,
        kFormatting = 3,
        kInvalidated = 4,
        kWorkerDone = 5,
    };
    using Pages = std::vector<std::unique_ptr<FolianPage>>;

    // Copies blocks (blockCount = their number); state 1, default formats, no pages; takes
    // the next number of the process-wide counter.
    FolianSection(FolianLayout* layout, const std::vector<BookBlock*>& blocks,
                  const String8& heading);
    FolianSection(const FolianSection&) = delete;
    FolianSection& operator=(const FolianSection&) = delete;
    // Deletes the pending and current pages, never the blocks. The owner has let every worker
    // end first.
    virtual ~FolianSection();

    // --- States ---------------------------------------------------------------------------

    int GetState() const { return state.load(std::memory_order_acquire); }
    // 1 becomes 2 (the layout made a background operation for it); false in any other state.
    bool SetQueued();
    // Asks for formatting with format: in state 0 another format than pagesFormat gives 1;
    // otherwise another format than requestedFormat gives 5 -> 1 and 3 -> 4 (1, 2, 4 stay).
    void RequestFormat(const FolianFormat& format);
    // The section changed: 0 -> 1 (requestedFormat = pagesFormat), 3 -> 4, 5 -> 1 (the
    // pending result is dropped); 1, 2 and 4 stay.
    void Invalidate();
    // Whether it is in state 0 with pages made for format.
    bool IsFormattedWith(const FolianFormat& format) const;
    // A copy of the format asked for (any thread).
    FolianFormat RequestedFormat() const;

    // --- Formatting -----------------------------------------------------------------------

    // Formats now with format; true when the pages were replaced (by a worker's result made
    // for format, or by a fill). Nothing for a format without area, or when formatted with it
    // already. Waits for a running worker first.
    bool Format(const FolianFormat& format);
    // What a caller needs formatted: a page index from 0 (-1: none) and a counted block of the
    // section with a text offset (block -1: none).
    struct Need {
        int page = -1;
        int block = -1;
        int offset = 0;
    };
    // Formats now what need asks for. A section whose background run is queued or running
    // (states 2 to 4), or that waits (state 1) for the layout's later chapters to be made, after
    // which it is queued, gets only its first pages, filled as the whole run would fill them,
    // until they hold the needed page and the two after it (the needed page alone once they are
    // 32 pages or more): the background run brings the rest and the state is left alone. Pages that come near the end of a section the layout still
    // grows wait for more of its blocks (FolianLayout::GrowSection). A section that fits, and
    // one in any other state, is formatted whole as by Format (a growing one gets all its
    // blocks first). True when the pages were replaced.
    bool FormatFor(const FolianFormat& format, const Need& need);
    // Whether page n (from 0) can be shown for format: formatted whole, or among the first
    // pages FormatFor filled.
    bool HasPage(const FolianFormat& format, int n) const;
    // Whether the current pages are the first pages FormatFor filled, the rest still to come.
    bool HasFirstPagesOnly() const { return m_prefixPages > 0; }
    // Worker: only from state 2, fills pages for requestedFormat into the pending result and
    // leaves 5 (or 1 when the section was invalidated meanwhile or the format has no area);
    // in any other state nothing is done and nothing changes. True when it filled. When stop
    // (may be null) is set meanwhile, the run ends at the next block, keeps nothing and
    // leaves 1, false. Memory that runs out leaves 1 too, and std::bad_alloc is thrown on.
    bool FormatInBackground(const std::atomic<bool>* stop = nullptr);
    // In state 5 with pending pages made for requestedFormat: they become the pages (the old
    // pages' views told first), state 0, true. Otherwise false.
    bool MergePending();
    // pagesFormat = format; the current pages deleted; pageCount 0.
    void ClearPages(const FolianFormat& format);

    // --- Block edits (each waits for a running worker, then invalidates) --------------------

    // Removes block from blocks and its frames from every page.
    void RemoveBlock(BookBlock* block);
    // Inserts block after the first occurrence of after (at the end when after is absent).
    void InsertBlock(BookBlock* block, BookBlock* after);
    // Appends more at the end: the layout's growing section takes the rest of its blocks. The
    // first pages FormatFor filled stay, as they end well before the blocks did; pages of a
    // whole run are out of date.
    void AppendBlocks(const std::vector<BookBlock*>& more);
    // AppendBlocks of what run holds beyond blocks, which run begins with and of which counted
    // blocks are counted: run becomes the list (no copy of a long section's blocks, no block
    // read), run is left empty.
    void TakeRun(std::vector<BookBlock*>&& run, int counted);
    // Drops block's frames from every page; the block's content changed.
    void BlockChanged(BookBlock* block);
    // Waits until no worker runs the section and takes a queued section back to 1, so that
    // the main thread may change what a worker reads (blocks, their flows). Called by the
    // edits; the layout calls it before changing a block's flow. A worker's run, which the
    // change puts out of date, is stopped at its next block first: the main thread does not
    // wait for a long section's whole run only to drop it.
    void Claim();

    // --- Queries --------------------------------------------------------------------------

    // The number of counted blocks (any thread: the list does not change under a worker).
    int CountedBlocks() const { return m_countedBlocks; }
    // Whether block is one of the section's.
    bool HoldsBlock(const BookBlock* block) const;
    // The counted index of block in the section; -1 when absent or not counted.
    int CountedIndexOf(const BookBlock* block) const;
    // The page index of the counted block k at text offset; the page count when no page holds
    // it.
    int PageOfPosition(int k, int offset) const;
    // PageOfPosition(k, 0) of every counted block k, in one walk of the pages.
    std::vector<int> PagesOfCountedBlocks() const;
    // out = the frames of page n (not owned) and the page keeps handle; empty out and nothing
    // kept when there is no page n.
    void GetPageFrames(int n, intptr_t handle, std::vector<BookFrame*>& out);
    // The "at" move of the last figure, over pages 0 to n, that opens a page (the first such
    // frame of each page) and whose game data (its base's when that has a game) holds more than
    // 9 moves; 0 when none.
    int FigureMoveAtPage(int n) const;
    // The first image block showing the image named name; null when none.
    BookBlock* ImageBlockNamed(const String8& name) const;
    // Inserts first + the page of every selected text block into pages (ascending, once
    // each); count (when given) grows by one for each: notes, with withErrors error
    // paragraphs, with withComments comments.
    void CollectNotes(int first, std::vector<int>& pages, bool withErrors, bool withComments,
                      int* count) const;

    // --- Data -----------------------------------------------------------------------------

    FolianLayout* layout;             // the hooks; not owned
    std::vector<BookBlock*> blocks;   // in book order; owned by the layout
    int blockCount;                   // number it was made with; not updated
    int pageCount = 0;                // number of current pages; 0 until formatted
    String8 heading;                  // running head in force where the section starts
    std::atomic<int> state{kNeedsFormat};  // State; see the table above
    FolianFormat requestedFormat;     // to be formatted with; written under formatLock
    Pages pages;                      // current pages
    FolianFormat pagesFormat;         // what pages were made with; main thread only
    Pages pendingPages;               // a worker's result; read by the main thread in state 5
    FolianFormat pendingFormat;       // the format pendingPages were made with
    int pendingPageCount = 0;         // their page count
    FolianPageLayout::TabIndents pendingTabIndents;  // hanging indents of that run
    int number;                       // unique for the life of the process

  private:
    // Moves the state by fn (state -> new state) with compare-and-exchange, retrying when the
    // other thread moved it first, and wakes the waiters; the state it left.
    template <typename Next>
    int Move(Next fn);
    // Waits while a worker runs the section (states 3 and 4), telling the layout first.
    void WaitForWorker();
    // Claim; stopRun: the worker's run is asked to stop first (its result is not wanted).
    void Claim(bool stopRun);
    // Fills pages for format on this thread into filler.
    void Fill(FolianPageLayout& filler) const;
    // The filler's pages become the current pages for format (the old pages' views told).
    void TakePages(FolianPageLayout& filler, const FolianFormat& format);
    // After Claim: a whole run's pages become the current pages and the state 0.
    void TakeWholeRun(FolianPageLayout& filler, const FolianFormat& format);
    // Whether the layout still grows the section and filler's pages come near its last
    // blocks (or hold them all), which the blocks that join it may change.
    bool NearGrowingEnd(FolianPageLayout& filler) const;
    // Whether the first pages FormatFor filled hold what need asks for, with format.
    bool PrefixHolds(const FolianFormat& format, const Need& need) const;
    // After blocks grew at their end: counted blocks are counted (the layout's running block
    // numbers follow), and pages of a whole run out of date.
    void BlocksAppended(int counted);
    // pageCount = count, and the layout's running page numbers follow.
    void SetPageCount(int count);
    // Counts the counted blocks again after an edit of blocks, and the layout's running block
    // numbers follow.
    void BlocksChanged();

    mutable std::mutex m_formatLock;  // requestedFormat between the main thread and a worker
    std::atomic<bool> m_stopRun{false};  // set by Claim: the worker's run ends at its next block
    int m_countedBlocks = 0;          // blocks that are counted; kept by the block edits
    int m_prefixPages = 0;            // the current pages are the first m_prefixPages of a run
                                      // for pagesFormat still to be merged; 0 when none or the
                                      // section changed since; main thread only
};
