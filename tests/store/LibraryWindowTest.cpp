// The library window against a local book server, drawn on image surfaces: the store grid from
// the catalogue with its thumbnails, the library from the account's books, switching modes,
// the paper colour following its option, wide covers centred, single and double clicks, the
// alerts of a sample that cannot be had; and the book table's shared sort.
#include <gtest/gtest.h>

#include <optional>

#include "foundation/AlertQueue.h"
#include "foundation/MainQueue.h"
#include "platform/ImageSurface.h"
#include "platform/NotificationCenter.h"
#include "platform/ReachabilityProvider.h"
#include "platform/ViewWindow.h"
#include "store/DAvSyncBooks.h"
#include "store/FoliansGridView.h"
#include "store/FoliansListView.h"
#include "store/LibraryOpening.h"
#include "store/MgBarWithBookList.h"
#include "support/FakeBookServer.h"
#include "support/RecordingDocumentOpener.h"
#include "support/StoreHooks.h"
#include "support/StoreTestEnv.h"

namespace {

using SkuList = std::vector<std::string>;

class FixedReachability : public ReachabilityProvider {
  public:
    explicit FixedReachability(bool reachable) : m_reachable(reachable) {}
    bool ReadFlags(const std::string&, uint32_t& flags) override {
        flags = m_reachable ? reachflags::kReachable : 0;
        return true;
    }
    bool StartWatching(std::function<void()>) override { return false; }
    void StopWatching() override {}

  private:
    bool m_reachable;
};

std::string Book(const std::string& sku, const std::string& title, const std::string& author, bool enabled = true) {
    return BookDict({{"SKU", PlistString(sku)},
                     {"Title", PlistString(title)},
                     {"Author", PlistString(author)},
                     {"Enabled", enabled ? "<integer>1</integer>" : "<integer>0</integer>"}});
}

// Red, green and blue bytes of a pixel (premultiplied pixels of opaque drawing are plain).
struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.red << "," << c.green << "," << c.blue << ")";
}
Rgb PixelOf(ImageSurface& surface, int x, int y) {
    const uint32_t p = surface.Pixel(x, y);
    return Rgb{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}
constexpr Rgb kSepiaPixel{245, 235, 217};
constexpr Rgb kWhitePixel{255, 255, 255};

class LibraryWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AlertQueue::Clear();
        FoliansListView::ResetSortState();
        // Thumbnails: one stored already, the others fetched; kv0003's is wider than high.
        const std::string thumb1 = MakePng(160, 240, 40);
        const std::string thumb2 = MakePng(120, 180, 90);
        const std::string wide = MakePng(480, 240, 200);
        env.InstallCatalogue(CatalogueXml(
            1,
            {{"kv0001_tn.jpg", thumb1}, {"kv0002_tn.jpg", thumb2}, {"kv0003_tn.jpg", wide},
             {"kv0001_sample.folian", sample}},
            {Book("kv0001", "Beta", "Ono"), Book("kv0002", "Alpha", "Kato"), Book("kv0003", "The Gamma", "Abe"),
             Book("kv0009", "Hidden", "Nobody", false)}));
        ASSERT_TRUE(WriteWholeFile(env.DataPath("kv0001_tn.jpg"), thumb1));
        server.Set([&](BookServerBehaviour& b) {
            b.images = {{"kv0002_tn.jpg", thumb2}, {"kv0003_tn.jpg", wide}};
            b.samples = {{"kv0001", sample}};
        });
        Options::SetInt(kOptBookInStore, 1);
        Options::SetInt(kOptBookSepia, 1);
    }
    void TearDown() override {
        SetLibraryReachabilityProvider(nullptr);
        AlertQueue::Clear();
    }

    // A library window of the size; drawn once.
    MgBarWithBookList& Open(double width = 720, double height = 480) {
        auto* bar = static_cast<MgBarWithBookList*>(
            window.setRootView(std::make_unique<MgBarWithBookList>(ViewRect{0, 0, width, height})));
        EXPECT_TRUE(window.setContentSize(ViewSize{width, height}));
        Draw();
        return *bar;
    }
    // Draws the window whole on a fresh surface.
    ImageSurface& Draw() {
        std::string error;
        const ViewRect frame = window.rootView()->frame();
        surface = ImageSurface::Create(int(frame.width), int(frame.height), error);
        EXPECT_NE(surface, nullptr) << error;
        window.Display(surface->canvas(), true);
        return *surface;
    }
    // Waits until every thumbnail in sight arrived, then draws.
    ImageSurface& DrawWhenLoaded(MgBarWithBookList& bar) {
        FoliansGridView& grid = bar.Grid();
        EXPECT_TRUE(MainQueue::RunUntil([&] {
            for (int i = 0; i < int(grid.Titles().size()); ++i) {
                if (grid.ItemAt(i) != nullptr && grid.ItemAt(i)->Image() == nullptr) return false;
            }
            return true;
        }));
        return Draw();
    }
    std::vector<AlertRecord> Alerts() {
        std::vector<AlertRecord> all;
        AlertRecord record;
        while (AlertQueue::TakeNext(record)) {
            all.push_back(record);
            AlertQueue::RemoveShown();
        }
        return all;
    }

    const std::string sample = std::string(1200, 's');
    StoreHooks hooks;
    FakeBookServer server;
    StoreTestEnv env{server.Host()};
    ViewWindow window;
    std::unique_ptr<ImageSurface> surface;
};

