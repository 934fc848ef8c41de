// FolianSection: the page-level questions of navigation: counted blocks, the page of a
// position, a page's frames, image blocks and the pages of notes.
#include <algorithm>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowComment.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/FolianSection.h"
#include "book/GoData.h"

bool FolianSection::HoldsBlock(const BookBlock* block) const {
    return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
}

int FolianSection::CountedIndexOf(const BookBlock* block) const {
    int k = 0;
    for (const BookBlock* b : blocks) {
        if (b == block) return b->counted ? k : -1;
        if (b->counted) ++k;
    }
    return -1;
}

namespace {

// Calls step(page index, frame, counted blocks met so far) for the frames of pages in order,
// boxes and image bullets left out, until step answers true.
template <typename Step>
void WalkCountedFrames(const std::vector<std::unique_ptr<FolianPage>>& pages, Step step) {
    int sum = 0;
    const BookBlock* last = nullptr;
    for (size_t i = 0; i < pages.size(); ++i) {
        for (const auto& frame : pages[i]->frames) {
            if (dynamic_cast<const BookFrameBox*>(frame.get()) ||
                dynamic_cast<const BookFrameImageBullet*>(frame.get()))
                continue;
            const BookBlock* block = frame->block;
            if (block != last && block && block->counted) {
                ++sum;
                last = block;
            }
            if (step(static_cast<int>(i), *frame, sum)) return;
        }
    }
}

// Whether a frame met after sum counted blocks answers for counted block k at offset: it is
// past block k, or a text frame of block k holding the offset (another thing of block k too).
bool FrameHolds(const BookFrame& frame, int sum, int k, int offset) {
    if (sum <= k) return false;
    const auto* text = dynamic_cast<const BookFrameText*>(&frame);
    return !(text && sum == k + 1 && (offset < text->start || offset >= text->end));
}

}  // namespace

int FolianSection::PageOfPosition(int k, int offset) const {
    int result = static_cast<int>(pages.size());
    WalkCountedFrames(pages, [&](int page, const BookFrame& frame, int sum) {
        if (!FrameHolds(frame, sum, k, offset)) return false;
        result = page;
        return true;
    });
    return result;
}

std::vector<int> FolianSection::PagesOfCountedBlocks() const {
    std::vector<int> result;
    // Blocks are answered in order: when block k is not yet answered by a frame, no later one is.
    WalkCountedFrames(pages, [&](int page, const BookFrame& frame, int sum) {
        while (static_cast<int>(result.size()) < sum &&
               FrameHolds(frame, sum, static_cast<int>(result.size()), 0))
            result.push_back(page);
        return false;
    });
    result.resize(static_cast<size_t>(CountedBlocks()), static_cast<int>(pages.size()));
    return result;
}

void FolianSection::GetPageFrames(int n, intptr_t handle, std::vector<BookFrame*>& out) {
    out.clear();
    if (n < 0 || n >= static_cast<int>(pages.size())) return;
    FolianPage& page = *pages[static_cast<size_t>(n)];
    for (const auto& frame : page.frames) out.push_back(frame.get());
    page.viewHandle = handle;
}

int FolianSection::FigureMoveAtPage(int n) const {
    int result = 0;
    for (size_t i = 0; i < pages.size() && static_cast<int>(i) <= n; ++i) {
        for (const auto& frame : pages[i]->frames) {
            const FlowDiagram* figure = frame->block ? frame->block->GetFlowDiagram() : nullptr;
            if (!figure || !figure->isFig) continue;
            const GoData* game =
                figure->base && figure->base->game ? figure->base->game : figure->game;
            if (!game || game->MoveCount() <= 9) continue;
            result = figure->AtMove();
            break;
        }
    }
    return result;
}

BookBlock* FolianSection::ImageBlockNamed(const String8& name) const {
    for (BookBlock* block : blocks) {
        const FlowImage* image = dynamic_cast<BookBlockImage*>(block) ? block->GetFlowImage() : nullptr;
        if (image && image->image.Name() == name) return block;
    }
    return nullptr;
}

void FolianSection::CollectNotes(int first, std::vector<int>& out, bool withErrors,
                                 bool withComments, int* count) const {
    const std::vector<int> starts = PagesOfCountedBlocks();
    int counted = 0;  // counted blocks before block
    for (const BookBlock* block : blocks) {
        const int index = block->counted ? counted++ : -1;
        if (!dynamic_cast<const BookBlockText*>(block)) continue;
        const FlowPara* para = block->GetFlowPara();
        const bool selected = (para && (para->IsNote() || (withErrors && para->errorParagraph))) ||
                              (withComments && dynamic_cast<const FlowComment*>(block->flow));
        if (!selected) continue;
        const int page = first + (index >= 0 && index < static_cast<int>(starts.size())
                                      ? starts[static_cast<size_t>(index)]
                                      : PageOfPosition(index, 0));
        const auto at = std::lower_bound(out.begin(), out.end(), page);
        if (at == out.end() || *at != page) out.insert(at, page);
        if (count) ++*count;
    }
}
