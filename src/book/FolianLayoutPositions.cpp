// FolianLayout: positions, page numbers and named positions; jumps with and without history;
// the reading position kept per book in option BookPositions.
#include <algorithm>
#include <cstdint>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FolianLayout.h"
#include "book/FolianSection.h"
#include "foundation/Options.h"

namespace {

// The counted blocks of section before block (all of them when block is absent).
int CountedBeforeBlock(const FolianSection& section, const BookBlock* block) {
    int k = 0;
    for (const BookBlock* b : section.blocks) {
        if (b == block) break;
        if (b->counted) ++k;
    }
    return k;
}

bool IsInlineDiagram(const BookBlock* block) {
    const auto* diagram = dynamic_cast<const BookBlockDiagram*>(block);
    return diagram && diagram->isInline;
}

// The option's text up to its first NUL byte (a settings file may hold one): texts compare as C
// strings, so a longer text behind a NUL would never be seen to change, and nothing saved.
String8 StoredPositions() {
    String8 list = Options::GetText(kOptBookPositions);
    list.UpdateLength();
    return list;
}

}  // namespace

int FolianLayout::CountedBefore(const FolianSection* section) const {
    const int i = IndexOf(section);
    return ClampToInt(m_countedSums.SumBefore(i < 0 ? m_countedSums.Size() : i));
}

int FolianLayout::FirstPageOf(const FolianSection* section) const {
    const int i = IndexOf(section);
    return ClampToInt(1 + m_pageSums.SumBefore(i < 0 ? m_pageSums.Size() : i));
}

FolianSection* FolianLayout::SectionOfPositionOrFirst(const FolianPosition& p,
                                                      int* firstBlock) const {
    if (firstBlock) *firstBlock = 0;
    FolianSection* section = SectionOfBlockNumber(p.m_blockNumber, firstBlock);
    if (!section && !sections.empty()) section = sections.front().get();
    return section;
}

BookBlock* FolianLayout::CountedBlockAt(int k) const {
    int first = 0;
    const FolianSection* section = SectionOfBlockNumber(k, &first);
    if (!section) return nullptr;
    int seen = 0;
    for (BookBlock* block : section->blocks) {
        if (!block->counted) continue;
        if (seen == k - first) return block;
        ++seen;
    }
    return nullptr;
}

int FolianLayout::PageAtOffset(int x) const {
    const int64_t width = m_format.width;
    if (width <= 0) return 1;
    const int64_t strip = int64_t{x} + width / 2;
    // Rounded towards minus infinity, so that a point left of the strip is no page.
    const int64_t page = (strip >= 0 ? strip / width : (strip - width + 1) / width) + 1;
    return ClampToInt(page);
}

FolianPosition FolianLayout::PositionOfPageFrame(int n, bool last) const {
    int first = 0;
    const FolianSection* section = SectionOfPage(n, &first);
    if (!section) return FolianPosition{0, 0};
    const int k0 = CountedBefore(section);
    if (section->pages.empty()) return FolianPosition{k0, 0};
    const size_t index = std::min(static_cast<size_t>(std::max(n - first, 0)),
                                  section->pages.size() - 1);
    const auto& frames = section->pages[index]->frames;
    if (frames.empty()) return FolianPosition{k0, 0};
    const BookFrame& frame = last ? *frames.back() : *frames.front();
    const auto* text = dynamic_cast<const BookFrameText*>(&frame);
    return FolianPosition{k0 + CountedBeforeBlock(*section, frame.block), text ? text->start : 0};
}

FolianPosition FolianLayout::PositionOfPage(int n) const {
    return PositionOfPageFrame(n, false);
}

FolianPosition FolianLayout::LastPositionOfPage(int n) const {
    return PositionOfPageFrame(n, true);
}

int FolianLayout::PageNumberOfPosition(const FolianPosition& p) const {
    if (sections.empty()) return 0;
    int firstBlock = 0;
    const FolianSection* section = SectionOfBlockNumber(p.m_blockNumber, &firstBlock);
    if (!section) return 1;
    const int first = FirstPageOf(section);
    const int index = section->PageOfPosition(p.m_blockNumber - firstBlock, p.m_textOffset);
    // An offset past the end of the section's last paragraph is still on its last page.
    return first + std::min(index, std::max(section->pageCount, 1) - 1);
}

FolianPosition FolianLayout::PositionOfBlock(const BookBlock* block) const {
    const FolianSection* section = block ? SectionHoldingBlock(block) : nullptr;
    if (!section) return FolianPosition{};
    return FolianPosition{CountedBefore(section) + CountedBeforeBlock(*section, block), 0};
}

