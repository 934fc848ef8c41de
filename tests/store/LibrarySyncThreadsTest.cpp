// A synchronisation run with thumbnail downloads while the main thread keeps rebuilding and
// drawing the library grid (also run under ThreadSanitizer): the run's notice rebuilds the
// library with the account's books and every thumbnail arrives in its cell.
#include <gtest/gtest.h>

#include <map>

#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "store/FoliansGridView.h"
#include "store/LibraryOpening.h"
#include "store/MgBarWithBookList.h"
#include "SyncTestFixture.h"

namespace {

class LibrarySyncThreadsTest : public ::testing::Test, public SyncWorld {};

TEST_F(LibrarySyncThreadsTest, TheGridRefreshesWhileARunLoadsBooksAndImages) {
    std::vector<CatalogueFile> files;
    std::vector<std::string> entries;
    std::map<std::string, std::string> images;
    const std::vector<std::pair<std::string, std::string>> books = {{"kv0001", book1}, {"kv0002", book2}, {"kv0003", book3}};
    for (const auto& [sku, bytes] : books) {
        files.push_back({sku + "_book.kvbk", bytes});
        images[sku + "_tn.jpg"] = MakePng(60, 90, 100);
        files.push_back({sku + "_tn.jpg", images[sku + "_tn.jpg"]});
        entries.push_back(BookDict({{"SKU", PlistString(sku)}, {"Enabled", "<integer>1</integer>"}}));
    }
    env.InstallCatalogue(CatalogueXml(1, files, entries));
    server.Set([&](BookServerBehaviour& b) {
        b.version = "2";
        b.catalogue = CatalogueXml(2, files, entries);
        b.books = {books.begin(), books.end()};
        b.booksReply = {{"books", {"kv0001", "kv0002", "kv0003"}}};
        b.images = images;
    });
    Options::SetInt(kOptBookInStore, 0);
    ViewWindow window;
    auto* bar = static_cast<MgBarWithBookList*>(window.setRootView(std::make_unique<MgBarWithBookList>(ViewRect{0, 0, 700, 560})));
    std::string error;
    auto surface = ImageSurface::Create(700, 560, error);
    ASSERT_NE(surface, nullptr) << error;
    bar->SwitchToStore(true);  // the store's thumbnails load during the run
    int calls = 0;
    bool success = false;
    ASSERT_TRUE(sync->SyncBooksWithServer(true, [&](bool ok) {
        ++calls;
        success = ok;
    }));
    int passes = 0;
    while (calls == 0) {
        // Every other pass shows the library, which the run's notice fills.
        bar->SwitchToStore(passes % 2 == 0);
        window.Display(surface->canvas(), true);
        MainQueue::Drain();
        ++passes;
    }
    sync->WaitUntilIdle();
    MainQueue::Drain();
    EXPECT_TRUE(success);
    bar->SwitchToStore(false);
    EXPECT_EQ(bar->Titles(), (std::vector<std::string>{"kv0001", "kv0002", "kv0003"}));
    window.Display(surface->canvas(), true);
    FoliansGridView& grid = bar->Grid();
    ASSERT_TRUE(MainQueue::RunUntil([&] {
        for (int i = 0; i < 3; ++i) {
            if (grid.ItemAt(i) == nullptr || grid.ItemAt(i)->Image() == nullptr) return false;
        }
        return true;
    }));
    for (const auto& [sku, bytes] : books) EXPECT_EQ(Stored(sku + "_book.kvbk"), bytes);
}

}  // namespace
