// FolianLayout: construction, cutting blocks into sections, the sections of pages, block
// numbers and blocks, and what the measuring hooks read of the run on their thread.
#include "book/FolianLayout.h"

#include <algorithm>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FolianPageLayout.h"
#include "book/FolianSection.h"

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
                                 bool showComments, LanguageSet requested) {
    book = b;
    if (!book) return;
    bookId = book->element.id;
    languages = requested;
    languages.Intersect(book->GetLanguages());
    if (languages.IsEmpty()) {
        languages = LanguageSet();
        languages.Add(kLanguageEnglish);
    }
    BookBlockList made;
    book->MakeBlocks(made, expandInline, showErrors, showComments, languages);
    std::vector<BookBlock*> added;
    added.reserve(made.size());
    for (auto& block : made) {
        added.push_back(block.get());
        blocks.push_back(std::move(block));
    }
    BuildSections(added);
}

namespace {

bool HasCounted(const std::vector<BookBlock*>& run) {
    return std::any_of(run.begin(), run.end(), [](const BookBlock* b) { return b->counted; });
}

}  // namespace

void FolianLayout::BuildSections(const std::vector<BookBlock*>& list) {
    std::vector<BookBlock*> run;
    String8 runHeading, runningHead;
    int n = 0;
    BookBlock* heldChapter = nullptr;
    for (BookBlock* block : list) {
        if (dynamic_cast<FlowChapter*>(block->flow)) {
            heldChapter = block;  // belongs to what follows; an earlier held one to nothing
            continue;
        }
        if ((block->pageBreak || (block->columnBreak && n > 99)) && HasCounted(run)) {
            sections.push_back(std::make_unique<FolianSection>(this, run, runHeading));
            run.clear();
            n = 0;
            runHeading = runningHead;
        }
        if (heldChapter) {
            run.push_back(heldChapter);
            heldChapter = nullptr;
        }
        block->GetHeaderText(runningHead);
        run.push_back(block);
        ++n;
    }
    if (HasCounted(run)) sections.push_back(std::make_unique<FolianSection>(this, run, runHeading));
}

LanguageSet FolianLayout::GetBookLanguages() const {
    return book ? book->GetLanguages() : LanguageSet();
}

FolianSection* FolianLayout::SectionByNumber(int number) const {
    for (const auto& section : sections)
        if (section->number == number) return section.get();
    return nullptr;
}

FolianSection* FolianLayout::SectionOfBlockNumber(int k, int* firstBlock) const {
    if (k < 0) return nullptr;
    int first = 0;
    for (const auto& section : sections) {
        const int counted = section->CountedBlocks();
        if (k < first + counted) {
            if (firstBlock) *firstBlock = first;
            return section.get();
        }
        first += counted;
    }
    return nullptr;
}

FolianSection* FolianLayout::SectionOfPage(int n, int* firstPage) const {
    if (n < 1) return nullptr;
    int first = 1;
    for (const auto& section : sections) {
        const int count = std::max(section->pageCount, 1);
        if (n < first + count) {
            if (firstPage) *firstPage = first;
            return section.get();
        }
        first += count;
    }
    return nullptr;
}

FolianSection* FolianLayout::SectionHoldingBlock(const BookBlock* block) const {
    for (const auto& section : sections)
        if (section->HoldsBlock(block)) return section.get();
    return nullptr;
}

int FolianLayout::IndexOf(const FolianSection* section) const {
    for (size_t i = 0; i < sections.size(); ++i)
        if (sections[i].get() == section) return static_cast<int>(i);
    return -1;
}

const FolianFormat& FolianLayout::MeasureFormat() const {
    const FolianPageLayout* run = FolianPageLayout::Running();
    return run ? run->format : m_format;
}

float FolianLayout::TabIndentOf(const BookBlockText& block) const {
    const FolianPageLayout* run = FolianPageLayout::Running();
    return run ? run->TabIndentOf(&block) : block.tabIndent;
}
