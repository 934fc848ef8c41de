// Library window: the store list of 2,000 books built from the catalogue and the first screen
// of covers (720 x 480: six cells) drawn, the thumbnails stored in the data folder already.
//
// Result (Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, shared 8-core
// machine; a Release build is faster): 13.0 ms per list and first screen, against 100 ms asked.
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "store/FoliansGridView.h"
#include "store/LibraryOpening.h"
#include "store/MgBarWithBookList.h"
#include "support/StoreHooks.h"
#include "support/StoreTestEnv.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StoreListAndFirstScreen(benchmark::State& state) {
    StoreHooks hooks;
    StoreTestEnv env;
    const std::string thumb = MakePng(160, 240, 90);
    std::vector<CatalogueFile> files;
    std::vector<std::string> books;
    for (int i = 0; i < 2000; ++i) {
        const std::string sku = "kv" + std::to_string(1000 + i);
        files.push_back({sku + "_tn.jpg", thumb});
        books.push_back(BookDict({{"SKU", PlistString(sku)}, {"Title", PlistString("Book " + sku)},
                                  {"Enabled", "<integer>1</integer>"}}));
        if (i < 12 && !WriteWholeFile(env.DataPath(sku + "_tn.jpg"), thumb)) state.SkipWithError("cannot store");
    }
    env.InstallCatalogue(CatalogueXml(1, files, books));
    Options::SetInt(kOptBookInStore, 1);
    std::string error;
    auto surface = ImageSurface::Create(720, 480, error);
    for (auto _ : state) {
        ViewWindow window;
        auto* bar = static_cast<MgBarWithBookList*>(
            window.setRootView(std::make_unique<MgBarWithBookList>(ViewRect{0, 0, 720, 480})));
        window.Display(surface->canvas(), true);
        if (bar->Titles().size() != 2000 || bar->Grid().ItemAt(0)->Image() == nullptr) {
            state.SkipWithError("the first screen is not whole");
        }
    }
}
BENCHMARK(BM_StoreListAndFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace
