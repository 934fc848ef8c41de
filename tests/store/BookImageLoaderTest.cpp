// The image loader against a local HTTPS server: cache, bundle, the newest test, thumbnails
// from "thumbs/", the cover's thumbnail fallback, pending and failed lists, checksums, hostile
// names, huge images, one name asked from many threads at once, and downloads still open when
// their store goes or the program exits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "store/BookImageLoader.h"
#include "store/BookPropertyDict.h"
#include "support/StoreTestEnv.h"

namespace {

using Request = httplib::Request;
using Response = httplib::Response;

const std::string kCover = MakePng(4, 3, 10);
const std::string kThumb = MakePng(2, 1, 20);
const std::string kOther = MakePng(5, 5, 30);

// A server holding images/ and thumbs/ files, answering each as configured.
struct ImageServer {
    LocalHttpsServer server;
    std::map<std::string, std::string> files;  // path below /books/ -> bytes

    void Serve(const std::string& folder) {
        server.Get("/books/" + folder + "/(.*)", [this, folder](const Request& request, Response& response) {
            const auto it = files.find(folder + "/" + request.matches[1].str());
            if (it == files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(it->second, "image/png");
        });
    }
    ImageServer() {
        Serve("images");
        Serve("thumbs");
    }
};

// Handlers keep their delivery alive: a late call after a failed assertion stays harmless.
struct Delivery : std::enable_shared_from_this<Delivery> {
    CallCounter calls;
    std::mutex mutex;
    std::vector<BookImage> images;
    ImageHandler Handler() {
        return [self = shared_from_this()](BookImage image) {
            {
                std::lock_guard<std::mutex> lock(self->mutex);
                self->images.push_back(std::move(image));
            }
            self->calls.Add();
        };
    }
};

int Width(const BookImage& image) { return image ? image->width : 0; }

std::string CatalogueFor(const std::vector<CatalogueFile>& files) { return CatalogueXml(1, files, {}); }

TEST(BookImageLoaderTest, BookImageNames) {
    const struct {
        const char* name;
        bool book;
    } cases[] = {
        {"kv0001_cover.jpg", true}, {"kv1234_x", true}, {"kv0001_", false}, {"kv00a1_cover.jpg", false},
        {"kv0001-cover.jpg", false}, {"KV0001_cover.jpg", false}, {"", false}, {"xkv0001_cover", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(BookImageLoader::IsBookImage(cases[i].name), cases[i].book) << "case " << i;
    }
}

TEST(BookImageLoaderTest, CacheBundleAndTheNewestTest) {
    StoreTestEnv env;
    env.InstallCatalogue(CatalogueFor({{"kv0001_cover.jpg", kCover}}));
    bool newest = true;
    EXPECT_EQ(BookImageLoader::LoadLocalImage("kv0001_cover.jpg", &newest), nullptr);
    EXPECT_TRUE(newest);  // untouched without a cache file

    ASSERT_TRUE(WriteWholeFile(env.DataPath("kv0001_cover.jpg"), kOther));
    EXPECT_EQ(Width(BookImageLoader::LoadLocalImage("kv0001_cover.jpg", &newest)), 5);
    EXPECT_FALSE(newest);
    ASSERT_TRUE(WriteWholeFile(env.DataPath("kv0001_cover.jpg"), kCover));
    EXPECT_EQ(Width(BookImageLoader::LoadLocalImage("kv0001_cover.jpg", &newest)), 4);
    EXPECT_TRUE(newest);
    // A cache file that does not decode gives no image; the flag still tells its checksum.
    ASSERT_TRUE(WriteWholeFile(env.DataPath("kv0001_cover.jpg"), "garbage"));
    EXPECT_EQ(BookImageLoader::LoadLocalImage("kv0001_cover.jpg", &newest), nullptr);
    EXPECT_FALSE(newest);
    // No catalogue entry: nothing to compare with, so the copy counts as the newest.
    ASSERT_TRUE(WriteWholeFile(env.DataPath("free.png"), kThumb));
    EXPECT_EQ(Width(BookImageLoader::LoadLocalImage("free.png", &newest)), 2);
    EXPECT_TRUE(newest);

    ASSERT_TRUE(WriteWholeFile(env.BundlePath("kv0002_tn.jpg"), kThumb));
    EXPECT_EQ(Width(BookImageLoader::LoadBundleImage("kv0002_tn.jpg")), 2);
    EXPECT_EQ(BookImageLoader::LoadBundleImage("../kv0002_tn.jpg"), nullptr);
}

TEST(BookImageLoaderTest, DownloadsStoreOnlyWhatMatchesTheCatalogue) {
    ImageServer images;
    images.files = {{"images/kv0001_cover.jpg", kCover}, {"thumbs/kv0001_tn.jpg", kThumb},
                    {"images/kv0003_cover.jpg", kOther}, {"images/free.png", kCover}};
    images.server.Start();
    StoreTestEnv env(images.server.Host());
    env.InstallCatalogue(CatalogueFor({{"kv0001_cover.jpg", kCover}, {"kv0001_tn.jpg", kThumb},
                                       {"kv0003_cover.jpg", kCover /* the server's copy differs */}}));

    auto delivery = std::make_shared<Delivery>();
    // Missing everywhere: the cover downloads; the thumbnail comes from "thumbs/".
    EXPECT_EQ(BookImageLoader::GetBookImage("kv0001_tn.jpg", delivery->Handler()), nullptr);
    ASSERT_TRUE(delivery->calls.Wait(1));
    EXPECT_EQ(Width(delivery->images[0]), 2);
    EXPECT_EQ(images.server.Count("/books/thumbs/(.*)"), 1);
    EXPECT_EQ(ReadWholeFile(env.DataPath("kv0001_tn.jpg")), kThumb);

    // A missing cover answers the cached thumbnail at once and downloads the cover.
    EXPECT_EQ(Width(BookImageLoader::GetBookImage("kv0001_cover.jpg", delivery->Handler())), 2);
    ASSERT_TRUE(delivery->calls.Wait(2));
    EXPECT_EQ(Width(delivery->images[1]), 4);
    EXPECT_EQ(ReadWholeFile(env.DataPath("kv0001_cover.jpg")), kCover);
    // Now both are cached and the newest: no request.
    const int requests = images.server.Count("/books/images/(.*)");
    EXPECT_EQ(Width(BookImageLoader::GetBookImage("kv0001_cover.jpg", delivery->Handler())), 4);
    EXPECT_EQ(images.server.Count("/books/images/(.*)"), requests);

    // Wrong checksum: nothing stored, the name fails until the failed list is reset.
    BookImageLoader::DownloadImage("kv0003_cover.jpg", delivery->Handler());
    ASSERT_TRUE(delivery->calls.Wait(3));
    EXPECT_EQ(delivery->images[2], nullptr);
    EXPECT_TRUE(BookImageLoader::HasFailedRequestForImage("kv0003_cover.jpg"));
    EXPECT_FALSE(BookImageLoader::HasRequestForImage("kv0003_cover.jpg"));
    const int before = images.server.Count("/books/images/(.*)");
    BookImageLoader::DownloadImage("kv0003_cover.jpg", delivery->Handler());
    EXPECT_EQ(delivery->calls.Count(), 4);  // answered with nothing at once
    EXPECT_EQ(images.server.Count("/books/images/(.*)"), before);
    BookImageLoader::ResetFailedImages();
    images.files["images/kv0003_cover.jpg"] = kCover;
    BookImageLoader::DownloadImage("kv0003_cover.jpg", delivery->Handler());
    ASSERT_TRUE(delivery->calls.Wait(5));
    EXPECT_EQ(Width(delivery->images[4]), 4);
    EXPECT_EQ(images.server.Count("/books/images/(.*)"), before + 1);

    // Not in the catalogue, or not a safe name: not fetched, nothing written.
    for (const std::string& name : std::vector<std::string>{"free.png", "../books.plist", "/etc/passwd", "a\\b.jpg",
                                   std::string("kv0001\0.jpg", 11), std::string(300, 'a'), ".hidden"}) {
        const int count = delivery->calls.Count();
        BookImageLoader::DownloadImage(name, delivery->Handler());
        EXPECT_EQ(delivery->calls.Count(), count + 1);
        EXPECT_EQ(delivery->images.back(), nullptr);
    }
    EXPECT_EQ(images.server.Count("/books/images/(.*)"), before + 1);
    EXPECT_EQ(env.DataEntries(), (std::vector<std::string>{"books.plist", "kv0001_cover.jpg", "kv0001_tn.jpg",
                                                           "kv0003_cover.jpg"}));
}

TEST(BookImageLoaderTest, FailedTransfersLeaveTheNameFree) {
    LocalHttpsServer server;
    std::atomic<int> mode{0};
    const std::string huge = [] {
        std::string png = MakePng(1, 1);
        // Declares 100,000 x 100,000 pixels in its header.
        const unsigned char size[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
        png.replace(16, 8, reinterpret_cast<const char*>(size), 8);
        return png;
    }();
    server.Get("/books/images/(.*)", [&](const Request&, Response& response) {
        switch (mode.load()) {
            case 0: response.status = 500; response.set_content("{\"error\":1}", "application/json"); break;
            case 1: response.status = 404; break;
            case 2: response.set_content("", "image/png"); break;
            case 3: response.set_content(huge, "image/png"); break;
            default: response.set_content(kCover, "image/png");
        }
    });
    server.Start();
    StoreTestEnv env(server.Host());
    env.InstallCatalogue(CatalogueFor({{"kv0001_cover.jpg", kCover}, {"kv0002_cover.jpg", huge}}));
    auto delivery = std::make_shared<Delivery>();
    for (int m = 0; m < 3; ++m) {
        mode = m;
        BookImageLoader::DownloadImage("kv0001_cover.jpg", delivery->Handler());
        ASSERT_TRUE(delivery->calls.Wait(m + 1));
        EXPECT_EQ(delivery->images.back(), nullptr) << "mode " << m;
        // Not a checksum failure (the empty body fails it: it is not the catalogue's file).
        EXPECT_EQ(BookImageLoader::HasFailedRequestForImage("kv0001_cover.jpg"), m == 2) << "mode " << m;
        BookImageLoader::ResetFailedImages();
    }
    EXPECT_EQ(env.DataEntries(), std::vector<std::string>{"books.plist"});
    // The huge image matches its checksum and is kept, but it is never decoded.
    mode = 3;
    BookImageLoader::DownloadImage("kv0002_cover.jpg", delivery->Handler());
    ASSERT_TRUE(delivery->calls.Wait(4));
    EXPECT_EQ(delivery->images.back(), nullptr);
    EXPECT_EQ(BookImageLoader::LoadLocalImage("kv0002_cover.jpg", nullptr), nullptr);
    mode = 4;
    BookImageLoader::DownloadImage("kv0001_cover.jpg", delivery->Handler());
    ASSERT_TRUE(delivery->calls.Wait(5));
    EXPECT_EQ(Width(delivery->images.back()), 4);
}

TEST(BookImageLoaderTest, OneNameFromEightThreadsMakesOneRequestAndCallsEveryHandlerOnce) {
    LocalHttpsServer server;
    std::mutex gate;
    gate.lock();  // holds the reply until every thread has asked
    server.Get("/books/images/(.*)", [&](const Request&, Response& response) {
        std::lock_guard<std::mutex> wait(gate);
        response.set_content(kCover, "image/png");
    });
    server.Start();
    StoreTestEnv env(server.Host());
    env.InstallCatalogue(CatalogueFor({{"kv0001_cover.jpg", kCover}}));
    auto delivery = std::make_shared<Delivery>();
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] { BookImageLoader::DownloadImage("kv0001_cover.jpg", delivery->Handler()); });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(BookImageLoader::HasRequestForImage("kv0001_cover.jpg"));
    gate.unlock();
    ASSERT_TRUE(delivery->calls.Wait(8));
    EXPECT_EQ(server.Count("/books/images/(.*)"), 1);
    for (const BookImage& image : delivery->images) EXPECT_EQ(Width(image), 4);
    EXPECT_FALSE(BookImageLoader::HasRequestForImage("kv0001_cover.jpg"));
    // A request arriving while the last handlers run starts a new download or finds the file.
    EXPECT_EQ(delivery->calls.Count(), 8);
}

TEST(BookImageLoaderTest, WebImagesAreCachedUnderTheirUrlsChecksum) {
    LocalHttpsServer server;
    server.Get("/pictures/(.*)", [](const Request& request, Response& response) {
        if (request.matches[1] == "bad.png") return response.set_content("not an image", "image/png");
        response.set_content(kOther, "image/png");
    });
    server.Start();
    StoreTestEnv env(server.Host());
    auto delivery = std::make_shared<Delivery>();
    const std::string url = server.Url("/pictures/..%2F..%2Fetc%2Fpasswd");
    EXPECT_EQ(BookImageLoader::GetWebImage(url, delivery->Handler()), nullptr);
    ASSERT_TRUE(delivery->calls.Wait(1));
    EXPECT_EQ(Width(delivery->images[0]), 5);
    const std::string cacheName = BookImageLoader::WebImageCacheName(url);
    EXPECT_EQ(cacheName.size(), 40u);
    EXPECT_EQ(env.DataEntries(), std::vector<std::string>{cacheName});
    EXPECT_EQ(Width(BookImageLoader::GetWebImage(url, delivery->Handler())), 5);  // from the cache
    EXPECT_EQ(BookImageLoader::GetWebImage(server.Url("/pictures/bad.png"), delivery->Handler()), nullptr);
    ASSERT_TRUE(delivery->calls.Wait(2));
    EXPECT_EQ(delivery->images[1], nullptr);
    EXPECT_EQ(env.DataEntries(), std::vector<std::string>{cacheName});  // not stored
}

// A download still open when its store goes (a test's end) ends there with null, and the same
// name asked of the next store reaches that store's server instead of joining the old download.
TEST(BookImageLoaderTest, ADownloadOpenWhenItsStoreGoesEndsThere) {
    LocalHttpsServer stalled;
    stalled.Get("/books/thumbs/(.*)", stalled.Stall());
    stalled.Start();
    LocalHttpsServer served;
    served.Get("/books/thumbs/(.*)", [](const Request&, Response& response) { response.set_content(kThumb, "image/png"); });
    served.Start();
    const std::string name = "kv0001_tn.jpg";
    auto first = std::make_shared<Delivery>();
    {
        StoreTestEnv env(stalled.Host(), 60);
        env.InstallCatalogue(CatalogueFor({{name, kThumb}}));
        BookImageLoader::DownloadImage(name, first->Handler());
        EXPECT_TRUE(BookImageLoader::HasRequestForImage(name));
    }
    ASSERT_EQ(first->calls.Count(), 1);
    EXPECT_EQ(first->images[0], nullptr);
    EXPECT_FALSE(BookImageLoader::HasRequestForImage(name));
    StoreTestEnv env(served.Host());
    env.InstallCatalogue(CatalogueFor({{name, kThumb}}));
    auto second = std::make_shared<Delivery>();
    BookImageLoader::DownloadImage(name, second->Handler());
    ASSERT_TRUE(second->calls.Wait(1));
    EXPECT_EQ(Width(second->images[0]), 2);
    EXPECT_EQ(served.Count("/books/thumbs/(.*)"), 1);
}

// The program exits while a download is held by its server: the HTTP client's shut-down still
// calls the handler (with null) and the loader's lists are still there for it. Run in a process
// of its own; the handler ends that process.
TEST(BookImageLoaderDeathTest, ADownloadOpenAtExitEndsWithNull) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Left alive on purpose: exit runs no destructor of these, so the reply stays held.
            auto* server = new LocalHttpsServer;
            server->Get("/books/thumbs/(.*)", server->Stall());
            server->Start();
            auto* env = new StoreTestEnv(server->Host(), 60);
            env->InstallCatalogue(CatalogueFor({{"kv0001_tn.jpg", kThumb}}));
            BookImageLoader::DownloadImage("kv0001_tn.jpg", [](BookImage image) { std::_Exit(image ? 2 : 0); });
            std::exit(1);  // reached the end of exit: the handler was never called
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
