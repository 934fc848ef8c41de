// FolianLayout: page formats, background and synchronous formatting, page numbers and page
// rectangles.
#include <algorithm>
#include <cstdint>

#include "book/BookFrame.h"
#include "book/FolianLayout.h"
#include "book/FolianSection.h"

bool FolianLayout::SetFormatAndQueue(const FolianFormat& format, std::vector<int>& out) {
    out.clear();
    const bool changed = format != m_format;
    if (changed) m_format = format;
    for (const auto& section : sections) {
        if (changed) section->RequestFormat(format);
        if (BlocksComplete() && section->SetQueued()) out.push_back(section->number);
    }
    return changed || !out.empty();
}

bool FolianLayout::UnqueueSectionOfPosition(const FolianPosition& position,
                                            std::vector<int>& list) {
    const FolianSection* section = SectionOfPositionOrFirst(position, nullptr);
    // A section that got only its first pages keeps its background run listed.
    if (!section || section->HasFirstPagesOnly()) return false;
    const auto at = std::find(list.begin(), list.end(), section->number);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

bool FolianLayout::FormatSection(int number, const std::atomic<bool>* stop) {
    FolianSection* section = SectionByNumber(number);
    if (!section) return false;
    (void)section->FormatInBackground(stop);
    return stop == nullptr || !stop->load();
}

void FolianLayout::AfterFormatSection(int number) {
    (void)AfterFormatSections({number});
}

bool FolianLayout::AfterFormatSections(const std::vector<int>& numbers) {
    bool merged = false;
    for (int number : numbers) {
        FolianSection* section = SectionByNumber(number);
        if (section && section->MergePending()) merged = true;
    }
    if (merged) LayoutChanged(false);
    return merged;
}

void FolianLayout::FormatAll() {
    CompleteBlocks();
    for (const auto& section : sections) section->Format(m_format);
    LayoutChanged(false);
}

bool FolianLayout::FormatIfNeeded(FolianSection* section, const FolianSection::Need& need) {
    if (!section || section->IsFormattedWith(m_format)) return false;
    if (!section->FormatFor(m_format, need)) return false;
    LayoutChanged(false);
    return true;
}

bool FolianLayout::FormatAround(const FolianPosition& position, bool before, bool after) {
    int firstBlock = 0;
    FolianSection* section = SectionOfPositionOrFirst(position, &firstBlock);
    if (!section) return false;
    bool result = false;
    if (!section->IsFormattedWith(m_format)) {
        FormatIfNeeded(section, NeedOfPosition(position, firstBlock));
        result = true;
    }
    const int i = IndexOf(section);
    if (before && i > 0 && FormatIfNeeded(sections[static_cast<size_t>(i - 1)].get(), {}))
        result = true;
    if (after && i + 1 < static_cast<int>(sections.size()) &&
        FormatIfNeeded(sections[static_cast<size_t>(i + 1)].get(), {}))
        result = true;
    return result;
}

FolianSection::Need FolianLayout::NeedOfPosition(const FolianPosition& p, int firstBlock) const {
    FolianSection::Need need;
    if (SectionOfBlockNumber(p.m_blockNumber, nullptr) != nullptr) {
        need.block = p.m_blockNumber - firstBlock;
        need.offset = p.m_textOffset;
    }
    return need;
}

bool FolianLayout::HasUnformattedSections() const {
    return !BlocksComplete() || std::any_of(sections.begin(), sections.end(),
                       [&](const auto& s) { return !s->IsFormattedWith(m_format); });
}

bool FolianLayout::IsPageFormatted(int n) const {
    int first = 0;
    const FolianSection* section = SectionOfPage(n, &first);
    return section && section->HasPage(m_format, n - first);
}

int FolianLayout::NumberOfPages() const {
    return ClampToInt(m_pageSums.Total());
}

KvRect FolianLayout::PageRect(int n, bool formatFirst) {
    if (formatFirst) {
        int first = 0;
        FolianSection* section = SectionOfPage(n, &first);
        FormatIfNeeded(section, FolianSection::Need{n - first});
    }
    return KvRect{ClampToInt(int64_t{m_format.width} * (int64_t{n} - 1)), m_format.top,
                  m_format.width, m_format.height};
}

void FolianLayout::GetPageFrames(int n, intptr_t handle, std::vector<BookFrame*>& out) {
    out.clear();
    int first = 0;
    FolianSection* section = SectionOfPage(n, &first);
    if (!section) return;
    FormatIfNeeded(section, FolianSection::Need{n - first});
    section->GetPageFrames(n - first, handle, out);
}
