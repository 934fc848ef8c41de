// FolianPage: removing and reading frames.
#include "book/FolianPage.h"

#include <algorithm>

bool FolianPage::RemoveFramesOfBlock(const BookBlock* block) {
    const auto kept = std::remove_if(frames.begin(), frames.end(),
                                     [block](const auto& f) { return f->block == block; });
    const bool removed = kept != frames.end();
    frames.erase(kept, frames.end());
    return removed;
}

void FolianPage::Clear() {
    frames.clear();
    isContents = false;
    startsChapter = false;
    headerText.Clear();
    viewHandle = 0;
}

BookBlock* FolianPage::FirstBlock(int* start) const {
    if (start) *start = 0;
    if (frames.empty()) return nullptr;
    const BookFrame* first = frames.front().get();
    if (const auto* text = dynamic_cast<const BookFrameText*>(first); text && start)
        *start = text->start;
    return first->block;
}
