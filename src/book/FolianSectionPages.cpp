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

int FolianSection::PageOfPosition(int k, int offset) const {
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
            if (sum <= k) continue;
            const auto* text = dynamic_cast<const BookFrameText*>(frame.get());
            // A later text frame of block k itself may hold the offset.
            if (text && sum == k + 1 && (offset < text->start || offset >= text->end)) continue;
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(pages.size());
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
    for (const BookBlock* block : blocks) {
        if (!dynamic_cast<const BookBlockText*>(block)) continue;
        const FlowPara* para = block->GetFlowPara();
        const bool selected = (para && (para->IsNote() || (withErrors && para->errorParagraph))) ||
                              (withComments && dynamic_cast<const FlowComment*>(block->flow));
        if (!selected) continue;
        const int page = first + PageOfPosition(CountedIndexOf(block), 0);
        const auto at = std::lower_bound(out.begin(), out.end(), page);
        if (at == out.end() || *at != page) out.insert(at, page);
        if (count) ++*count;
    }
}
