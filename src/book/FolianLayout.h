// FolianLayout: the paged layout of one book. It turns the book's flows into blocks, cuts them
// into sections that each start on a new page (FolianSection), keeps the page format, numbers
// the pages of all sections in one strip, and is the one entry through which the book view
// gets pages formatted: in the background (one worker operation per queued section number:
// FormatSection on a worker, then AfterFormatSection on the main thread) or at once on the main
// thread (FormatAround, PageRect, GetPageFrames). It keeps blocks, sections and pages in step
// when the reader adds, edits or deletes a note or when an image arrives.
//
// Its virtual operations are the view hooks, through which page filling asks the view layer to
// measure captions, figures, inline images and paragraphs and to break a paragraph into the
// piece that fits a rectangle, and through which the layout tells the view that pages changed,
// a block is about to go, or the main thread waits for a worker.
//
// Every hook has an empty default, so a layout with no view still runs to the end: figures
// measure 0 x 0, BreakText gives nothing (each paragraph is dropped in the first fresh column)
// and every section still gets a page. Sizes are points.
//
// Threads: OnPagesStart, OnPagesFilled, the four measuring hooks, BreakText,
// ParagraphLineWidth and ParagraphHeight run on the thread that fills pages, several sections
// at once on several workers: an implementation must be safe to call from several threads, must
// not touch views, and measures with MeasureFormat (the run's format, not the layout's, which
// the main thread may change meanwhile). LayoutChanged, WillRemoveBlock, InvalidatePage and
// WillWaitForWorker run on the main thread only. Of the layout's own operations only
// FormatSection runs on workers; it walks the sections, which change only while the layout is
// built (before anything is queued). Every other operation is for the main thread, and the
// edits refuse other threads with an assertion message. The owner deletes the layout only after
// its workers ended; the layout does not wait for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "book/BookFrame.h"
#include "book/Flow.h"
#include "book/FolianFormat.h"
#include "book/FolianHistory.h"
#include "book/FolianPosition.h"
#include "book/FolianSection.h"
#include "foundation/Language.h"
#include "foundation/RunningSums.h"
#include "foundation/String8.h"

class BookBlock;
class BookBlockText;
class BookBlockWithCaption;
class BookFrame;
class BookFrameText;
class FlowBook;
class FlowChapter;
class FlowPara;
class FolianSection;
class Image;
class Paragraph;

class FolianLayout {
  public:
    using Sections = std::vector<std::unique_ptr<FolianSection>>;

    // A layout without a book: no blocks, no sections (the hooks alone, for page filling).
    FolianLayout();
    // The layout of book (not owned; it outlives the layout): BuildFromBook.
    FolianLayout(FlowBook* book, bool expandInline, bool showErrors, bool showComments,
                 LanguageSet requested);
    FolianLayout(const FolianLayout&) = delete;
    FolianLayout& operator=(const FolianLayout&) = delete;
    // Deletes the sections with their pages, then the blocks; not the book.
    virtual ~FolianLayout();

    // --- View hooks ---------------------------------------------------------------------

    // At the start of every page-filling run, before anything is measured.
    virtual void OnPagesStart() {}
    // At the end of every run: the strip's width (pages made × page width) and page height.
    virtual void OnPagesFilled(int stripWidth, int pageHeight) {}
    // The caption of a figure: width in the widest allowed, out the width used; height out
    // (preset 0), 0 when the figure has no caption frame.
    virtual void MeasureCaption(BookBlockWithCaption* block, const FolianFormat& format,
                                int* width, int* height) {}
    // The drawn size of a figure, within the two maxima (outs preset 0). The layout places the
    // figure at exactly this size.
    virtual void MeasureFigure(BookBlockWithCaption* block, int maxWidth, int maxHeight,
                               int* width, int* height) {}
    // The drawn size of the inline image leading a bullet, hint or note paragraph.
    virtual void MeasureInlineImage(const Image& image, int maxWidth, int maxHeight, int* width,
                                    int* height) {}
    // For the view layer; the book engine never calls it.
    virtual int BlockTextHeight(BookBlockText* block, int width, int* height) { return 0; }
    // The piece of the block's paragraph that follows previous (the start without one) and
    // fits width × height: a frame with the code-point range, endsParagraph, a rectangle of
    // origin 0,0 with the given width and the used height, and the layout's font name, font
    // size and small-screen flag; usedHeight out (preset 0) at most height. Null when not even
    // the first line fits.
    virtual std::unique_ptr<BookFrameText> BreakText(BookBlockText* block, int width, int height,
                                                     const BookFrameText* previous,
                                                     int* usedHeight) {
        return nullptr;
    }
    // The width of the paragraph's text set on one line with the current format; 0 when empty.
    virtual int ParagraphLineWidth(const Paragraph& paragraph) { return 0; }
    // The height of the paragraph set at scale within width, with the current format.
    virtual int ParagraphHeight(const Paragraph& paragraph, double scale, double width) {
        return 0;
    }
    // Pages were replaced (pageNumbersOnly false: redraw) or only renumbered.
    virtual void LayoutChanged(bool pageNumbersOnly) {}
    // Before a block is deleted or its frames are dropped for re-measuring.
    virtual void WillRemoveBlock(BookBlock* block) {}
    // Before the frames of a page are deleted or replaced: the handle the view stored with
    // the page (0 when none took it; -1 when any page of the section may change).
    virtual void InvalidatePage(intptr_t viewHandle) {}
    // The main thread is about to wait until the worker formatting the section of that number
    // ends (before it changes what the worker reads, or needs the pages at once).
    virtual void WillWaitForWorker(int sectionNumber) {}

