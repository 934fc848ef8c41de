// The book as its stand-in window shows it until books get their own reader window: the title
// and every diagram in reading order, each the display content of the diagram as printed, with
// its caption. Made from a book source file (its includes read from its own folder), a book
// package (".folianz") or a book in memory, laid out in English. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/ViewData.h"

class FlowBook;

class BookDiagramList {
  public:
    struct Entry {
        std::string id;                   // the diagram's element id, empty when it has none
        std::string caption;              // as printed under the diagram
        std::unique_ptr<ViewData> content;
        int coordinates = 6;              // the coordinate style it asks for
    };

    // The list of the book file or package at path; null with why set when no book can be read
    // from it.
    static std::unique_ptr<BookDiagramList> FromFile(const std::string& path, std::string& why);
    // The list of book (which it reads and leaves as it is, but for its layout blocks).
    explicit BookDiagramList(FlowBook& book);
    ~BookDiagramList();

    const std::string& title() const { return m_title; }
    const std::vector<Entry>& entries() const { return m_entries; }

  private:
    std::string m_title;
    std::vector<Entry> m_entries;
};
