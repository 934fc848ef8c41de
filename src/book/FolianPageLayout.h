// FolianPageLayout: fills the pages of one section for one page format. Every block is
// measured once (FolianPageMeasure.cpp: figure limits, the first piece of each paragraph,
// spacing, keep-with-next and row marks, hanging indents), then placed in one greedy pass
// (FolianPageFill.cpp): each block goes into the free space of the current column, figures may
// float left or right with text beside them, paragraphs are cut into pieces by the layout's
// BreakText hook, and a block moves to the next column when it does not fit.
//
// Pages lie side by side in one strip; column c belongs to page c / columns. Text, box and
// bullet-image frames store x modulo the page width; figure, caption and buy frames keep the
// strip value; whoever draws a frame takes x modulo the page width.
//
// One filler serves one run on one thread: made, FillPages, pages taken, destroyed. It writes
// only its own objects: the hanging indents it finds stay in the run (TabIndentOf) until the
// owner of the blocks copies them into the blocks on the main thread (ApplyTabIndents), so two
// runs of one section never see each other's. While it measures, the layout's hooks on this
// thread see the run (Running): its format and its tab indents.
//
// What a run could not show is counted in `losses`: text of a paragraph of which not a line
// fits an empty column (or whose pieces stopped advancing), figures that fit no empty column,
// and problem-text areas cut to fit one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "book/BlockWithSize.h"
#include "book/FolianFormat.h"
#include "book/FolianPage.h"
#include "book/FrameLayoutState.h"

class BookBlock;
class BookBlockText;
class BookBlockWithCaption;
class FolianLayout;
class String8;

// What a run left out or cut.
struct PageLayoutLosses {
    int droppedCharacters = 0;  // code points of paragraphs not placed
    int droppedFigures = 0;     // figures that fit no empty column
    int stalledPieces = 0;      // BreakText pieces that did not get past the previous one
    int cutProblemTexts = 0;    // problem diagrams placed with their text area cut
};

class FolianPageLayout {
  public:
    using Blocks = std::vector<BookBlock*>;
    using Records = std::vector<std::unique_ptr<BlockWithSize>>;
    using TabIndents = std::vector<std::pair<BookBlockText*, float>>;

    // The results of FigureLimits.
    struct FigureLimitsResult {
        int preferredWidth = 0;
        int maxWidth = 0;
        int maxHeight = 0;
        int captionWidth = 0;
    };

    FolianPageLayout(FolianLayout* layout, const FolianFormat& format);
    FolianPageLayout(const FolianPageLayout&) = delete;
    FolianPageLayout& operator=(const FolianPageLayout&) = delete;
    virtual ~FolianPageLayout() = default;

    static constexpr int kAllPages = INT32_MAX;

    // One run over a section's blocks; heading is the running head in force before it. With
    // a page limit the run stops once that many pages are complete (IsWhole false), and those
    // pages are the first pages of the whole run.
    void FillPages(const Blocks& blocks, const String8& heading, int pageLimit = kAllPages);
    // Whether the last run placed every block (no page limit or stop cut it short).
    bool IsWhole() const { return m_whole; }
    // Flags another thread may set to end the following runs early (between two blocks or
    // two pieces of a paragraph, IsWhole false), either one; null: none.
    void SetStopFlags(const std::atomic<bool>* stop, const std::atomic<bool>* alsoStop = nullptr) {
        m_stop = stop;
        m_alsoStop = alsoStop;
    }
    // The pages made (every whole run makes at least one) and the page count, which for a
    // whole run also counts a trailing column that stayed empty.
    std::vector<std::unique_ptr<FolianPage>>& Pages() { return pages; }
    int PageCount() const;
    const PageLayoutLosses& Losses() const { return losses; }
    // The hanging indent this run gave block (0 when none), and all of them.
    float TabIndentOf(const BookBlockText* block) const;
    const TabIndents& GetTabIndents() const { return tabIndents; }
    // Copies the run's hanging indents into the blocks (main thread: drawing reads them there).
    static void ApplyTabIndents(const TabIndents& indents);

