// BookDiagramsDocument: a book file in the window that stands in for the book reader: the
// book's title and every diagram in reading order with its caption, in one scrolling view
// (BookDiagramsView). Nothing in it is edited, so it never asks to be saved. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "shell/DocumentController.h"

class BookDiagramList;
class GtkViewHost;

class BookDiagramsDocument : public Document {
  public:
    // The window of the book file at path; null (with a message naming the file) when no book
    // can be read from it.
    static std::unique_ptr<BookDiagramsDocument> Open(const std::string& path,
                                                      DocumentWindowHooks hooks);
    ~BookDiagramsDocument() override;

    std::string DisplayName() const override;
    std::string Path() const override { return m_path; }
    bool IsEdited() const override { return false; }
    bool Save() override { return true; }
    bool SaveAs(const std::string&) override { return false; }
    void Revert() override {}
    void Show() override;

    GtkViewHost& host() { return *m_host; }

  private:
    BookDiagramsDocument(std::string path, std::shared_ptr<const BookDiagramList> list,
                         DocumentWindowHooks hooks);

    std::string m_path;
    DocumentWindowHooks m_hooks;
    std::unique_ptr<GtkViewHost> m_host;
};
