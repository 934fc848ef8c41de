// FolianLayout: construction, cutting blocks into sections, the sections of pages, block
// numbers and blocks, and what the measuring hooks read of the run on their thread.
#include "book/FolianLayout.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <span>
#include <utility>

#include "book/BookBlock.h"
#include "book/BookNotes.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FolianPageLayout.h"
#include "book/FolianSection.h"
#include "foundation/ThreadWork.h"

namespace {

bool HasCounted(const std::vector<BookBlock*>& run) {
    return std::any_of(run.begin(), run.end(), [](const BookBlock* b) { return b->counted; });
}

}  // namespace

FolianLayout::FolianLayout() : m_alive(std::make_shared<bool>(true)) {}

FolianLayout::FolianLayout(FlowBook* b, bool expandInline, bool showErrors, bool showComments,
                           LanguageSet requested)
    : FolianLayout() {
    BuildFromBook(b, expandInline, showErrors, showComments, requested);
}

FolianLayout::~FolianLayout() {
    sections.clear();  // pages first: their frames point at the blocks
    blocks.clear();
}

void FolianLayout::BuildFromBook(FlowBook* b, bool expandInline, bool showErrors,
                                 bool showComments, LanguageSet requested, bool firstPagesOnly) {
    book = b;
    if (!book) return;
    // The reading place is kept under the key of the book's notes, so that two files without
    // an id of their author's never share one; such a file with no place of its own yet takes
    // the one kept under the id the program made up for it (as places were kept before).
    BookKey(*book, bookId);
    madeUpId.Clear();
    if (KeyedByFile(*book)) {
        bookId = readingpositions::FileKey(bookId);
        madeUpId = book->element.id;
    }
    languages = book->ShownLanguages(requested);
    const size_t first = blocks.size();
    if (!firstPagesOnly) {
        BookBlockList made;
        book->MakeBlocks(made, expandInline, showErrors, showComments, languages);
        std::move(made.begin(), made.end(), std::back_inserter(blocks));
        CutSections(BlocksFrom(first));
        FinishSections();
        CountSections();
        return;
    }
    // The book's block, then chapter by chapter until the first pages' sections are closed;
    // the rest waits for MakeRemainingBlocks. The cut into sections goes on where it stopped,
    // so the sections are those the whole book gives at once.
    book->MakeBookBlock(blocks, FlowBook::LanguagesOfBlocks(languages));
    m_deferred.chapters = book->Chapters();
    m_deferred.expandInline = expandInline;
    m_deferred.showErrors = showErrors;
    m_deferred.showComments = showComments;
    CutSections(BlocksFrom(first));
    MakeFirstBlocks(kOpenRunBlocksBeforeLaterChapters);
    CountSections();
}

void FolianLayout::MakeFirstBlocks(size_t runBlocks) {
    // The chapters come in batches of 1, 2, 4, ...: a book whose first sections close early
    // gets few chapters made, and a long first section (a collection of games without names is
    // one) gets its chapters in few large batches, whose paragraphs' runs are built on every
    // processor.
    const size_t before = sections.size();
    while (m_deferred.next < m_deferred.chapters.size() &&
           sections.size() - (m_cut.growing ? 1 : 0) < kSectionsBeforeLaterChapters &&
           (m_cut.run.size() < runBlocks || !HasCounted(m_cut.run))) {
        MakeNextChapters(m_deferred.batch);
        m_deferred.batch *= 2;
    }
    if (!SettleChapters() && sections.size() < kSectionsBeforeLaterChapters &&
        HasCounted(m_cut.run)) {
        // A long first section (a collection of games without names is one): its first pages
        // come from the blocks made so far.
        sections.push_back(std::make_unique<FolianSection>(this, m_cut.run, m_cut.runHeading));
        m_cut.growing = sections.back().get();
    }
    RequestFormatFrom(before);
}

