// CgBookView: positions, pages, the table of contents and the commands of the book window.
#include <cmath>

#include "book/FlowBook.h"
#include "foundation/Hooks.h"
#include "foundation/Options.h"
#include "reader/BookMarkdown.h"
#include "reader/CgBookView.h"
#include "reader/TgBookPageView.h"
#include "reader/TgGoPageLayout.h"

FolianPosition CgBookView::currentPosition() const {
    return m_layout ? m_layout->current : FolianPosition{};
}

void CgBookView::goToPosition(FolianPosition position, bool saveHistory) {
    if (!m_layout) return;
    updateSubviewsForPosition(position);
    m_layout->GoToPosition(position, saveHistory);
    updateView();
}

void CgBookView::fakeCurrentPosition(const FolianPosition& position) {
    if (m_layout) m_layout->SetCurrentPosition(position);
}

void CgBookView::saveCurrentPosition() {
    if (m_layout) m_layout->SaveReadingPosition();
}

void CgBookView::goToPageNumber(int n, bool saveHistory) {
    if (!m_layout) return;
    goToPosition(m_layout->PositionOfPage(n), saveHistory);
    updateSubviewsForVisibleRectOnly(true);
}

void CgBookView::goToLastPage() {
    if (!m_layout) return;
    goToPageNumber(numberOfPages());
    m_followsLastPage = true;
    m_lastPageShown = m_layout->current;
}

int CgBookView::numberOfPages() const {
    return m_layout ? m_layout->NumberOfPages() : 0;
}

int CgBookView::currentPageNumber() const {
    return m_layout ? m_layout->CurrentPageNumber() : 0;
}

void CgBookView::goHistoryBack() {
    if (!m_layout) return;
    m_layout->GoBack();
    updateView();
}

void CgBookView::goHistoryForward() {
    if (!m_layout) return;
    m_layout->GoForward();
    updateView();
}

bool CgBookView::inTableOfContents() const {
    return m_layout && m_layout->IsContentsPage(m_layout->current);
}

void CgBookView::goToTableOfContents() {
    if (!m_layout) return;
    if (inTableOfContents()) {
        goToPosition(m_positionForResume, true);
        return;
    }
    // A book opened without a stored position has none yet: the page shown is the way back.
    m_positionForResume = m_layout->current == FolianPosition{}
                              ? m_layout->PositionOfPage(m_layout->CurrentPageNumber())
                              : m_layout->current;
    goToPosition(m_layout->TableOfContentsPosition(), true);
}

double CgBookView::alignToPageBoundary(double x) const {
    const double width = m_layout ? m_layout->GetFormat().width : 0;
    return width > 0 ? x - std::fmod(x, width) : x;
}

ViewSize CgBookView::screenSizeOfCommand(int id) {
    switch (id) {
        case 3956: return {320, 568};
        case 3957: return {1024, 768};
        case 3958: return {768, 1024};
        case 3959: return {375, 667};
        case 3960: return {414, 736};
        case 3962: return {1366, 1024};
        case 3963: return {375, 812};
        default: return {320, 480};
    }
}

void CgBookView::executeScreenSizeCmd(int id) {
    const ViewSize size = screenSizeOfCommand(id);
    if (const auto delegate = bookViewDelegate.lock()) delegate->setContentSize(size.width, size.height);
}

namespace {

bool IsScreenSizeCommand(int id) {
    return id >= CgBookView::kCmdFirstScreenSize && id <= CgBookView::kCmdLastScreenSize &&
           id != 3961;
}

// The column count of a column command; 0 for any other id.
int ColumnsOfCommand(int id) {
    switch (id) {
        case CgBookView::kCmdOneColumn: return 1;
        case CgBookView::kCmdTwoColumns: return 2;
        case CgBookView::kCmdThreeColumns: return 3;
        case CgBookView::kCmdFourColumns: return 4;
        default: return 0;
    }
}

bool IsNavigationTarget(int id) {
    return (id >= FolianLayout::kCmdPreviousChapter && id <= FolianLayout::kCmdNextNoteAlt) &&
           id != FolianLayout::kCmdCopyAllText;
}

}  // namespace

