// FolianSection: the formatting states, synchronous and background formatting, merging and
// block edits.
#include "book/FolianSection.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <new>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowBook.h"
#include "book/FolianLayout.h"

namespace {

// Numbers sections for the life of the process; the first section made gets 1.
std::atomic<int> gSectionCounter{0};

bool HasArea(const FolianFormat& format) { return format.width > 0 && format.height > 0; }

// The first pages FormatFor fills at least, and the pages it keeps ready after the one needed
// (the book view shows two pages either side of the current one).
constexpr int kFirstPrefixPages = 8;
constexpr int kPagesAround = 2;
// The first pages grow on the main thread by doubling up to this many for the pages after the
// one needed: beyond, those come with the background run (every fill starts at the section's
// first block, so each doubling costs as much as all pages before).
constexpr int kMostPrefixPages = 32;
// The last blocks of a section still growing that its pages may not reach before the blocks
// after them are made: how a page ends can depend on the blocks that follow.
constexpr size_t kGrowingMargin = 32;

bool WorkerInside(int state) {
    return state == FolianSection::kFormatting || state == FolianSection::kInvalidated;
}

}  // namespace

FolianSection::FolianSection(FolianLayout* l, const std::vector<BookBlock*>& b, const String8& h)
    : layout(l), blocks(b), blockCount(static_cast<int>(b.size())), heading(h),
      number(gSectionCounter.fetch_add(1, std::memory_order_relaxed) + 1) {
    BlocksChanged();  // not yet among the layout's sections: only counts
}

FolianSection::~FolianSection() = default;

