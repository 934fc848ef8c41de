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

namespace {

// Whether block is made from flow or a flow directly under it.
bool MadeFrom(const BookBlock& block, const Flow& flow) {
    return block.flow && (block.flow == &flow || block.flow->parent == &flow);
}

}  // namespace

bool FolianLayout::HasBlockFrom(const Flow& flow) const {
    return std::any_of(blocks.begin(), blocks.end(),
                       [&flow](const auto& block) { return MadeFrom(*block, flow); });
}

std::vector<BookBlock*> FolianLayout::BlocksShowing(const Flow& flow) const {
    // A chapter's blocks are made together: one made means all are.
    std::vector<BookBlock*> shown;
    for (int pass = 0; pass < 2 && shown.empty(); ++pass) {
        if (pass == 1) {
            if (BlocksComplete()) break;
            CompleteBlocks();
        }
        for (const auto& block : blocks)
            if (block->flow == &flow) shown.push_back(block.get());
    }
    return shown;
}

void FolianLayout::EditNoteText(FlowPara* note, const String8& text) {
    if (!note || !OnMainThread("FolianLayout::EditNoteText off the main thread")) return;
    const std::vector<BookBlock*> shown = BlocksShowing(*note);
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
    if (!BlocksComplete() && !HasBlockFrom(*anchorFlow)) {
        // The anchor's chapter is one left for later (a chapter's blocks are made together):
        // those are made now, the note's among them, which need no other.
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
        if (MadeFrom(**it, *anchorFlow)) {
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
    // The run not yet cut into a section holds it too (the growing section is its start).
    const auto inRun = std::find(m_cut.run.begin(), m_cut.run.end(), after);
    if (!BlocksComplete() && inRun != m_cut.run.end()) {
        m_cut.run.insert(inRun + 1, block);
        if (block->counted) ++m_cut.counted;
    }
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