    // --- Building (FolianLayout.cpp) ----------------------------------------------------

    // Keeps book, takes its id, languages = requested within the book's (English alone when
    // that leaves none), appends the book's blocks (FlowBook::MakeBlocks) and the sections cut
    // from them. Before anything is queued. With firstPagesOnly, chapters get their blocks in
    // batches of 1, 2, 4, ... only until the first sections (kSectionsBeforeLaterChapters) are
    // closed, or the run not yet cut holds kOpenRunBlocksBeforeLaterChapters blocks; the rest
    // wait for MakeRemainingBlocks, and no section is queued until then. Such a long run is a
    // section already, which grows when the rest is made (IsGrowing), so that its first pages
    // can be shown.
    void BuildFromBook(FlowBook* book, bool expandInline, bool showErrors, bool showComments,
                       LanguageSet requested, bool firstPagesOnly = false);
    // Appends the sections cut from blocks: a new section at a page break, or at a column
    // break after more than 99 blocks, once the run holds a counted block; a chapter block is
    // held back for what follows it (a later chapter block, or the end, drops it).
    void BuildSections(const std::vector<BookBlock*>& blocks);
    // Main thread: makes the blocks of the chapters BuildFromBook left for later and their
    // sections, asked for the layout's format; the pages and block numbers before them do not
    // change. False when nothing was left (also off the main thread).
    bool MakeRemainingBlocks();
    // Main thread: as MakeRemainingBlocks, but cuts at most most of the later blocks into
    // sections a call, so that keys are answered between the calls. Until the last call the
    // layout's blocks and sections are those before, and the growing section takes no more
    // blocks unless the cut closes it. True when every block is made and cut (also when
    // nothing was left, and off the main thread); false when more is left for the next call.
    bool MakeRemainingBlocksSlice(size_t most);
    // Main thread: the chapters BuildFromBook left for later are not laid out (memory ran out
    // while they were made): the blocks made so far close their sections, and the layout is
    // complete with them. The book is left as it is. Nothing while later blocks are being cut
    // (MakeRemainingBlocksSlice) or when none are left; true when chapters were dropped.
    bool DropLaterChapters();
    // The blocks made so far (the later chapters' not among them until made).
    size_t BlocksMadeSoFar() const { return blocks.size(); }
    // Main thread: makes the blocks of more chapters for the growing section (IsGrowing), until
    // its run holds twice the blocks, or it is cut, or every chapter has its blocks. False when
    // section is not the growing one (also off the main thread).
    bool GrowSection(const FolianSection* section);
    // Every chapter has its blocks.
    bool BlocksComplete() const { return m_deferred.chapters.empty(); }
    // Sections that BuildFromBook closes before it leaves the later chapters: the first page
    // and the pages shown beside it.
    static constexpr size_t kSectionsBeforeLaterChapters = 3;
    // The blocks a run not yet cut may hold before the later chapters are left for later: far
    // more than the first pages of any section show.
    static constexpr size_t kOpenRunBlocksBeforeLaterChapters = 256;
    // Whether section is the one made of the run not yet cut: its first pages may be shown,
    // and the blocks after them join it when the later chapters are made.
    bool IsGrowing(const FolianSection* section) const {
        return section != nullptr && section == m_cut.growing;
    }