template <typename Next>
int FolianSection::Move(Next fn) {
    int from = state.load(std::memory_order_acquire);
    for (;;) {
        const int to = fn(from);
        if (to == from) return from;
        if (state.compare_exchange_weak(from, to, std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
            state.notify_all();
            return from;
        }
    }
}

bool FolianSection::SetQueued() {
    return Move([](int s) { return s == kNeedsFormat ? int{kQueued} : s; }) == kNeedsFormat;
}

FolianFormat FolianSection::RequestedFormat() const {
    const std::lock_guard<std::mutex> lock(m_formatLock);
    return requestedFormat;
}

bool FolianSection::IsFormattedWith(const FolianFormat& format) const {
    return GetState() == kFormatted && pagesFormat == format;
}

void FolianSection::RequestFormat(const FolianFormat& format) {
    if (GetState() == kFormatted) {
        if (format == pagesFormat) return;
        {
            const std::lock_guard<std::mutex> lock(m_formatLock);
            requestedFormat = format;
        }
        Move([](int s) { return s == kFormatted ? int{kNeedsFormat} : s; });
        return;
    }
    if (format == requestedFormat) return;
    {
        const std::lock_guard<std::mutex> lock(m_formatLock);
        requestedFormat = format;
    }
    const int left = Move([](int s) {
        if (s == kWorkerDone) return int{kNeedsFormat};
        if (s == kFormatting) return int{kInvalidated};
        return s;
    });
    if (left == kWorkerDone) pendingPages.clear();
}

void FolianSection::Invalidate() {
    m_prefixPages = 0;
    if (GetState() == kFormatted) {
        const std::lock_guard<std::mutex> lock(m_formatLock);
        requestedFormat = pagesFormat;
    }
    const int left = Move([](int s) {
        if (s == kFormatted || s == kWorkerDone) return int{kNeedsFormat};
        if (s == kFormatting) return int{kInvalidated};
        return s;
    });
    // No worker writes the pending result outside states 3 and 4.
    if (left == kWorkerDone) pendingPages.clear();
}

void FolianSection::WaitForWorker() {
    int s = GetState();
    if (!WorkerInside(s)) return;
    layout->WillWaitForWorker(number);
    while (WorkerInside(s)) {
        state.wait(s, std::memory_order_acquire);
        s = GetState();
    }
}

void FolianSection::Claim() { Claim(true); }

void FolianSection::Claim(bool stopRun) {
    if (stopRun && WorkerInside(GetState())) m_stopRun.store(true, std::memory_order_relaxed);
    for (;;) {
        int s = GetState();
        if (WorkerInside(s)) {
            WaitForWorker();
        } else if (s == kQueued) {
            // The queued operation will find the section not queued and leave it alone.
            if (state.compare_exchange_strong(s, kNeedsFormat, std::memory_order_acq_rel)) {
                state.notify_all();
                break;
            }
        } else {
            break;
        }
    }
    // No worker is inside now, and only the main thread queues the section again.
    m_stopRun.store(false, std::memory_order_relaxed);
}

void FolianSection::Fill(FolianPageLayout& filler) const {
    filler.FillPages(blocks, heading);
}

bool FolianSection::Format(const FolianFormat& format) {
    if (!HasArea(format) || IsFormattedWith(format)) return false;
    // All of a growing section's blocks first.
    if (layout && layout->IsGrowing(this)) (void)layout->MakeRemainingBlocks();
    Claim(false);  // no worker inside from here on; the state is 0, 1 or 5
    if (GetState() == kWorkerDone && pendingFormat == format && MergePending()) return true;
    FolianPageLayout filler(layout, format);
    Fill(filler);
    TakeWholeRun(filler, format);
    return true;  // the filler takes the old pages with it
}

bool FolianSection::FormatFor(const FolianFormat& format, const Need& need) {
    if (!HasArea(format) || IsFormattedWith(format)) return false;
    // A section the workers will lay out gets only the pages needed now: one queued or being
    // laid out, or one that waits with the rest of the book for the later chapters' blocks
    // (the sections are queued once those are made). Any other is laid out whole.
    const int s = GetState();
    const bool workersWillFormat = s == kQueued || s == kFormatting || s == kInvalidated ||
                                   (s == kNeedsFormat && layout && !layout->BlocksComplete());
    if (!workersWillFormat) return Format(format);
    if (PrefixHolds(format, need)) return false;
    int limit = std::max({kFirstPrefixPages, need.page + kPagesAround + 1,
                          pagesFormat == format ? std::min(2 * m_prefixPages, kMostPrefixPages)
                                                : 0});
    for (;;) {
        FolianPageLayout filler(layout, format);
        filler.FillPages(blocks, heading, limit);
        // More of this growing section's blocks first, then filled again; not while the book
        // makes them on a thread of its own (they join the section once made).
        if (NearGrowingEnd(filler) && !layout->GetBook()->MakesBlocksAhead() &&
            layout->GrowSection(this)) {
            continue;
        }
        if (filler.IsWhole()) {
            Claim();
            TakeWholeRun(filler, format);
            return true;
        }
        if (m_prefixPages > 0 && pagesFormat == format) {
            // The run's first pages are the ones shown already: only the new ones are taken,
            // so the views of the shown pages stay.
            auto& made = filler.pages;
            const int kept = std::min(m_prefixPages, static_cast<int>(made.size()));
            std::move(made.begin() + kept, made.end(), std::back_inserter(pages));
            SetPageCount(static_cast<int>(pages.size()));
        } else {
            TakePages(filler, format);
        }
        m_prefixPages = static_cast<int>(pages.size());
        if (PrefixHolds(format, need)) return true;
        limit = limit > INT32_MAX / 2 ? FolianPageLayout::kAllPages : 2 * limit;
    }
}

bool FolianSection::HasPage(const FolianFormat& format, int n) const {
    if (IsFormattedWith(format)) return true;
    return m_prefixPages > 0 && pagesFormat == format && n >= 0 && n < m_prefixPages;
}

bool FolianSection::NearGrowingEnd(FolianPageLayout& filler) const {
    if (!layout || !layout->IsGrowing(this)) return false;
    if (filler.IsWhole()) return true;
    const auto tail = blocks.end() - static_cast<std::ptrdiff_t>(std::min(kGrowingMargin, blocks.size()));
    const auto& pages = filler.Pages();
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        for (auto frame = (*page)->frames.rbegin(); frame != (*page)->frames.rend(); ++frame) {
            const BookBlock* block = (*frame)->GetBlock();
            if (block != nullptr) return std::find(tail, blocks.end(), block) != blocks.end();
        }
    }
    return false;
}

bool FolianSection::PrefixHolds(const FolianFormat& format, const Need& need) const {
    if (m_prefixPages == 0 || pagesFormat != format) return false;
    // Once the first pages are many, the needed page alone must be among them.
    const int after = m_prefixPages >= kMostPrefixPages ? 0 : kPagesAround;
    if (need.page + after >= m_prefixPages) return false;
    return need.block < 0 || PageOfPosition(need.block, need.offset) + after < m_prefixPages;
}

void FolianSection::TakePages(FolianPageLayout& filler, const FolianFormat& format) {
    for (const auto& page : pages) layout->InvalidatePage(page->viewHandle);
    const int count = filler.PageCount();  // counted before the swap: a cut run counts its pages
    pages.swap(filler.pages);
    SetPageCount(count);
    pagesFormat = format;
    FolianPageLayout::ApplyTabIndents(filler.GetTabIndents());
}

void FolianSection::TakeWholeRun(FolianPageLayout& filler, const FolianFormat& format) {
    TakePages(filler, format);
    m_prefixPages = 0;
    if (Move([](int) { return int{kFormatted}; }) == kWorkerDone) pendingPages.clear();
}