void FolianLayout::MakeNextChapters(size_t count) {
    const std::vector<FlowChapter*>& chapters = m_deferred.chapters;
    const size_t from = m_deferred.next;
    m_deferred.next = from + std::clamp<size_t>(count, 1, chapters.size() - from);
    // Appended to the layout's blocks, and cut from there: a list of all blocks a collection
    // makes is megabytes of memory touched for the first time.
    const size_t first = blocks.size();
    book->MakeChapterBlocks({chapters.begin() + static_cast<std::ptrdiff_t>(from),
                             chapters.begin() + static_cast<std::ptrdiff_t>(m_deferred.next)},
                            blocks, m_deferred.expandInline, m_deferred.showErrors,
                            m_deferred.showComments, FlowBook::LanguagesOfBlocks(languages));
    CutSections(BlocksFrom(first));
}

bool FolianLayout::SettleChapters() {
    if (m_deferred.next >= m_deferred.chapters.size()) {
        m_deferred = {};
        FinishSections();
        return true;
    }
    if (m_cut.growing == nullptr) return false;
    m_cut.growing->AppendBlocks({RunBeyondGrowing(), m_cut.run.cend()});
    return true;
}

std::vector<BookBlock*>::const_iterator FolianLayout::RunBeyondGrowing() const {
    const size_t held = m_cut.growing != nullptr ? m_cut.growing->blocks.size() : 0;
    return m_cut.run.cbegin() + static_cast<std::ptrdiff_t>(held);
}

void FolianLayout::RequestFormatFrom(size_t first) {
    // Asked for the layout's format as the sections made before were.
    for (size_t i = first; i < sections.size(); ++i) sections[i]->RequestFormat(m_format);
}

bool FolianLayout::GrowSection(const FolianSection* section) {
    if (!IsGrowing(section) || m_deferred.cutting || !OnMainThread("GrowSection")) return false;
    const size_t next = m_deferred.next;
    MakeFirstBlocks(2 * m_cut.run.size());
    if (!BlocksComplete() && m_deferred.next == next) return MakeRemainingBlocks();
    CountSections();
    return true;
}

bool FolianLayout::MakeRemainingBlocks() {
    if (BlocksComplete() || !OnMainThread("MakeRemainingBlocks")) return false;
    (void)CutLaterBlocks(std::numeric_limits<size_t>::max());
    return true;
}

bool FolianLayout::MakeRemainingBlocksSlice(size_t most) {
    if (BlocksComplete() || !OnMainThread("MakeRemainingBlocksSlice")) return true;
    return CutLaterBlocks(std::max<size_t>(most, 1));
}

bool FolianLayout::DropLaterChapters() {
    if (BlocksComplete() || m_deferred.cutting || !OnMainThread("DropLaterChapters")) return false;
    const size_t before = sections.size();
    m_deferred.next = m_deferred.chapters.size();
    (void)SettleChapters();
    RequestFormatFrom(before);
    CountSections();
    return true;
}

bool FolianLayout::CutLaterBlocks(size_t most) {
    Deferred& later = m_deferred;
    if (!later.cutting) {
        // Made apart from the layout's list, which stays as it is until all are cut.
        later.cutting = true;
        later.sectionsBefore = sections.size();
        book->MakeChapterBlocks({later.chapters.begin() + static_cast<std::ptrdiff_t>(later.next),
                                 later.chapters.end()},
                                later.taken, later.expandInline, later.showErrors,
                                later.showComments, FlowBook::LanguagesOfBlocks(languages));
        later.next = later.chapters.size();
        m_cut.run.reserve(m_cut.run.size() + later.taken.size());
    }
    const size_t count = std::min(most, later.taken.size() - later.cut);
    CutSections(BlocksFrom(later.taken, later.cut, count));
    later.cut += count;
    if (later.cut < later.taken.size()) return false;
    // The blocks made before go in front (the list was made with room for them).
    later.taken.insert(later.taken.begin(), std::make_move_iterator(blocks.begin()),
                       std::make_move_iterator(blocks.end()));
    blocks.swap(later.taken);
    std::move(later.closed.begin(), later.closed.end(), std::back_inserter(sections));
    const size_t before = later.sectionsBefore;
    later.cutting = false;
    (void)SettleChapters();
    RequestFormatFrom(before);
    CountSections();
    return true;
}