    // --- Formatting (FolianLayoutFormat.cpp) ---------------------------------------------

    // Empties out. An equal format lists the sections in state 1 and queues them (true when
    // any); another format is taken, every section asked for it, and those then in state 1
    // listed and queued (true). While chapters wait for their blocks nothing is listed or
    // queued: the workers walk the sections, which grow when the blocks are made.
    bool SetFormatAndQueue(const FolianFormat& format, std::vector<int>& out);
    // Removes from list the number of the section of position (the first section when none
    // holds it); whether it was there. A section with only its first pages formatted stays
    // listed: its background run brings the rest.
    bool UnqueueSectionOfPosition(const FolianPosition& position, std::vector<int>& list);
    // Worker: formats the section of that number in the background; false when no section
    // has that number, or when stop (may be null) was set before the run ended (the section
    // then needs formatting again). Memory that runs out throws std::bad_alloc, the section
    // needing formatting again.
    bool FormatSection(int number, const std::atomic<bool>* stop = nullptr);
    // Merges the worker's result of the section of that number; LayoutChanged(false) when it
    // did.
    void AfterFormatSection(int number);
    // Merges the workers' results of the sections of those numbers in order, then
    // LayoutChanged(false) once when any was merged (the view is updated once for many
    // results); answers whether any was.
    bool AfterFormatSections(const std::vector<int>& numbers);
    // Formats every section now with the format, then LayoutChanged(false).
    void FormatAll();
    // Formats the section of position's block number (the first section when none holds it)
    // when it is not formatted with the format, and with before / after its neighbours; true
    // when the section of the position needed it or a neighbour's pages were replaced.
    bool FormatAround(const FolianPosition& position, bool before, bool after);
    // Some section is not in state 0 with the format.
    bool HasUnformattedSections() const;
    // The section of page n is in state 0 with the format; false when there is no page n.
    bool IsPageFormatted(int n) const;
    // The sum over the sections of max(page count, 1); 0 without sections.
    int NumberOfPages() const;
    // (width x (n - 1), top, width, height) of the format; with formatFirst the section of
    // page n is formatted first.
    KvRect PageRect(int n, bool formatFirst);
    // Empties out; formats the section of page n and gives the frames of its page, storing
    // handle in that page.
    void GetPageFrames(int n, intptr_t handle, std::vector<BookFrame*>& out);

    // --- Edits (FolianLayoutEdits.cpp), main thread ----------------------------------------

    // Image name arrived: every section with an image block showing it is invalidated. From
    // another thread it is posted to the main thread.
    void ImageLoaded(const String8& name);
    // A note's text is changed: waits for a worker formatting its section, sets the text
    // (FlowPara::SetText), then UpdateNoteBlock for each of its blocks.
    void EditNoteText(FlowPara* note, const String8& text);
    // After a note's block changed: WillRemoveBlock, then the section's BlockChanged.
    void UpdateNoteBlock(BookBlock* block);
    // After the book received note as a child of an anchor flow: its block goes after the
    // last block of the first run of blocks made from the anchor or its children.
    void InsertNoteBlocks(FlowPara* note);
    // WillRemoveBlock and RemoveBlock in the section holding it, then deletes the block.
    void DeleteBlock(BookBlock* block);
    // Whether a block made so far comes from flow or a flow directly under it, without making
    // the others (a chapter's blocks are made together: none, flow's chapter may be one left
    // for later).
    bool HasBlockFrom(const Flow& flow) const;
    // The blocks made from flow: those made so far; when there are none, the later chapters'
    // blocks are made first (flow may be in one of those).
    std::vector<BookBlock*> BlocksShowing(const Flow& flow) const;

    // --- Queries (FolianLayout.cpp) ------------------------------------------------------

