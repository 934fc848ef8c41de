#include "reader/MgBarWithBook.h"

#include "book/FolianLayout.h"
#include "platform/HorizontalScrollView.h"
#include "platform/ViewWindow.h"
#include "reader/CgBookView.h"
#include "reader/TgBookPageView.h"

MgBarWithBook::MgBarWithBook(const ViewRect& frame, std::weak_ptr<TgBookViewDelegate> document,
                             int workers)
    : NSUIView(frame), m_document(std::move(document)) {
    const ViewRect inside{0, 0, frame.width, frame.height};
    m_scrollView = static_cast<HorizontalScrollView*>(
        addSubview(std::make_unique<HorizontalScrollView>(inside)));
    const ViewSize content = HorizontalScrollView::contentSizeForFrameSize({frame.width, frame.height});
    m_bookView = static_cast<CgBookView*>(m_scrollView->setDocumentView(
        std::make_unique<CgBookView>(ViewRect{0, 0, content.width, content.height}, workers)));
    // Scrolls stop at page starts; the book follows every scroll and asks for its own.
    CgBookView* book = m_bookView;
    m_scrollView->adjustScroll = [book](double x) { return book->alignToPageBoundary(x); };
    m_scrollView->scrolled = [book](double x) { book->boundsDidChange(x); };
    HorizontalScrollView* scroll = m_scrollView;
    m_bookView->onScrollToX = [scroll](double x) { scroll->scrollToX(x); };
    layoutSubviews();
}

MgBarWithBook::~MgBarWithBook() {
    m_bookView->onScrollToX = nullptr;
    m_scrollView->scrolled = nullptr;
    m_bookView->cleanupBeforeDelete();
}

void MgBarWithBook::executeUICmd(int id) {
    m_bookView->executeUICmd(id);
}

bool MgBarWithBook::isCheckedUICmd(int id) const {
    return m_bookView->isCheckedUICmd(id);
}

bool MgBarWithBook::isEnabledUICmd(int id) const {
    return m_bookView->isEnabledUICmd(id);
}

void MgBarWithBook::layoutSubviews() {
    const ViewSize size{frame().width, frame().height};
    m_laidOut = size;
    (void)m_scrollView->setFrame(ViewRect{0, 0, size.width, size.height});
    m_scrollView->layoutIfNeeded();
    const ViewSize content = m_scrollView->contentSize();
    m_bookView->setVisibleSize(content.width, content.height);
}

View* MgBarWithBook::viewOfPane(int pane) const {
    return pane == kBookViewPane ? m_bookView : nullptr;
}

void MgBarWithBook::keyDown(const KeyEvent& event) {
    const bool shift = (event.modifiers & kModifierShift) != 0;
    switch (event.code) {
        case KeyCode::kRightArrow: m_bookView->goToNextPage(); break;
        case KeyCode::kLeftArrow: m_bookView->goToPreviousPage(); break;
        // Page Up and Page Down are the Go menu's keys: the chapters, with Shift the notes.
        case KeyCode::kPageDown:
            executeUICmd(shift ? FolianLayout::kCmdNextNoteAlt : FolianLayout::kCmdNextChapter);
            break;
        case KeyCode::kPageUp:
            executeUICmd(shift ? FolianLayout::kCmdPreviousNoteAlt : FolianLayout::kCmdPreviousChapter);
            break;
        case KeyCode::kHome: m_bookView->goToPageNumber(1); break;
        case KeyCode::kEnd: m_bookView->goToLastPage(); break;
        case KeyCode::kContextMenu: {
            // The menu of the paragraph or diagram Tab stopped at, else of the page's first.
            View* focused = window() != nullptr ? window()->keyFocus() : nullptr;
            auto* page = focused != nullptr ? dynamic_cast<TgBookPageView*>(focused->superview()) : nullptr;
            if (page != nullptr && page->showMenuOfView(focused)) break;
            if (TgBookPageView* first = m_bookView->currentPage()) (void)first->showMenuOfFirstView();
            break;
        }
        default: NSUIView::keyDown(event); break;
    }
}

void MgBarWithBook::layout() {
    if (frame().width != m_laidOut.width || frame().height != m_laidOut.height) layoutSubviews();
}