void FolianLayout::CompleteBlocks() const {
    // Only the blocks come later, never what they are: the whole book's queries see them all.
    if (!BlocksComplete()) (void)const_cast<FolianLayout*>(this)->MakeRemainingBlocks();
}

bool FolianLayout::InOpenRun(const BookBlock* block) const {
    // The run's first blocks are the growing section's.
    return std::find(RunBeyondGrowing(), m_cut.run.cend(), block) != m_cut.run.cend() ||
           m_cut.heldChapter == block;
}

std::span<const std::unique_ptr<BookBlock>> FolianLayout::BlocksFrom(size_t first) const {
    return BlocksFrom(blocks, first, std::dynamic_extent);
}

std::span<const std::unique_ptr<BookBlock>> FolianLayout::BlocksFrom(const BookBlockList& list,
                                                                    size_t first, size_t count) {
    return std::span<const std::unique_ptr<BookBlock>>(list).subspan(first, count);
}

namespace {

BookBlock* BlockOf(BookBlock* block) { return block; }
BookBlock* BlockOf(const std::unique_ptr<BookBlock>& block) { return block.get(); }

}  // namespace

void FolianLayout::BuildSections(const std::vector<BookBlock*>& list) {
    CutSections(std::span<BookBlock* const>(list));
    FinishSections();
    CountSections();
}

void FolianLayout::CutSections(std::span<const std::unique_ptr<BookBlock>> list) {
    CutSections<const std::unique_ptr<BookBlock>>(list);
}

template <typename Item>
void FolianLayout::CutSections(std::span<Item> list) {
    // At most one run of all of them (a collection of games without names is one section).
    m_cut.run.reserve(m_cut.run.size() + list.size());
    // Nearly all of a collection's blocks only join the run: those that may do more are found
    // on every processor first, and the rest join in stretches without being read again.
    size_t from = 0;
    for (const size_t marked : BlocksThatCut(list)) {
        JoinRun(list.subspan(from, marked - from));
        CutBlock(BlockOf(list[marked]));
        from = marked + 1;
    }
    JoinRun(list.subspan(from));
}

template <typename Item>
std::vector<size_t> FolianLayout::BlocksThatCut(std::span<Item> list) {
    // A block that is not content (a chapter's, the book's), breaks a page or column, or gives
    // the running head.
    const auto cuts = [](const BookBlock& block) {
        String8 head;
        return !block.counted || block.pageBreak || block.columnBreak || block.GetHeaderText(head);
    };
    const size_t threads = std::min(ProcessorCount(), list.size() / kBlocksPerCutThread);
    std::vector<std::vector<size_t>> found(std::max<size_t>(threads, 1));
    const size_t stripe = (list.size() + found.size() - 1) / found.size();
    const auto mark = [&](size_t t) {
        const size_t end = std::min(list.size(), (t + 1) * stripe);
        for (size_t i = t * stripe; i < end; ++i)
            if (cuts(*BlockOf(list[i]))) found[t].push_back(i);
    };
    // Each thread reads its own stripe of blocks and writes its own list.
    RunOnThreads(found.size(), mark);
    std::vector<size_t> all;
    for (const auto& part : found) all.insert(all.end(), part.begin(), part.end());
    return all;
}

template <typename Item>
void FolianLayout::JoinRun(std::span<Item> plain) {
    // What CutBlock does with a block that does not cut.
    if (plain.empty()) return;
    SectionCut& cut = m_cut;
    if (cut.heldChapter) {
        cut.run.push_back(cut.heldChapter);
        cut.heldChapter = nullptr;
    }
    for (const auto& block : plain) cut.run.push_back(BlockOf(block));
    cut.n += static_cast<int>(plain.size());
    cut.counted += static_cast<int>(plain.size());
}