TEST_F(LibraryWindowTest, TheStoreShowsTheEnabledBooksWithTheirThumbnails) {
    MgBarWithBookList& bar = Open();
    EXPECT_EQ(bar.Titles(), (SkuList{"kv0001", "kv0002", "kv0003"}));
    EXPECT_EQ(bar.SelectedSegmentForCmd(331), 1);
    EXPECT_EQ(bar.SelectedSegmentForCmd(330), 1);
    EXPECT_EQ(bar.SelectedSegmentForCmd(464), -1);
    FoliansGridView& grid = bar.Grid();
    ASSERT_EQ(grid.Columns(), 3);
    // The stored thumbnail is there at once; the others arrive from the server.
    ASSERT_NE(grid.ItemAt(0), nullptr);
    EXPECT_NE(grid.ItemAt(0)->Image(), nullptr);
    ImageSurface& picture = DrawWhenLoaded(bar);
    const std::vector<std::string> kinds = server.Kinds();
    EXPECT_EQ(kinds.size(), 2u) << "only the missing thumbnails are fetched";
    // Cells of 220 x 260 centred in 720: a margin of 30. Covers 240 high, 10 from the top.
    EXPECT_EQ(PixelOf(picture, 30 + 110, 130), (Rgb{40, 40, 40}));
    EXPECT_EQ(PixelOf(picture, 250 + 110, 130), (Rgb{90, 90, 90}));
    EXPECT_EQ(PixelOf(picture, 5, 130), kSepiaPixel);
    EXPECT_EQ(PixelOf(picture, 30 + 110, 5), kSepiaPixel) << "above the cover";
    const ViewRect narrow = grid.ItemAt(1)->ImageFrame();
    EXPECT_DOUBLE_EQ(narrow.height, 240);
    EXPECT_DOUBLE_EQ(narrow.width, 160);
    EXPECT_DOUBLE_EQ(narrow.x, 30);
    // The wide cover: 480 wide, reaching 130 beyond its cell on each side.
    const ViewRect wide = grid.ItemAt(2)->ImageFrame();
    EXPECT_DOUBLE_EQ(wide.width, 480);
    EXPECT_DOUBLE_EQ(wide.x, -130);
    EXPECT_DOUBLE_EQ(wide.y, 10);
}