    // The run measuring on this thread (inside FillPages or MeasureBlocks); null when none.
    static const FolianPageLayout* Running();

    // --- Measuring (FolianPageMeasure.cpp) ----------------------------------------------

    // Gives each run of consecutive bullet, hint and note paragraphs one hanging indent.
    void FindHangingRuns(const Blocks& blocks);
    // One record per block, measured, with spacing and marks.
    Records MeasureBlocks(const Blocks& blocks);
    // Measures one block into its record.
    void MeasureBlock(BlockWithSize& record);
    // Preferred width, maximum width, maximum height and caption width of a figure block.
    FigureLimitsResult FigureLimits(BookBlockWithCaption* block) const;

    // --- Placing (FolianPageFill.cpp) ----------------------------------------------------

    // Resets and opens the first column.
    void Start();
    // Places the records in order, with the keep-with-next look-ahead.
    void PlaceBlocks(Records& records);
    // Places record i, moving to the next column first when keep-with-next asks for it;
    // records i + 1 and i + 2 (when the run has them) are measured and spaced.
    void PlaceRecord(Records& records, size_t i);
    // Places one block; next is the following record or null.
    void PlaceBlock(BlockWithSize& record, const BlockWithSize* next);
    // Appends frame to the page being filled (made when there is none).
    void AddFrame(std::unique_ptr<BookFrame> frame);
    // Closes the open box into a box frame; whether one was made.
    bool FlushBox();
    // Moves to the next column.
    void NextColumn();
    // Completes the last page and reports the strip size.
    void Finish();
    // Sets the running head of every page.
    void SetHeaderTexts(const String8& heading);

  private:
    // Makes this run the one Running answers on this thread while it lives.
    class RunScope {
      public:
        explicit RunScope(const FolianPageLayout* run);
        ~RunScope();
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

      private:
        const FolianPageLayout* m_outer;  // the run that was current before
    };

    int ColumnWidth() const;
    int ColumnHeight() const;
    bool IsLastColumnOfPage() const;
    void ApplyBreaks(const BookBlock* block);
    void PlaceFigure(BlockWithSize& record);
    void PlaceText(BlockWithSize& record, const BlockWithSize* next);
    void PlaceBuy(BookBlock* block);
    // The height reserved above a problem diagram for its problem texts; 0 for other blocks.
    int ProblemAllowance(const BlockWithSize& record);
    // Sets spacing and marks of cur from its neighbours (MeasureBlocks step 2 to 4).
    void SpaceAndMark(Records& records, const Blocks& blocks, size_t index);
    // The run is to end here: its page limit is reached or the stop flag is set.
    bool EndsEarly() const;

  public:
    // Fields in order; public so that tests and the section code can read a run's state.
    FolianLayout* layout;           // whose hooks are called; not owned
    int columnIndex = 0;            // current column in the strip, from 0
    FrameLayoutState space;         // free space of the current column
    FolianFormat format;            // copy of the run's format
    KvRect boxRect;                 // the open box behind boxed paragraphs; zero when none
    BookBlock* boxBlock = nullptr;  // the block that opened the box
    std::vector<std::unique_ptr<FolianPage>> pages;  // completed pages
    std::unique_ptr<FolianPage> page;  // page being filled; null until a frame is added
    bool chapterPending = false;    // the page of the next frame starts a chapter
    bool contentsPending = false;   // the current chapter is the table of contents
    bool columnFresh = true;        // nothing was placed in the current column yet
    PageLayoutLosses losses;        // what the run left out or cut
    TabIndents tabIndents;          // hanging indents found by FindHangingRuns, in block order

  private:
    // tabIndents by block, so that measuring each block looks its indent up in constant time.
    std::unordered_map<const BookBlockText*, float> m_tabIndentOf;
    bool m_whole = true;            // the last FillPages placed every block
    const std::atomic<bool>* m_stop = nullptr;      // set by another thread: runs end early
    const std::atomic<bool>* m_alsoStop = nullptr;  // the same
    int m_pageLimit = kAllPages;    // the page limit of the run under way
    bool m_cutInBlock = false;      // the run ended inside a paragraph (EndsEarly)
};
