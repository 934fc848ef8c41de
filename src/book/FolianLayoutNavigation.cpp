// FolianLayout: the book view's navigation commands, running heads, link texts, the title,
// the table of contents, internal links, notes and the whole text.
#include <algorithm>
#include <cstdint>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowBook.h"
#include "book/FlowPara.h"
#include "book/FolianLayout.h"
#include "book/FolianSection.h"

std::vector<int> FolianLayout::ChapterStartPages(bool firstOfSectionOnly) const {
    CompleteBlocks();
    std::vector<int> pages;
    int64_t first = 1;
    for (const auto& section : sections) {
        for (size_t i = 0; i < section->pages.size(); ++i) {
            if (!section->pages[i]->startsChapter) continue;
            pages.push_back(ClampToInt(first + static_cast<int64_t>(i)));
            if (firstOfSectionOnly) break;
        }
        first += std::max(section->pageCount, 1);
    }
    return pages;
}

FolianPosition FolianLayout::PositionForCommand(int id) const {
    CompleteBlocks();  // the last page, the next chapter or note may lie in later chapters
    const int cur = PageNumberOfPosition(current);
    int target = cur;
    switch (id) {
        case kCmdPreviousChapter: {
            std::vector<int> list = ChapterStartPages(true);
            if (list.empty() || list.front() >= 2) list.insert(list.begin(), 1);
            target = 1;
            for (int page : list)
                if (page < cur) target = page;
            break;
        }
        case kCmdNextChapter: {
            std::vector<int> list = ChapterStartPages(true);
            const int total = NumberOfPages();
            if (list.empty() || list.back() < total) list.push_back(total);
            const auto after = std::upper_bound(list.begin(), list.end(), cur);
            if (after != list.end()) target = *after;
            break;
        }
        case kCmdFirstPage:
            target = 1;
            break;
        case kCmdLastPage:
            target = NumberOfPages();
            break;
        case kCmdPreviousNote:
        case kCmdPreviousNoteAlt:
        case kCmdNextNote:
        case kCmdNextNoteAlt: {
            std::vector<int> notes;
            CollectNotePages(notes, true, true, nullptr);
            if (id == kCmdPreviousNote || id == kCmdPreviousNoteAlt) {
                const auto before = std::lower_bound(notes.begin(), notes.end(), cur);
                if (before != notes.begin()) target = *(before - 1);
            } else {
                const auto after = std::upper_bound(notes.begin(), notes.end(), cur);
                if (after != notes.end()) target = *after;
            }
            break;
        }
        default:  // the copy command among them: no target
            return FolianPosition{};
    }
    return PositionOfPage(target);
}

void FolianLayout::CollectNotePages(std::vector<int>& list, bool withErrors, bool withComments,
                                    int* count) const {
    CompleteBlocks();
    list.clear();
    if (count) *count = 0;
    int64_t first = 1;
    for (const auto& section : sections) {
        section->CollectNotes(ClampToInt(first), list, withErrors, withComments, count);
        first += std::max(section->pageCount, 1);
    }
}

bool FolianLayout::NoteTextAtPage(int n, String8& text) const {
    int first = 0;
    const FolianSection* section = SectionOfPage(n, &first);
    const int index = n - first;
    if (!section || index >= static_cast<int>(section->pages.size())) return false;
    for (const auto& frame : section->pages[static_cast<size_t>(index)]->frames) {
        const FlowPara* para = frame->block ? frame->block->GetFlowPara() : nullptr;
        if (!para || !para->IsNote()) continue;
        text = para->paragraph.Text();
        return true;
    }
    return false;
}

void FolianLayout::HeaderTextOfPage(int n, String8& text, int* move) const {
    text.Clear();
    if (move) *move = 0;
    int first = 0;
    const FolianSection* section = SectionOfPage(n, &first);
    if (!section) return;
    const int index = n - first;
    text = index < static_cast<int>(section->pages.size())
               ? section->pages[static_cast<size_t>(index)]->headerText
               : section->heading;
    if (move) *move = section->FigureMoveAtPage(index);
}

void FolianLayout::PositionLinkText(const FolianPosition& p, String8& text) const {
    const int page = PageNumberOfPosition(p);
    text.AppendInt(page);
    String8 head;
    HeaderTextOfPage(page, head);
    if (!head.IsEmpty()) text << " (" << head << ")";
}

void FolianLayout::BookTitleText(String8& text) const {
    text.Clear();
    if (book) book->title.Join(languages, ' ', text);
    if (text.IsEmpty()) HeaderTextOfPage(1, text);
    const int language = MainLanguage();
    text.ExpandPlaceholders(language, 0);
    (void)text.ApplyTypography(language);
}

FolianPosition FolianLayout::TableOfContentsPosition() const {
    CompleteBlocks();
    int k = 0;
    for (const auto& section : sections) {
        if (!section->pages.empty() && section->pages.front()->isContents)
            return FolianPosition{k, 0};
        k += section->CountedBlocks();
    }
    return FolianPosition{0, 0};
}

bool FolianLayout::IsContentsPage(const FolianPosition& p) const {
    int firstBlock = 0;
    const FolianSection* section = SectionOfBlockNumber(p.m_blockNumber, &firstBlock);
    int index = 0;
    if (section) {
        index = section->PageOfPosition(p.m_blockNumber - firstBlock, p.m_textOffset);
    } else if (!sections.empty()) {
        section = sections.front().get();
    }
    return section && index < static_cast<int>(section->pages.size()) &&
           section->pages[static_cast<size_t>(index)]->isContents;
}

BookBlock* FolianLayout::FindBlockByFlowId(const String8& id) const {
    if (id.IsEmpty()) return nullptr;  // blocks of flows without id would all match
    const auto find = [&](const FolianSection& section) -> BookBlock* {
        for (BookBlock* block : section.blocks)
            if (block->flow && block->flow->element.id == id) return block;
        return nullptr;
    };
    const FolianSection* own = current.IsReal() ? SectionOfPositionOrFirst(current, nullptr) : nullptr;
    if (own)
        if (BookBlock* block = find(*own)) return block;
    for (const auto& section : sections)
        if (BookBlock* block = find(*section)) return block;
    if (BlocksComplete()) return nullptr;
    // Not among the sections made so far: among the later chapters, then.
    CompleteBlocks();
    return FindBlockByFlowId(id);
}

BookBlock* FolianLayout::BlockOfFlow(const Flow* flow) const {
    if (!flow) return nullptr;
    for (const auto& block : blocks) {
        if (block->flow != flow) continue;
        // A block of the run that is not yet a section has no position until the rest is made.
        if (!BlocksComplete() && InOpenRun(block.get())) break;
        return block.get();
    }
    if (BlocksComplete()) return nullptr;
    CompleteBlocks();
    return BlockOfFlow(flow);
}

void FolianLayout::GetAllText(String8& text) const {
    CompleteBlocks();
    text.Clear();
    for (const auto& block : blocks) {
        if (!dynamic_cast<const BookBlockText*>(block.get())) continue;
        const FlowPara* para = block->GetFlowPara();
        if (!para) continue;
        text << para->paragraph.Text() << "\n\n";
    }
}
