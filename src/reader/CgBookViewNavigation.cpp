// CgBookView: links, page turns, status bars and the reader's popover.
#include <cstring>

#include "book/BookBlock.h"
#include "book/FlowPara.h"
#include "platform/UrlOpener.h"
#include "reader/CgBookView.h"
#include "reader/TgBookPageView.h"
#include "reader/TgGoPageLayout.h"
#include "shell/CgPopovers.h"

bool CgBookView::goToLink(const String8& link) {
    if (link.IsEmpty()) return false;
    const char* text = link.Text();
    if (FlowPara::IsWebLink(link)) return OpenURL(link);
    if (switchToLanguageLink(link)) return true;
    if (!m_layout) return false;
    String8 id(text[0] == '#' ? text + 1 : text);
    BookBlock* block = m_layout->FindBlockByFlowId(id);
    if (!block) return false;
    FolianPosition target = m_layout->PositionOfBlock(block);
    if (target.m_blockNumber < 0) return false;
    // A book opened without a stored reading position has no current position yet: the page
    // shown is where the history leads back to.
    if (m_layout->current == FolianPosition{})
        m_layout->current = m_layout->PositionOfPage(m_layout->CurrentPageNumber());
    m_layout->GoToPosition(target, true);
    updateView();
    return true;
}

void CgBookView::goToPreviousPage() {
    if (!m_layout) return;
    const int n = m_layout->CurrentPageNumber();
    if (n <= 1) return;
    (void)dismissPopoverAnimated(true);
    hideHistoryAndLinks();
    m_layout->GoToPage(n - 1, false);
    updateView();
}

void CgBookView::goToNextPage() {
    if (!m_layout) return;
    const int n = m_layout->CurrentPageNumber();
    if (n >= m_layout->NumberOfPages()) return;
    (void)dismissPopoverAnimated(true);
    hideHistoryAndLinks();
    m_layout->GoToPage(n + 1, false);
    updateView();
}

void CgBookView::showOrHideStatusBars() {
    m_statusBarIsActive = !m_statusBarIsActive;
    if (const auto delegate = bookViewDelegate.lock()) delegate->showOrHideStatusBars(m_statusBarIsActive);
    if (m_statusBarIsActive && m_layout) m_layout->showHistory = true;
    // Every page shows the new state, so the next tap on any of them reads it back.
    for (TgBookPageView* page : pageViews()) {
        page->setActiveStatus(m_statusBarIsActive);
        page->refreshPageNumber();
    }
}

void CgBookView::showStatusBars(bool show) {
    if (show != m_statusBarIsActive) showOrHideStatusBars();
}

void CgBookView::hideHistoryAndLinks() {
    if (m_layout) m_layout->showHistory = false;
    showStatusBars(false);
}

bool CgBookView::pageSelectIsShown() const {
    const auto delegate = bookViewDelegate.lock();
    return delegate && delegate->pageSelectIsShown();
}

void CgBookView::showPageSelectFrom(const View* sender) {
    showStatusBars(false);
    if (m_layout) m_layout->showHistory = true;
    if (TgBookPageView* page = currentPage()) page->refreshPageNumber();
    if (const auto delegate = bookViewDelegate.lock()) delegate->pageNumberAction(sender);
}

void CgBookView::showTextStyle() {
    if (const auto delegate = bookViewDelegate.lock()) delegate->showTextStyle();
}

void CgBookView::hidePageSelect() {
    if (const auto delegate = bookViewDelegate.lock()) delegate->pageNumberAction(this);
}

void CgBookView::refreshForTextBlock(const BookBlock* block) {
    for (TgBookPageView* page : pageViews()) page->refreshForTextBlock(block);
}

bool CgBookView::dismissPopoverAnimated(bool animated) {
    CgPopovers* popovers = CgPopovers::popovers();
    return popovers && popovers->dismissPopoverAnimated(animated);
}

void CgBookView::presentPopoverWith(std::unique_ptr<View> content, NSUIView* from,
                                    const ViewRect& rect, bool animated) {
    if (CgPopovers* popovers = CgPopovers::popovers())
        popovers->presentPopoverWith(std::move(content), from, rect, true, true, animated, nullptr,
                                     "inline-diagram");
}
