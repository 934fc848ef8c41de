#include "reader/FolianWindowController.h"

#include <algorithm>

#include "book/FlowBook.h"
#include "foundation/TextModule.h"
#include "platform/GtkToolbarBox.h"
#include "platform/GtkViewHost.h"
#include "reader/CgBookView.h"
#include "platform/GtkWindowFrame.h"
#include "reader/FolianWindowTitle.h"
#include "reader/MgBarWithBook.h"
#include "reader/BookDocument.h"
#include "shell/FolianDocument.h"

FolianWindowController::FolianWindowController(BookDocument& document, bool onScreen, int workers)
    : m_document(document) {
    const ViewSize size = kDefaultContentSize;
    auto bar = std::make_unique<MgBarWithBook>(ViewRect{0, 0, size.width, size.height},
                                               std::weak_ptr<TgBookViewDelegate>(), workers);
    if (onScreen) {
        m_toolbar = std::make_unique<GtkToolbarBox>();
        m_host = std::make_unique<GtkViewHost>(document.DisplayName(), int(size.width),
                                               int(size.height));
        m_host->SetMinimumContentSize(kMinimumContentSize);
        // A book window opens where the last one was closed, at its size.
        KeepWindowFrame(m_host->gtkWindow(), "BookWindowFrame");
        m_bar = static_cast<MgBarWithBook*>(m_host->window().setRootView(std::move(bar)));
        // On screen the first page comes first; the later chapters follow its draw.
        m_bar->bookView().setMakesLaterChaptersAfterDraw(true);
        m_toolbar->Install(toolbarItems(),
                           [this](int32_t tag, int segment) { m_document.toolbarCommand(tag, segment); });
        m_host->SetToolbar(m_toolbar->widget());
        m_host->setKeyHandler([this](bool key) {
            if (key) windowDidBecomeKey();
            else windowDidResignKey();
        });
    } else {
        m_offscreen = std::make_unique<ViewWindow>();
        m_bar = static_cast<MgBarWithBook*>(m_offscreen->setRootView(std::move(bar)));
    }
    window().setFirstResponder(m_bar);
    synchronizeWindowTitle();
}

FolianWindowController::~FolianWindowController() {
    windowWillClose();
    if (m_host != nullptr) {
        m_host->setKeyHandler({});
        m_host->setCloseRequestHandler({});
    }
}

ViewWindow& FolianWindowController::window() const {
    return m_host != nullptr ? m_host->window() : *m_offscreen;
}

void FolianWindowController::show() {
    if (m_host != nullptr) m_host->Show();
}

ViewSize FolianWindowController::contentSize() const {
    return ViewSize{m_bar->frame().width, m_bar->frame().height};
}

void FolianWindowController::setContentSize(ViewSize size) {
    size.width = std::max(size.width, kMinimumContentSize.width);
    size.height = std::max(size.height, kMinimumContentSize.height);
    // The window's own size follows at once; on screen GTK confirms it when it resizes.
    if (window().setContentSize(size)) m_bar->layoutSubviews();
    if (m_host != nullptr) m_host->ResizeContent(size);
}

String8 FolianWindowController::windowTitleForDocumentDisplayName(const FlowBook* book,
                                                                  LanguageSet shown,
                                                                  const String8& displayName) {
    return FolianWindowTitle(book, shown, displayName);
}

void FolianWindowController::synchronizeWindowTitle() {
    const FolianDocument& file = m_document.file();
    const String8 title = windowTitleForDocumentDisplayName(
        &file.Book(), file.Languages(), String8(m_document.DisplayName().c_str()));
    m_title.assign(title.Text(), size_t(title.Length()));
    if (m_host != nullptr) m_host->SetTitle(m_title);
}

void FolianWindowController::windowDidBecomeKey() {
    m_document.setKeyDocument(true);
}

void FolianWindowController::windowDidResignKey() {
    m_document.setKeyDocument(false);
}

void FolianWindowController::windowWillClose() {
    if (m_closed) return;
    m_closed = true;
    m_bar->bookView().cleanupBeforeDelete();
}

std::vector<ToolbarItem> FolianWindowController::toolbarItems() {
    // Short signs keep the toolbar narrower than the smallest window; the command's own name is
    // the tooltip.
    struct Button {
        int id;
        const char* sign;
    };
    static constexpr Button kButtons[] = {
        {CgBookView::kCmdHistoryBack, "\u00AB"},   {CgBookView::kCmdHistoryForward, "\u00BB"},
        {CgBookView::kCmdPreviousPage, "\u2039"},  {CgBookView::kCmdNextPage, "\u203A"},
        {CgBookView::kCmdContents, "\u2630"},
    };
    std::vector<ToolbarItem> items;
    for (const Button& button : kButtons) {
        items.push_back(ToolbarItem{button.id, button.sign, {}, Translate(button.id).Text()});
    }
    items.push_back(ToolbarItem{BookDocument::kColumnControl,
                                Translate(BookDocument::kColumnControl).Text(),
                                {"1", "2", "3", "4"}, {}});
    items.push_back(ToolbarItem{CgBookView::kCmdGameInfo, "i", {},
                                Translate(CgBookView::kCmdGameInfo).Text()});
    return items;
}

void FolianWindowController::validateToolbar() {
    if (m_toolbar == nullptr) return;
    for (const ToolbarItem& item : toolbarItems()) {
        if (!item.segments.empty()) {
            m_toolbar->SetSelectedSegment(item.tag, m_document.selectedSegmentForCmd(item.tag));
            continue;
        }
        m_toolbar->SetEnabled(item.tag, m_document.isToolbarCommandEnabled(item.tag));
    }
}
