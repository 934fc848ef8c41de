// FolianPackage: book packages of the program's own books.
#include "shell/FolianPackage.h"

FolianPackage::FolianPackage()
    : BookPackage<FlowBook>([](const String8& source) {
          // A source without any element (only blank lines) is no book.
          return std::unique_ptr<FlowBook>(ReadFlowBookFromString(source));
      }) {}