TEST_F(LibraryWindowTest, TheLibraryShowsTheAccountsBooksInCatalogueOrder) {
    Options::SetText(kOptBooksBought, String8(" kv0003,kv0009 , kv0001,unknown"));
    MgBarWithBookList& bar = Open();
    bar.SwitchToStore(false);
    EXPECT_EQ(Options::GetInt(kOptBookInStore), 0);
    EXPECT_EQ(bar.SelectedSegmentForCmd(330), 0);
    EXPECT_FALSE(bar.Grid().InStore());
    // kv0009 is not enabled in the catalogue, "unknown" not in it.
    EXPECT_EQ(bar.Titles(), (SkuList{"kv0001", "kv0003"}));
    Options::SetText(kOptBooksBought, String8(""));
    bar.RefreshState();
    EXPECT_EQ(bar.Titles(), SkuList{});
    Draw();
    EXPECT_EQ(PixelOf(*surface, 140, 130), kSepiaPixel) << "an empty grid";
    bar.SwitchToStore(true);
    EXPECT_EQ(bar.Titles().size(), 3u);
    EXPECT_EQ(window.rootView(), &bar) << "the same window and view";
}

// An empty grid says why it is empty; one with books says nothing.
TEST_F(LibraryWindowTest, AnEmptyGridSaysWhy) {
    Options::SetText(kOptBooksBought, String8(""));
    MgBarWithBookList& bar = Open();
    EXPECT_EQ(bar.EmptyNote(), "");
    bar.SwitchToStore(false);
    EXPECT_EQ(bar.EmptyNote(), "No books in your library yet.");
    Options::SetText(kOptBooksBought, String8("kv0002"));
    bar.RefreshState();
    EXPECT_EQ(bar.EmptyNote(), "");
}

TEST_F(LibraryWindowTest, ASynchronisationNoticeRebuildsTheList) {
    Options::SetInt(kOptBookInStore, 0);
    MgBarWithBookList& bar = Open();
    EXPECT_EQ(bar.Titles(), SkuList{});
    Options::SetText(kOptBooksBought, String8("kv0002"));
    NotificationCenter::Default().Post(kSyncBooksChangedNotification, nullptr);
    EXPECT_EQ(bar.Titles(), SkuList{"kv0002"});
}

TEST_F(LibraryWindowTest, ThePaperColourFollowsItsOptionAtOnce) {
    MgBarWithBookList& bar = Open();
    EXPECT_EQ(bar.Grid().BackgroundColor(), FoliansGridView::kSepia);
    Options::SetInt(kOptBookSepia, 0);
    EXPECT_EQ(bar.Grid().BackgroundColor(), FoliansGridView::kWhite);
    EXPECT_FALSE(window.dirtyRects().empty()) << "a redraw was asked";
    EXPECT_EQ(PixelOf(Draw(), 5, 5), kWhitePixel);
    window.Display(surface->canvas(), true);
    Options::SetInt(kOptShowMoveNumber, Options::GetInt(kOptShowMoveNumber) == 0 ? 1 : 0);
    EXPECT_EQ(bar.Grid().BackgroundColor(), FoliansGridView::kWhite);
    Options::SetInt(kOptBookSepia, 1);
    EXPECT_EQ(PixelOf(Draw(), 5, 5), kSepiaPixel);
}

TEST_F(LibraryWindowTest, OnlyADoubleClickOpensTheSample) {
    RecordingDocumentOpener opener;
    MgBarWithBookList& bar = Open();
    DrawWhenLoaded(bar);
    server.ClearRequests();
    window.MouseDown(ViewPoint{140, 130}, 0, 1);
    window.MouseUp(ViewPoint{140, 130}, 0);
    MainQueue::Drain();
    EXPECT_TRUE(server.Requests().empty());
    window.MouseDown(ViewPoint{140, 130}, 0, 2);
    window.MouseUp(ViewPoint{140, 130}, 0);
    ASSERT_TRUE(MainQueue::RunUntil([&] { return !opener.opened.empty(); }));
    EXPECT_EQ(opener.opened, SkuList{env.DataPath("kv0001_sample.folian")});
    EXPECT_EQ(server.Kinds(), SkuList{"sample:kv0001"});
    EXPECT_TRUE(Alerts().empty());
    // Between the covers nothing is hit.
    window.MouseDown(ViewPoint{5, 130}, 0, 2);
    MainQueue::Drain();
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(LibraryWindowTest, ASampleThatCannotBeHadTellsWhy) {
    struct Case {
        bool reachable;
        int alert;
    };
    for (const Case& c : {Case{true, kStrSampleNotLoaded}, Case{false, kStrServerNotReachable}}) {
        RecordingDocumentOpener opener;
        SetLibraryReachabilityProvider(std::make_shared<FixedReachability>(c.reachable));
        // kv0002 has no sample in the catalogue: nothing is asked, nothing opens.
        OpenBookOfLibrary("kv0002", true);
        ASSERT_TRUE(MainQueue::RunUntil([] { return AlertQueue::Count() > 0; }));
        MainQueue::Drain();
        const std::vector<AlertRecord> alerts = Alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].stringId, c.alert);
        EXPECT_TRUE(opener.opened.empty());
    }
}