PositionInFlow FolianLayout::FlowPositionOf(const FolianPosition& p) const {
    PositionInFlow result;
    int firstBlock = 0;
    const FolianSection* section = SectionOfBlockNumber(p.m_blockNumber, &firstBlock);
    if (!section || !book) return result;
    // The first block with k counted blocks before it: a chapter block in front of the counted
    // block is found first.
    const int k = p.m_blockNumber - firstBlock;
    const BookBlock* b = nullptr;
    int seen = 0;
    for (const BookBlock* block : section->blocks) {
        if (seen == k) {
            b = block;
            break;
        }
        if (block->counted) ++seen;
    }
    if (!b) return result;
    // An inline diagram repeats its paragraph, and a buy block names nothing: the block after
    // them stands for them.
    for (int number = p.m_blockNumber; IsInlineDiagram(b) || !b->flow;) {
        const BookBlock* after = CountedBlockAt(++number);
        if (!after && !BlocksComplete()) {
            CompleteBlocks();  // the block after it is in the chapters made later
            after = CountedBlockAt(number);
        }
        if (!after || !after->flow) break;
        b = after;
    }
    const Flow* flow = b->flow;
    if (!flow) return result;
    if (flow == book) {
        result = PositionInFlow(book->element.id, 0, p.m_textOffset);
        return result;
    }
    // A note or a message shown under a flow is named by that flow: the anchor holds only the
    // chapter's children.
    int offset = p.m_textOffset;
    while (flow->parent && flow->parent != book && !dynamic_cast<const FlowChapter*>(flow) &&
           !dynamic_cast<const FlowChapter*>(flow->parent)) {
        flow = flow->parent;
        offset = 0;
    }
    const auto* chapter = dynamic_cast<const FlowChapter*>(flow);
    if (!chapter) chapter = dynamic_cast<const FlowChapter*>(flow->parent);
    String8 id;
    int n = 0;
    if (!chapter || !chapter->AnchorOf(flow, id, n)) return result;
    result = PositionInFlow(id, n, offset);
    return result;
}

Flow* FolianLayout::FindAnchoredFlow(const PositionInFlow& q) const {
    if (!book || !q.IsNamed()) return nullptr;
    // Chapters first: a book that took its id from its first chapter shares it.
    return book->FindFlowByAnchor(q.flowId, q.n, languages);
}

FolianPosition FolianLayout::PositionOfFlowPosition(const PositionInFlow& q) const {
    const Flow* flow = FindAnchoredFlow(q);
    if (!flow) return FolianPosition{};
    FolianPosition position = PositionOfBlock(BlockOfFlow(flow));
    if (position.IsReal()) position.m_textOffset = std::max(q.m, 0);
    return position;
}

void FolianLayout::GoToPosition(FolianPosition& p, bool saveHistory) {
    int firstBlock = 0;
    FolianSection* section = SectionOfPositionOrFirst(p, &firstBlock);
    if (!section) p = FolianPosition{};
    if (saveHistory) {
        history.Visit(p, current);
        showHistory = true;
    }
    current = p;
    if (section) {
        FormatIfNeeded(section, NeedOfPosition(p, firstBlock));
        LayoutChanged(!saveHistory);
    }
    SaveReadingPosition();
}

void FolianLayout::GoToPage(int n, bool saveHistory) {
    if (n > NumberOfPages()) CompleteBlocks();
    FolianPosition p = PositionOfPage(n);
    GoToPosition(p, saveHistory);
}

void FolianLayout::ScrolledTo(int x) {
    current = PositionAtOffset(x);
    SaveReadingPosition();
}

void FolianLayout::GoBack() {
    FolianPosition p = FolianHistory::Front(history.back);
    if (!history.back.empty()) history.back.pop_front();
    FolianHistory::PushUnique(history.next, current);
    GoToPosition(p, false);
    showHistory = true;
}

void FolianLayout::GoForward() {
    FolianPosition p = FolianHistory::Front(history.next);
    if (!history.next.empty()) history.next.pop_front();
    FolianHistory::PushUnique(history.back, current);
    history.current = current;
    GoToPosition(p, false);
    showHistory = true;
}

void FolianLayout::SaveReadingPosition() {
    Options* options = Options::Get();
    if (!options || Options::NumOptions() <= kOptBookPositions) return;
    String8 list = StoredPositions();
    if (!readingpositions::SetEntry(list, bookId, FlowPositionOf(current).ToText())) return;
    Options::SetText(kOptBookPositions, list);
    options->SaveChanged();
}

void FolianLayout::RestoreReadingPosition() {
    if (!Options::Get() || Options::NumOptions() <= kOptBookPositions) return;
    String8 rest;
    const String8 list = StoredPositions();
    if (!readingpositions::FindEntry(list, bookId, rest) &&
        !readingpositions::FindEntry(list, madeUpId, rest))
        return;
    // The entry needs two commas: "id,#flow,n" or the older "id,block,offset".
    if (rest.FindChar(',') < 0) return;
    // A block number counts through the whole book; an anchor finds its chapter by itself.
    if (rest[0] != '#') CompleteBlocks();
    FolianPosition p = rest.Length() > 0 && rest[0] == '#'
                           ? PositionOfFlowPosition(PositionInFlow::FromText(rest))
                           : FolianPosition::FromText(rest);
    GoToPosition(p, false);
}
