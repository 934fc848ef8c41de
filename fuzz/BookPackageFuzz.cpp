// Fuzz target of the book package reader: any bytes as a zip archive. The book type here is the
// list of the source's elements, parsed by the book source reader. Every read must give either
// a book or a reason; a book's source is valid UTF-8 without NULs; picture keys are plain names
// without a folder; the pictures of a read keep to the pixel limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "book/BookElement.h"
#include "book/BookSourceReader.h"
#include "foundation/InputLimits.h"
#include "shell/BookPackage.h"

namespace {

struct FuzzBook {
    std::vector<std::unique_ptr<BookElement>> elements;
};

std::unique_ptr<FuzzBook> Parse(const String8& source) {
    if (!source.IsValidUTF8() ||
        std::string_view(source.Text(), size_t(source.Length())).find('\0') !=
            std::string_view::npos)
        std::abort();
    BookSourceReader reader;
    reader.OpenString(source);
    auto book = std::make_unique<FuzzBook>();
    reader.ReadAll(book->elements);
    if (book->elements.empty()) return nullptr;
    return book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BookPackage<FuzzBook> package(Parse);
    auto book = package.ReadBookFromPackageBytes(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if ((book == nullptr) == package.Failure().empty()) std::abort();
    for (const auto& [name, image] : package.Images()) {
        if (!PackageReader::IsPlainEntryName(name) || name.find('/') != std::string::npos)
            std::abort();
        if (uint64_t(image->width) * uint64_t(image->height) > inputlimits::kMaxPicturePixels ||
            image->rgba.size() != size_t(image->width) * size_t(image->height) * 4)
            std::abort();
    }
    return 0;
}
