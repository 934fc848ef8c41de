// Helpers of the book tree tests: a resource folder on a scratch folder where include files
// are put, books read from texts, trees described line by line, and books written as text.
#pragma once

#include <memory>
#include <string>

#include "book/FlowBook.h"
#include "support/ScratchFolder.h"

// Installs the fake hooks (settings in memory, the text module on resources/language.tmx) and
// points the resource folder at a scratch folder for the fixture's life.
struct BookTreeEnv {
    BookTreeEnv();
    ~BookTreeEnv();
    // Writes a file of the resource folder.
    void Put(const std::string& name, const std::string& text) const;
    std::string Path(const std::string& name) const { return scratch.Path(name); }
    ScratchFolder scratch;
    std::string savedResources;  // the resource folder before
};

using BookPtr = std::unique_ptr<FlowBook>;
BookPtr ReadBook(const std::string& text);
BookPtr ReadBookFile(const std::string& path);

// The tree, one flow per line in pre-order, indented two blanks per level:
// "kind tag#id seq [errors joined with ' / ']".
std::string Outline(const Flow& root);
// The same without the lines of error paragraphs and notes (what a written book can give back).
std::string WrittenOutline(const Flow& root);
// The flow and its descendants written as book source text.
std::string WriteText(Flow& flow);
// The messages of the book's flows (CollectMessages), one a line.
std::string Messages(const FlowBook& book);
// The first flow (pre-order) whose element id is id; null when none.
Flow* Find(FlowBook& book, const char* id);
