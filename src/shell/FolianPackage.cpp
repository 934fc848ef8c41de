// FolianPackage: book packages of the program's own books.
#include "shell/FolianPackage.h"

FolianPackage::FolianPackage()
    : BookPackage<FlowBook>([](const String8& source) {
          // A source without any element line (any text put in the book's place) is no book.
          std::unique_ptr<FlowBook> book(ReadFlowBookFromString(source));
          return book != nullptr && book->hasElementLine ? std::move(book) : nullptr;
      }) {}
