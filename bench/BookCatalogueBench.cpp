// Book catalogue: reading a catalogue of 2,000 books and 10,000 files, sorting its list by
// every key and filtering it by language.
//
// Results (Release build, shared 8-core machine at load 20; for comparison between changes only):
//   BM_ReadCatalogue 73 ms wall / 38 ms CPU for the 2.6 MB XML catalogue (67 MB/s), peak RSS
//   35 MB for the whole program; BM_SortByEveryKeyAndFilter 9.8 ms wall / 5.2 ms CPU.
#include "foundation/Language.h"
#include "store/BookCatalogue.h"
#include "store/BookList.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Str(const std::string& text) { return "<string>" + text + "</string>"; }

const std::string& CatalogueText() {
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          "<key>Revision</key><integer>7</integer><key>Files</key><array>";
        for (int i = 0; i < 10000; ++i) {
            out += "<dict><key>Name</key>" + Str("kv" + std::to_string(i) + "_cover.jpg") +
                   "<key>Length</key><integer>" + std::to_string(1000 + i) +
                   "</integer><key>Sha</key>" + Str(std::string(40, 'a')) + "</dict>";
        }
        out += "</array><key>Books</key><array>";
        const char* articles[] = {"The ", "A ", "An ", ""};
        for (int i = 0; i < 2000; ++i) {
            const std::string n = std::to_string((i * 7919) % 2000);
            out += "<dict><key>SKU</key>" + Str("kv" + n) + "<key>Enabled</key><integer>1</integer>" +
                   "<key>Title</key><dict><key>en</key>" + Str(std::string(articles[i % 4]) + "Title " + n) +
                   "<key>de</key>" + Str("Titel \xC3\xA9" + n) + "</dict>" + "<key>Author</key>" +
                   Str("Author " + std::to_string(i % 150)) + "<key>Publisher</key>" +
                   Str("Publisher " + std::to_string(i % 12)) + "<key>Series</key>" + Str(std::to_string(i % 9).insert(0, 1, 'S')) +
                   "<key>Volume</key><integer>" + std::to_string(i % 13) + "</integer>" +
                   "<key>Level</key><integer>" + std::to_string(i % 30) + "</integer>" +
                   "<key>Order</key><integer>" + n + "</integer>" +
                   "<key>Languages</key><array>" + Str(i % 3 ? "en" : "de") + "</array></dict>";
        }
        return out + "</array></dict></plist>";
    }();
    return text;
}

void BM_ReadCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        std::shared_ptr<const BookCatalogue> catalogue;
        std::string error;
        if (!BookCatalogue::TryRead(CatalogueText(), catalogue, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(catalogue);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CatalogueText().size()));
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMillisecond);

void BM_SortByEveryKeyAndFilter(benchmark::State& state) {
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    if (!BookCatalogue::TryRead(CatalogueText(), catalogue, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        BookList list(true);
        list.GetBooksFrom(catalogue);
        list.SetLanguage("de");
        list.SortByTitle();
        list.SortByAuthor();
        list.SortByPublisher();
        list.SortByLevel();
        list.SortBySku();
        list.SortByDateInStore(true, "");
        list.SortByKey("Series", false);
        for (const int id : {kLanguageNeutral, kLanguageEnglish, kLanguageGerman}) {
            benchmark::DoNotOptimize(list.CopyFilteredByLanguage(id).Count());
        }
    }
}
BENCHMARK(BM_SortByEveryKeyAndFilter)->Unit(benchmark::kMillisecond);

}  // namespace