    // The book shown; null without one.
    FlowBook* GetBook() const { return book; }
    // The book's languages; empty without a book.
    LanguageSet GetBookLanguages() const;
    // The preferred language of the languages shown.
    int MainLanguage() const { return languages.Preferred(); }
    LanguageSet LanguagesShown() const { return languages; }
    // The sections made so far (all of them once BlocksComplete).
    const Sections& GetSections() const { return sections; }
    const BookBlockList& GetBlocks() const {
        CompleteBlocks();
        return blocks;
    }
    // The section of that number; null when none.
    FolianSection* SectionByNumber(int number) const;
    // The section whose counted blocks hold block number k; null when none.
    FolianSection* SectionOfBlockNumber(int k, int* firstBlock = nullptr) const;
    // The section of page n with the number of its first page; null when none.
    FolianSection* SectionOfPage(int n, int* firstPage = nullptr) const;
    // The section holding block; null when none.
    FolianSection* SectionHoldingBlock(const BookBlock* block) const;
    // A section changed its page count or its counted blocks: the running page and block
    // numbers follow. Main thread; nothing for a section that is not one of the layout's.
    void SectionSizesChanged(const FolianSection& section);

    // --- Positions and history (FolianLayoutPositions.cpp), main thread ------------------
    // Page numbers count from 1 through all sections; an unformatted section is one page.

    // The page shown at x in the strip of pages: (x + width / 2) / width + 1; 1 when the
    // format has no width.
    int PageAtOffset(int x) const;
    // Where page n begins: the first frame of its page (a text frame's start); (k0, 0) for a
    // section without pages (k0 its first counted block); (0, 0) when no section has page n.
    FolianPosition PositionOfPage(int n) const;
    // The same with the page's last frame.
    FolianPosition LastPositionOfPage(int n) const;
    // The first position of the page at x.
    FolianPosition PositionAtOffset(int x) const { return PositionOfPage(PageAtOffset(x)); }
    // The page showing p: 0 without sections, 1 when no section holds p.
    int PageNumberOfPosition(const FolianPosition& p) const;
    int CurrentPageNumber() const { return PageNumberOfPosition(current); }
    // (its block number, 0): the counted blocks before it (a block not counted names the next
    // counted one); (-1, 0) when no section holds it.
    FolianPosition PositionOfBlock(const BookBlock* block) const;
    // The named form of p: the anchor of the flow shown at p (an inline diagram, or a block
    // without flow, gives way to the block after it; a note or message under a flow is named
    // by that flow, offset 0). Empty when nothing names it.
    PositionInFlow FlowPositionOf(const FolianPosition& p) const;
    // The position of q in this layout: the first block made from the flow it names, with its
    // offset; (-1, 0) when the flow is not found or shows no block.
    FolianPosition PositionOfFlowPosition(const PositionInFlow& q) const;

    // Goes to p (set to (-1, 0) without sections): records the jump in the history when
    // saveHistory (and asks for the history links), formats the section of p (the first one
    // when none holds it), tells the view and saves the reading position.
    void GoToPosition(FolianPosition& p, bool saveHistory);
    void GoToPage(int n, bool saveHistory);
    // current = p; nothing else.
    void SetCurrentPosition(const FolianPosition& p) { current = p; }
    // The view scrolled to x: current = the first position of that page; the reading position
    // is saved; no history, no hook.
    void ScrolledTo(int x);
    bool CanGoBack() const { return FolianHistory::HoldsReal(history.back); }
    bool CanGoForward() const { return FolianHistory::HoldsReal(history.next); }
    FolianPosition BackPosition() const { return FolianHistory::Front(history.back); }
    FolianPosition ForwardPosition() const { return FolianHistory::Front(history.next); }
    // Steps back (forward) in the history; with an empty list to (-1, 0), the first section.
    void GoBack();
    void GoForward();
    // Stores "bookId,#flow,n[,m]" for current in option BookPositions and saves the changed
    // options. Nothing for a blank id, or one holding a comma or TAB (never found again), or
    // before the options are registered.
    void SaveReadingPosition();
    // Goes to the stored position of the book (without history); nothing when there is none
    // or it cannot be read (a book kept under its file without a place of its own takes the
    // one kept under madeUpId). The older form "bookId,block,offset" is still read.
    void RestoreReadingPosition();

    // --- Navigation, page texts and notes (FolianLayoutNavigation.cpp), main thread ---------

