#include "shell/BookDiagramsDocument.h"

#include <filesystem>

#include "platform/GtkViewHost.h"
#include "shell/BookDiagramList.h"
#include "shell/BookDiagramsView.h"

std::unique_ptr<BookDiagramsDocument> BookDiagramsDocument::Open(const std::string& path,
                                                                 DocumentWindowHooks hooks) {
    std::string why;
    std::shared_ptr<const BookDiagramList> list = BookDiagramList::FromFile(path, why);
    if (list == nullptr) {
        DocumentController::RefuseFile(path, why.c_str());
        return nullptr;
    }
    return std::unique_ptr<BookDiagramsDocument>(
        new BookDiagramsDocument(path, std::move(list), std::move(hooks)));
}

BookDiagramsDocument::BookDiagramsDocument(std::string path,
                                           std::shared_ptr<const BookDiagramList> list,
                                           DocumentWindowHooks hooks)
    : m_path(std::move(path)), m_hooks(std::move(hooks)) {
    m_host = std::make_unique<GtkViewHost>(DisplayName(), int(BookDiagramsView::kWidth),
                                           int(BookDiagramsView::kHeight));
    View* root = m_host->window().setRootView(std::make_unique<BookDiagramsView>(
        ViewRect{0, 0, BookDiagramsView::kWidth, BookDiagramsView::kHeight}, std::move(list)));
    m_host->window().setFirstResponder(root);
    m_host->setCloseRequestHandler([this] {
        if (m_hooks.closeAsked) m_hooks.closeAsked(*this);
        return false;  // the program closes the document when it may
    });
}

BookDiagramsDocument::~BookDiagramsDocument() {
    m_host->setCloseRequestHandler({});
}

std::string BookDiagramsDocument::DisplayName() const {
    return std::filesystem::path(m_path).filename().string();
}

void BookDiagramsDocument::Show() {
    m_host->Show();
}