bool FolianSection::FormatInBackground(const std::atomic<bool>* stop) {
    int queued = kQueued;
    if (!state.compare_exchange_strong(queued, kFormatting, std::memory_order_acq_rel)) return false;
    state.notify_all();
    const FolianFormat format = RequestedFormat();
    if (!HasArea(format)) {
        Move([](int) { return int{kNeedsFormat}; });
        return false;
    }
    FolianPageLayout filler(layout, format);
    filler.SetStopFlags(stop, &m_stopRun);
    try {
        Fill(filler);
    } catch (const std::bad_alloc&) {
        // Out of memory: the part made is dropped and the section left to be formatted anew,
        // so nothing waits for this worker; the caller says why.
        Move([](int) { return int{kNeedsFormat}; });
        throw;
    }
    if (!filler.IsWhole()) {
        // Stopped: the part made is dropped, and the section is formatted anew when queued.
        Move([](int) { return int{kNeedsFormat}; });
        return false;
    }
    pendingPages.swap(filler.pages);
    pendingPageCount = filler.PageCount();
    pendingFormat = format;
    pendingTabIndents = filler.GetTabIndents();
    // Only the main thread moves a running section, and only from 3 to 4.
    Move([](int s) { return s == kFormatting ? int{kWorkerDone} : int{kNeedsFormat}; });
    return true;  // the filler deletes the old pending pages, which no one else reads
}

bool FolianSection::MergePending() {
    if (GetState() != kWorkerDone) return false;
    if (pendingPages.empty() || pendingFormat != requestedFormat) {
        // A result no one will merge: formatted again when queued anew.
        pendingPages.clear();
        Move([](int s) { return s == kWorkerDone ? int{kNeedsFormat} : s; });
        return false;
    }
    for (const auto& page : pages) layout->InvalidatePage(page->viewHandle);
    ClearPages(pendingFormat);  // and the first pages filled meanwhile
    SetPageCount(pendingPageCount);
    pages.swap(pendingPages);
    FolianPageLayout::ApplyTabIndents(pendingTabIndents);
    pendingTabIndents.clear();
    Move([](int s) { return s == kWorkerDone ? int{kFormatted} : s; });
    return true;
}

void FolianSection::ClearPages(const FolianFormat& format) {
    m_prefixPages = 0;
    pagesFormat = format;
    pages.clear();
    SetPageCount(0);
}

void FolianSection::SetPageCount(int count) {
    if (pageCount == count) return;
    pageCount = count;
    if (layout) layout->SectionSizesChanged(*this);
}

void FolianSection::BlocksChanged() {
    m_countedBlocks = static_cast<int>(
        std::count_if(blocks.begin(), blocks.end(), [](const BookBlock* b) { return b->counted; }));
    if (layout) layout->SectionSizesChanged(*this);
}

void FolianSection::RemoveBlock(BookBlock* block) {
    Claim();
    const auto at = std::find(blocks.begin(), blocks.end(), block);
    if (at != blocks.end()) blocks.erase(at);
    BlocksChanged();
    for (const auto& page : pages) page->RemoveFramesOfBlock(block);
    layout->InvalidatePage(-1);
    Invalidate();
}

void FolianSection::InsertBlock(BookBlock* block, BookBlock* after) {
    Claim();
    auto at = std::find(blocks.begin(), blocks.end(), after);
    blocks.insert(at == blocks.end() ? at : at + 1, block);
    BlocksChanged();
    layout->InvalidatePage(-1);
    Invalidate();
}

void FolianSection::AppendBlocks(const std::vector<BookBlock*>& more) {
    Claim();
    blocks.insert(blocks.end(), more.begin(), more.end());
    BlocksAppended(m_countedBlocks + static_cast<int>(std::count_if(
        more.begin(), more.end(), [](const BookBlock* b) { return b->counted; })));
}

void FolianSection::TakeRun(std::vector<BookBlock*>&& run, int counted) {
    assert(run.size() >= blocks.size() && std::equal(blocks.begin(), blocks.end(), run.begin()));
    Claim();
    blocks.swap(run);
    // A list reserved for far more than it holds is not kept.
    if (blocks.capacity() > 2 * blocks.size()) blocks.shrink_to_fit();
    run.clear();
    run.shrink_to_fit();
    BlocksAppended(counted);
}

void FolianSection::BlocksAppended(int counted) {
    assert(counted == std::count_if(blocks.begin(), blocks.end(),
                                    [](const BookBlock* b) { return b->counted; }));
    m_countedBlocks = counted;
    if (layout) layout->SectionSizesChanged(*this);
    if (GetState() == kFormatted) Invalidate();
}

void FolianSection::BlockChanged(BookBlock* block) {
    for (const auto& page : pages) page->RemoveFramesOfBlock(block);
    Invalidate();
}
