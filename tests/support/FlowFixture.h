// A small book for tests that read elements into flows one by one: a book (id "b1") with one
// current chapter (id "ch"), and elements read into flows as the book reader hands them over.
#pragma once

#include <string>

#include "book/FlowBook.h"
#include "book/FlowChapter.h"

class FlowPara;

// Parses source ("::p style=text\nbody") into the flow's element and calls ReadAttributes with
// that element and book, as the reader does once the flow is in its chapter.
void ReadInto(Flow& flow, const std::string& source, FlowBook* book = nullptr);

// Add reads an element into a new flow of the element's kind (paragraph kinds and buy, img),
// appends it to the chapter and reads it; null for another element.
struct FlowFixture {
    FlowFixture();
    FlowBook book;
    FlowChapter* chapter;  // owned by book
    Flow* Add(const std::string& source);
    FlowPara* AddPara(const std::string& source);
};
