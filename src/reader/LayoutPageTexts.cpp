// LayoutPageTexts: page numbers, running heads and history steps of the layout.
#include "reader/LayoutPageTexts.h"

namespace {

bool Step(bool can, const FolianPosition& p, int* blockNumber, int* textOffset) {
    if (blockNumber) *blockNumber = can ? p.m_blockNumber : -1;
    if (textOffset) *textOffset = can ? p.m_textOffset : 0;
    return can;
}

}  // namespace

int LayoutPageTexts::PageNumberOfPosition(int blockNumber, int textOffset) const {
    FolianPosition p;
    p.m_blockNumber = blockNumber;
    p.m_textOffset = textOffset;
    return m_layout.PageNumberOfPosition(p);
}

String8 LayoutPageTexts::HeaderTextOfPage(int page) const {
    String8 text;
    m_layout.HeaderTextOfPage(page, text);
    return text;
}

String8 LayoutPageTexts::BookTitleText() const {
    String8 text;
    m_layout.BookTitleText(text);
    return text;
}

bool LayoutPageTexts::BackPosition(int* blockNumber, int* textOffset, String8* text) const {
    if (text && m_layout.CanGoBack()) m_layout.BackText(*text);
    return Step(m_layout.CanGoBack(), m_layout.BackPosition(), blockNumber, textOffset);
}

bool LayoutPageTexts::ForwardPosition(int* blockNumber, int* textOffset, String8* text) const {
    if (text && m_layout.CanGoForward()) m_layout.ForwardText(*text);
    return Step(m_layout.CanGoForward(), m_layout.ForwardPosition(), blockNumber, textOffset);
}