    enum NavigationCommand : int {
        kCmdPreviousChapter = 4871,
        kCmdNextChapter = 4872,
        kCmdFirstPage = 4873,
        kCmdLastPage = 4874,
        kCmdPreviousNote = 4875,
        kCmdNextNote = 4876,
        kCmdCopyAllText = 4877,  // no target: the view copies GetAllText
        kCmdPreviousNoteAlt = 4878,
        kCmdNextNoteAlt = 4879,
    };
    // The target of a navigation command seen from the current page; (-1, 0) for other ids.
    FolianPosition PositionForCommand(int id) const;
    // list = the page numbers holding notes (with error paragraphs, with comments), ascending
    // and once each; count (when given) = the number of such blocks.
    void CollectNotePages(std::vector<int>& list, bool withErrors, bool withComments,
                          int* count) const;
    // text = the display text of the first note on page n, true; false, text unchanged, when
    // the page shows no note.
    bool NoteTextAtPage(int n, String8& text) const;
    // text = the running head of page n (the section's heading before it is formatted); move
    // (when given) = the "at" move of the long figure in force there. Empty and 0 when there is
    // no page n.
    void HeaderTextOfPage(int n, String8& text, int* move = nullptr) const;
    // Appends the page number of p, and " (head)" when that page has a running head.
    void PositionLinkText(const FolianPosition& p, String8& text) const;
    // PositionLinkText of the front of the back (forward) list.
    void BackText(String8& text) const { PositionLinkText(BackPosition(), text); }
    void ForwardText(String8& text) const { PositionLinkText(ForwardPosition(), text); }
    // The book's title in the languages shown (else the head of page 1), placeholders expanded
    // and typography applied for the main language.
    void BookTitleText(String8& text) const;
    // The start of the first section that opens the table of contents; (0, 0) when none.
    FolianPosition TableOfContentsPosition() const;
    // Whether the page showing p belongs to the table of contents.
    bool IsContentsPage(const FolianPosition& p) const;
    // The block of the flow with element id, searched first in the section of the current
    // position; null when none.
    BookBlock* FindBlockByFlowId(const String8& id) const;
    // The first block made from flow; null when none.
    BookBlock* BlockOfFlow(const Flow* flow) const;
    // text = the display text of every paragraph block, each followed by two line feeds.
    void GetAllText(String8& text) const;
    // The page numbers of pages that start a chapter, ascending: every one, or only the first
    // of each section.
    std::vector<int> ChapterStartPages(bool firstOfSectionOnly) const;

    // --- Format -------------------------------------------------------------------------

    const FolianFormat& GetFormat() const { return m_format; }
    // Sets the format without asking the sections (page filling alone).
    void SetFormat(const FolianFormat& format) { m_format = format; }

    FolianPosition current;   // current reading position; (-1, 0) when none
    String8 bookId;           // the book's reading place is kept under it: its key (BookKey,
                              // a file's made storable by readingpositions::FileKey)
    String8 madeUpId;         // of a book kept under its file: the id the program made up
                              // for it, whose place it takes while it has none of its own
    bool showHistory = false; // the history links are to be shown; the view clears it
    FolianHistory history;    // back and forward lists of the jumps made

  protected:
    // For the measuring hooks: the format of the page-filling run on this thread (the main
    // thread may change the layout's format meanwhile), else the layout's format.
    const FolianFormat& MeasureFormat() const;
    // For the measuring hooks: the hanging indent the run on this thread gave block, else the
    // block's own (set on the main thread when pages were made).
    float TabIndentOf(const BookBlockText& block) const;

  private:
    // The chapters whose blocks are still to be made, from next on, and how to make them.
    struct Deferred {
        std::vector<FlowChapter*> chapters;  // every chapter of the book; empty when all made
        size_t next = 0;
        size_t batch = 1;  // chapters the next batch takes; doubles each time
        bool expandInline = false;
        bool showErrors = false;
        bool showComments = false;
        // The later chapters' blocks once made, cut into sections in slices (cutting): cut
        // are done; the sections closed meanwhile wait in closed. Both join the layout's
        // lists, sectionsBefore sections on, when the last is cut.
        bool cutting = false;
        BookBlockList taken;
        size_t cut = 0;
        Sections closed;
        size_t sectionsBefore = 0;
    };
    // Where cutting blocks into sections stands between calls: the open run and its heading.
    struct SectionCut {
        std::vector<BookBlock*> run;
        String8 runHeading;
        String8 runningHead;
        int n = 0;
        int counted = 0;  // the counted blocks of run
        BookBlock* heldChapter = nullptr;
        FolianSection* growing = nullptr;  // made of the run's first blocks; null when none
    };

