// Fuzz target of the book catalogue: any bytes as "books.plist" are read; a catalogue that
// reads is listed, sorted by every key in both directions, filtered by language, and every file
// name it yields passes the file-name rule or is refused. A sort must keep the same books.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "store/BookCatalogue.h"
#include "store/BookList.h"
#include "store/StoreLimits.h"

namespace {

std::vector<const PlistValue*> Sorted(const BookList& list) {
    std::vector<const PlistValue*> books;
    for (const auto& entry : list.ArrayOfBooks()) books.push_back(entry.get());
    std::sort(books.begin(), books.end());
    return books;
}

void TouchNames(const BookList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        const std::string names[] = {list.CoverAt(i), list.CoverAt(i, "de"), list.ThumbAt(i),
                                     list.ThumbAt(i, "zh-cn"), list.FileNameAt(i, true),
                                     list.FileNameAt(i, false)};
        for (const std::string& name : names) {
            if (IsSafeFileName(name) && (name[0] == '.' || name.find('/') != std::string::npos)) std::abort();
        }
        (void)list.TitleAt(i, "en");
        (void)list.IsNewBookAt(i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!BookCatalogue::TryRead(bytes, catalogue, error)) return 0;
    const PlistValue* files = catalogue->Root().Find("Files");
    for (size_t i = 0; files != nullptr && i < files->Items().size(); ++i) {
        const PlistValue* name = files->Items()[i].Find("Name");
        if (name != nullptr && name->IsString()) {
            (void)catalogue->LengthOfFile(name->AsString());
            (void)catalogue->ShaOfFile(name->AsString());
        }
    }
    BookList list(true);
    list.GetBooksFrom(catalogue);
    const auto before = Sorted(list);
    TouchNames(list);
    for (const char* language : {"", "de", "en"}) {
        list.SetLanguage(language);
        for (const bool ascending : {true, false}) {
            for (const char* key : {"Title", "Author", "Publisher", "Series", "Subtitle"}) {
                list.SortByKey(key, ascending);
                for (int s = 0; s < list.NumSections(); ++s) (void)list.NumBooksInSection(s);
            }
        }
        list.SortByLevel();
        list.SortBySku();
        list.SortByDateInStore(true, "");
        list.SortByDateInStore(false, "kv0001,kv0002");
        if (Sorted(list) != before) std::abort();
    }
    for (const int id : {0, 9, 7, 4, 31}) {
        const BookList filtered = list.CopyFilteredByLanguage(id);
        if (filtered.Count() > list.Count()) std::abort();
        TouchNames(filtered);
    }
    return 0;
}
