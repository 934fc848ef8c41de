// LayoutPageTexts: the running texts of a page (header, footer, history links) read from a
// book's layout.
#pragma once

#include "book/FolianLayout.h"
#include "reader/PageRunningViews.h"

class LayoutPageTexts : public BookPageTexts {
  public:
    // layout must outlive the adapter.
    explicit LayoutPageTexts(const FolianLayout& layout) : m_layout(layout) {}

    const FolianFormat& PageFormat() const override { return m_layout.GetFormat(); }
    int PageNumberOfPosition(int blockNumber, int textOffset) const override;
    int NumberOfPages() const override { return m_layout.NumberOfPages(); }
    String8 HeaderTextOfPage(int page) const override;
    String8 BookTitleText() const override;
    int MainLanguage() const override { return m_layout.MainLanguage(); }
    bool ShowHistory() const override { return m_layout.showHistory; }
    bool BackPosition(int* blockNumber, int* textOffset, String8* text) const override;
    bool ForwardPosition(int* blockNumber, int* textOffset, String8* text) const override;

  private:
    const FolianLayout& m_layout;
};