void FolianLayout::CutBlock(BookBlock* block) {
    SectionCut& cut = m_cut;
    // Only chapter and book blocks are not counted: the cast is for those few.
    if (!block->counted && dynamic_cast<FlowChapter*>(block->flow)) {
        cut.heldChapter = block;  // belongs to what follows; an earlier held one to nothing
        return;
    }
    if ((block->pageBreak || (block->columnBreak && cut.n > 99)) && HasCounted(cut.run)) {
        CloseRun();
        cut.run.clear();
        cut.n = 0;
        cut.counted = 0;
        cut.runHeading = cut.runningHead;
    }
    if (cut.heldChapter) {
        cut.run.push_back(cut.heldChapter);
        cut.heldChapter = nullptr;
    }
    block->GetHeaderText(cut.runningHead);
    cut.run.push_back(block);
    ++cut.n;
    if (block->counted) ++cut.counted;
}

void FolianLayout::FinishSections() {
    if (HasCounted(m_cut.run)) CloseRun();
    m_cut = {};
}

void FolianLayout::CloseRun() {
    if (m_cut.growing == nullptr) {
        (m_deferred.cutting ? m_deferred.closed : sections)
            .push_back(std::make_unique<FolianSection>(this, m_cut.run, m_cut.runHeading));
        return;
    }
    // The run begins with the growing section's blocks: it becomes the section's list.
    m_cut.growing->TakeRun(std::move(m_cut.run), m_cut.counted);
    m_cut.run = {};
    m_cut.growing = nullptr;
}

void FolianLayout::CountSections() {
    std::vector<int64_t> counted, pages;
    counted.reserve(sections.size());
    pages.reserve(sections.size());
    for (const auto& section : sections) {
        counted.push_back(section->CountedBlocks());
        pages.push_back(std::max(section->pageCount, 1));
    }
    m_countedSums.Assign(counted);
    m_pageSums.Assign(pages);
}

void FolianLayout::SectionSizesChanged(const FolianSection& section) {
    const int i = IndexOf(&section);
    if (i < 0 || i >= m_countedSums.Size()) return;
    m_countedSums.Set(i, section.CountedBlocks());
    m_pageSums.Set(i, std::max(section.pageCount, 1));
}

LanguageSet FolianLayout::GetBookLanguages() const {
    return book ? book->GetLanguages() : LanguageSet();
}

FolianSection* FolianLayout::SectionByNumber(int number) const {
    // Sections are made in book order by one thread, so their numbers ascend.
    const auto at = std::lower_bound(
        sections.begin(), sections.end(), number,
        [](const std::unique_ptr<FolianSection>& s, int n) { return s->number < n; });
    return at != sections.end() && (*at)->number == number ? at->get() : nullptr;
}

FolianSection* FolianLayout::SectionOfBlockNumber(int k, int* firstBlock) const {
    if (k < 0) return nullptr;
    const int i = m_countedSums.IndexHolding(k);
    if (i >= static_cast<int>(sections.size())) return nullptr;
    if (firstBlock) *firstBlock = ClampToInt(m_countedSums.SumBefore(i));
    return sections[static_cast<size_t>(i)].get();
}

FolianSection* FolianLayout::SectionOfPage(int n, int* firstPage) const {
    if (n < 1) return nullptr;
    const int i = m_pageSums.IndexHolding(int64_t{n} - 1);
    if (i >= static_cast<int>(sections.size())) return nullptr;
    if (firstPage) *firstPage = ClampToInt(1 + m_pageSums.SumBefore(i));
    return sections[static_cast<size_t>(i)].get();
}

FolianSection* FolianLayout::SectionHoldingBlock(const BookBlock* block) const {
    for (const auto& section : sections)
        if (section->HoldsBlock(block)) return section.get();
    return nullptr;
}

int FolianLayout::IndexOf(const FolianSection* section) const {
    if (!section) return -1;
    const auto at = std::lower_bound(
        sections.begin(), sections.end(), section->number,
        [](const std::unique_ptr<FolianSection>& s, int n) { return s->number < n; });
    return at != sections.end() && at->get() == section ? static_cast<int>(at - sections.begin())
                                                        : -1;
}

const FolianFormat& FolianLayout::MeasureFormat() const {
    const FolianPageLayout* run = FolianPageLayout::Running();
    return run ? run->format : m_format;
}

float FolianLayout::TabIndentOf(const BookBlockText& block) const {
    const FolianPageLayout* run = FolianPageLayout::Running();
    return run ? run->TabIndentOf(&block) : block.tabIndent;
}