TEST_F(LibraryWindowTest, ALibraryBookOpensOnlyFromAMatchingCopy) {
    RecordingDocumentOpener opener;
    // Stored and matching: opened without a request.
    env.InstallCatalogue(CatalogueXml(1, {{"kv0001_book.kvbk", sample}}, {Book("kv0001", "Beta", "Ono")}));
    ASSERT_TRUE(WriteWholeFile(env.DataPath("kv0001_book.kvbk"), sample));
    OpenBookOfLibrary("kv0001", false);
    MainQueue::Drain();
    EXPECT_EQ(opener.opened, SkuList{env.DataPath("kv0001_book.kvbk")});
    EXPECT_TRUE(server.Requests().empty());
}

TEST(BookTableTest, HeaderClicksSortAndShareTheirDirection) {
    StoreHooks hooks;
    auto entries = [] {
        BookList list(true);
        for (const char* xml : {"kv3|Beta|Ono", "kv1|Alpha|Kato", "kv2|Gamma|Abe"}) {
            std::string text(xml);
            const size_t a = text.find('|'), b = text.rfind('|');
            list.AddBook(std::make_shared<const PlistValue>(PlistValue::Dictionary(
                             {{"SKU", PlistValue::String(text.substr(0, a))},
                              {"Title", PlistValue::String(text.substr(a + 1, b - a - 1))},
                              {"Author", PlistValue::String(text.substr(b + 1))}})),
                         false);
        }
        return list;
    };
    FoliansListView first(ViewRect{0, 0, 680, 300});
    FoliansListView second(ViewRect{0, 0, 680, 300});
    first.SetListOfBooks(entries());
    second.SetListOfBooks(entries());
    std::vector<std::string> headers;
    for (const auto& column : first.Columns()) headers.push_back(column.identifier);
    EXPECT_EQ(headers, (SkuList{"SKU", "Title", "Subtitle", "Author", "Publisher"}));
    auto column = [](const FoliansListView& table, const char* key) {
        std::vector<std::string> values;
        for (int row = 0; row < table.NumberOfRows(); ++row) values.push_back(table.ObjectValue(key, row));
        return values;
    };
    first.DidClickTableColumn("Title");
    EXPECT_EQ(column(first, "Title"), (SkuList{"Alpha", "Beta", "Gamma"}));
    first.DidClickTableColumn("Title");
    EXPECT_EQ(column(first, "Title"), (SkuList{"Gamma", "Beta", "Alpha"}));
    first.DidClickTableColumn("Author");
    EXPECT_EQ(column(first, "Author"), (SkuList{"Abe", "Kato", "Ono"}));
    // The other table continues from the shared state: Author ascending, so descending now.
    second.DidClickTableColumn("Author");
    EXPECT_EQ(column(second, "Author"), (SkuList{"Ono", "Kato", "Abe"}));
    EXPECT_EQ(FoliansListView::LastSortKey(), "Author");
    EXPECT_FALSE(FoliansListView::LastSortAscending());
    // A header click through the mouse; rows outside the list do nothing on a double-click.
    MouseEvent click;
    click.location = ViewPoint{130, 5};
    first.mouseDown(click);
    EXPECT_EQ(FoliansListView::LastSortKey(), "Title");
    EXPECT_EQ(column(first, "Subtitle"), (SkuList{"", "", ""}));
    first.DoubleClickOnRow(7);
    first.DoubleClickOnRow(-1);
}

}  // namespace
