// FolianPackage: book packages of the program's own books.
#pragma once

#include "book/FlowBook.h"
#include "shell/BookPackage.h"

// The package reader of the program's books: the book source entry is read as a book
// (ReadFlowBookFromString).
class FolianPackage : public BookPackage<FlowBook> {
  public:
    FolianPackage();
};
