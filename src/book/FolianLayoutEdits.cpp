// FolianLayout: what keeps blocks, sections and pages in step with the book: arriving images,
// notes added, edited and deleted. Each edit waits for a worker formatting the section it
// changes (FolianSection::Claim), so no worker reads a list or a paragraph that changes.
#include <algorithm>

#include "book/BookBlock.h"
#include "book/FlowPara.h"
#include "book/FolianLayout.h"
#include "book/FolianSection.h"
#include "foundation/Assertion.h"
#include "foundation/Hooks.h"
#include "foundation/MainQueue.h"

bool FolianLayout::OnMainThread(const char* what) {
    if (!gSystemHooks || gSystemHooks->IsMainThread()) return true;
    MainQueue::Post([what] { CheckAssertion(0, what, __FILE__, __LINE__); });
    return false;
}

void FolianLayout::ImageLoaded(const String8& name) {
    if (gSystemHooks && !gSystemHooks->IsMainThread()) {
        // The image loader's thread: the sections are invalidated on the main thread, if the
        // layout still exists then.
        std::weak_ptr<bool> alive = m_alive;
        MainQueue::Post([this, alive, name] {
            if (alive.lock()) ImageLoaded(name);
        });
        return;
    }
    for (const auto& section : sections)
        if (section->ImageBlockNamed(name)) section->Invalidate();
}

void FolianLayout::EditNoteText(FlowPara* note, const String8& text) {
    if (!note || !OnMainThread("FolianLayout::EditNoteText off the main thread")) return;
    CompleteBlocks();  // every block showing the note
    std::vector<BookBlock*> shown;
    for (const auto& block : blocks)
        if (block->flow == note) shown.push_back(block.get());
    for (BookBlock* block : shown)
        if (FolianSection* section = SectionHoldingBlock(block)) section->Claim();
    note->SetText(text);
    note->UpdateRuns(languages);
    for (BookBlock* block : shown) UpdateNoteBlock(block);
}

void FolianLayout::UpdateNoteBlock(BookBlock* block) {
    if (!OnMainThread("FolianLayout::UpdateNoteBlock off the main thread")) return;
    FolianSection* section = SectionHoldingBlock(block);
    WillRemoveBlock(block);
    if (section) section->BlockChanged(block);
}

void FolianLayout::InsertNoteBlocks(FlowPara* note) {
    if (!note || !OnMainThread("FolianLayout::InsertNoteBlocks off the main thread")) return;
    const Flow* anchorFlow = note->parent;
    if (!anchorFlow) return;
    if (!BlocksComplete()) {
        // The later chapters' blocks are made now, the note's among them when its anchor is
        // there: those need no other.
        CompleteBlocks();
        for (const auto& block : blocks)
            if (block->flow == note) return;
    }
    note->UpdateRuns(languages);
    BookBlockList made;
    note->MakeBlocks(made, false, nullptr, languages);
    if (made.empty()) return;
    // The last block of the first run made from the anchor flow or its children.
    auto anchor = blocks.end();
    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
        const Flow* flow = (*it)->flow;
        const bool fromAnchor = flow && (flow == anchorFlow || flow->parent == anchorFlow);
        if (fromAnchor) {
            anchor = it;
        } else if (anchor != blocks.end()) {
            break;
        }
    }
    if (anchor == blocks.end()) return;
    BookBlock* after = anchor->get();
    BookBlock* block = made.front().get();
    blocks.insert(anchor + 1, std::move(made.front()));
    if (FolianSection* section = SectionHoldingBlock(after)) section->InsertBlock(block, after);
}

void FolianLayout::DeleteBlock(BookBlock* block) {
    if (!block || !OnMainThread("FolianLayout::DeleteBlock off the main thread")) return;
    if (FolianSection* section = SectionHoldingBlock(block)) {
        WillRemoveBlock(block);
        section->RemoveBlock(block);
    }
    const auto at = std::find_if(blocks.begin(), blocks.end(),
                                 [block](const auto& b) { return b.get() == block; });
    if (at != blocks.end()) blocks.erase(at);
}