bool CgBookView::isEnabledUICmd(int id) const {
    const bool hasBook = m_layout && m_layout->GetBook();
    switch (id) {
        case kCmdHistoryBack: return m_layout && m_layout->CanGoBack();
        case kCmdHistoryForward: return m_layout && m_layout->CanGoForward();
        case kCmdPreviousPage: return currentPageNumber() > 1;
        case kCmdNextPage: return currentPageNumber() < numberOfPages();
        case kCmdContents:
        case kCmdGameInfo:
        case kCmdSaveNotes: return true;
        case kCmdCopyAllNotes:
        case FolianLayout::kCmdCopyAllText:
        case kCmdCopyDiagramsSgf:
        case kCmdCopyMarkdown: return hasBook;
        case TgBookPageView::kCmdCopyDiagramSvg:
        case TgBookPageView::kCmdCopyDiagramSgf: {
            const TgBookPageView* page = currentPage();
            return page && page->isEnabledUICmd(id);
        }
        default: return IsNavigationTarget(id) || IsScreenSizeCommand(id);
    }
}

void CgBookView::executeUICmd(int id) {
    if (const int columns = ColumnsOfCommand(id)) {
        Options::SetInt(kOptBookNumColumns, columns);
        m_numColumns = columns;
        forceLayout();
        return;
    }
    if (IsScreenSizeCommand(id)) {
        executeScreenSizeCmd(id);
        return;
    }
    if (IsNavigationTarget(id)) {
        if (m_layout) goToPosition(m_layout->PositionForCommand(id), true);
        return;
    }
    switch (id) {
        case kCmdHistoryBack: goHistoryBack(); break;
        case kCmdHistoryForward: goHistoryForward(); break;
        case kCmdPreviousPage: goToPreviousPage(); break;
        case kCmdNextPage: goToNextPage(); break;
        case kCmdContents: goToTableOfContents(); break;
        case FolianLayout::kCmdCopyAllText:
            if (m_layout && m_layout->GetBook() && gUIHooks) {
                String8 text;
                m_layout->GetAllText(text);
                (void)gUIHooks->SetClipboardText(text);
            }
            break;
        case kCmdCopyDiagramsSgf:
            if (m_layout && m_layout->GetBook() && gUIHooks) {
                String8 sgf;
                m_layout->GetBook()->DiagramsAsSGF(sgf);
                (void)gUIHooks->SetClipboardText(sgf);
            }
            break;
        case kCmdCopyMarkdown: getAllAsMarkdown(); break;
        case TgBookPageView::kCmdCopyDiagramSvg:
        case TgBookPageView::kCmdCopyDiagramSgf:
            if (TgBookPageView* page = currentPage()) page->executeUICmd(id);
            break;
        case kCmdSaveNotes: saveNotesToFile(); break;
        case kCmdCopyAllNotes: copyAllNotes(); break;
        case kCmdGameInfo:
            if (m_layout) showGameInfo(nullptr, true, nullptr, 0);
            break;
        case kCmdPrint:
            if (const auto delegate = bookViewDelegate.lock()) delegate->printBook();
            break;
        default: break;
    }
}

bool CgBookView::switchToLanguageLink(const String8& link) {
    LanguageSet languages;
    bool ok = true;
    if (languages.Parse(link, &ok) == 0 || !ok) return false;
    if (const auto delegate = bookViewDelegate.lock()) delegate->switchToLanguage(languages);
    return true;
}

void CgBookView::getAllAsMarkdown() {
    std::string markdown;
    if (!m_layout || !gUIHooks || !BookAsMarkdown(*m_layout, markdown)) return;
    String8 text;
    text.AssignBytes(markdown.data(), int(markdown.size()));
    (void)gUIHooks->SetClipboardText(text);
}