    // The running block and page numbers made anew from every section.
    void CountSections();
    // The layout's blocks from index first on; count blocks of list from first.
    std::span<const std::unique_ptr<BookBlock>> BlocksFrom(size_t first) const;
    static std::span<const std::unique_ptr<BookBlock>> BlocksFrom(const BookBlockList& list,
                                                                  size_t first, size_t count);
    // Cuts blocks into sections as BuildSections does, the last run left open.
    void CutSections(std::span<const std::unique_ptr<BookBlock>> blocks);
    // The cut goes on with block: it closes the open run or joins it.
    void CutBlock(BookBlock* block);
    // CutSections of a list of blocks or of owners of blocks.
    template <typename Item>
    void CutSections(std::span<Item> list);
    // The indices in list of the blocks that may do more than join the open run, ascending
    // (found on several threads for a long list; the blocks are only read).
    template <typename Item>
    static std::vector<size_t> BlocksThatCut(std::span<Item> list);
    // The cut goes on with blocks none of which is among BlocksThatCut: they join the run.
    template <typename Item>
    void JoinRun(std::span<Item> plain);
    // Blocks per thread below which finding the blocks that cut on more threads does not pay.
    static constexpr size_t kBlocksPerCutThread = 16384;
    // The open run becomes the last section when it holds a counted block.
    void FinishSections();
    // The open run becomes a section: the growing one takes the blocks it does not hold yet.
    void CloseRun();
    // Makes the deferred chapters' blocks in batches while fewer than the first sections are
    // cut and the open run holds fewer than runBlocks blocks (or none counted); all made, the
    // sections are finished. A long open run (when the first sections are not yet cut) is the growing
    // section, which takes the blocks added to the run.
    void MakeFirstBlocks(size_t runBlocks);
    // Makes the blocks of the next count chapters left for later (at least one) and cuts them.
    void MakeNextChapters(size_t count);
    // Makes the blocks of every chapter left (the first call) and cuts at most most of them;
    // once all are cut, settles them as MakeRemainingBlocks does. True then.
    bool CutLaterBlocks(size_t most);
    // After chapters were made: all made, the sections are finished; else the growing section
    // takes the blocks its run gained. False when neither (no section grows).
    bool SettleChapters();
    // The first block of the open run that the growing section does not hold yet.
    std::vector<BookBlock*>::const_iterator RunBeyondGrowing() const;
    // The sections from first on are asked for the layout's format.
    void RequestFormatFrom(size_t first);
    // The queries over the whole book make the blocks left for later first.
    void CompleteBlocks() const;
    // Whether block waits in the run not yet cut into a section.
    bool InOpenRun(const BookBlock* block) const;
    // Whether the caller runs on the main thread; else an assertion message, posted to it.
    static bool OnMainThread(const char* what);
    // Formats what need asks for of section with the format when it is not formatted with it
    // (FolianSection::FormatFor; LayoutChanged(false) when pages were replaced); whether they
    // were.
    bool FormatIfNeeded(FolianSection* section, const FolianSection::Need& need);
    // The index of section in sections; -1 when none.
    int IndexOf(const FolianSection* section) const;
    // The counted blocks of the sections before section.
    int CountedBefore(const FolianSection* section) const;
    // The number of the first page of section.
    int FirstPageOf(const FolianSection* section) const;
    // The counted block of block number k; null when none.
    BookBlock* CountedBlockAt(int k) const;
    // The position of the first (last) frame of page n; see PositionOfPage.
    FolianPosition PositionOfPageFrame(int n, bool last) const;
    // The section holding p's block number, else the first section; null without sections.
    FolianSection* SectionOfPositionOrFirst(const FolianPosition& p, int* firstBlock) const;
    // What formatting p needs in its section, whose first block number is firstBlock: its
    // counted block and offset, or nothing when no section holds p.
    FolianSection::Need NeedOfPosition(const FolianPosition& p, int firstBlock) const;
    // The flow an anchor names in the languages shown; null when none.
    Flow* FindAnchoredFlow(const PositionInFlow& q) const;

    FolianFormat m_format;    // the current page format
    Sections sections;        // in book order, so also in ascending section numbers
    RunningSums m_countedSums;  // per section: its counted blocks
    RunningSums m_pageSums;     // per section: its page count, at least 1
    FlowBook* book = nullptr; // the book shown; not owned
    BookBlockList blocks;     // every block of the book in book order; owned
    LanguageSet languages;    // languages shown
    std::shared_ptr<bool> m_alive;  // posts from other threads run only while the layout lives
    Deferred m_deferred;      // chapters whose blocks are made later
    SectionCut m_cut;         // the run not yet a section while chapters wait
};
