// Book image downloads with one fault injected per request kind: each handler is called once,
// with the image only for a sound reply, and the data folder holds nothing but the catalogue
// and rightful new files. Also: at most six transfers at once, and plain-http web images.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "store/BookImageLoader.h"
#include "store/StoreConfig.h"
#include "support/LocalHttpsServer.h"
#include "support/StoreTestEnv.h"

namespace {

using Request = httplib::Request;
using Response = httplib::Response;

const std::string kImage = MakePng(3, 2, 77);

// Asks for name and waits for its one handler call; answers the image's width (0 for none).
int Fetch(const std::string& name) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto answer = std::make_shared<std::promise<int>>();
    BookImageLoader::DownloadImage(name, [calls, answer](BookImage image) {
        if (++*calls == 1) answer->set_value(image ? image->width : 0);
    });
    const int width = answer->get_future().get();
    EXPECT_EQ(calls->load(), 1) << name;
    return width;
}

TEST(BookImageFaultsTest, EachFaultGivesNothingAndLeavesTheFolderAsItWas) {
    LocalHttpsServer server;
    LocalHttpsServer other;
    const std::string port = std::to_string(server.Port());
    server.Get("/books/images/(.*)", [&](const Request& request, Response& response) {
        const std::string name = request.matches[1];
        const std::string kind = name.substr(name.find('_') + 1);
        if (kind == "ok.png") return response.set_content(kImage, "image/png");
        if (kind == "stall.png") {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            return response.set_content(kImage, "image/png");
        }
        if (kind == "500.png") return response.status = 500, response.set_content("{\"a\":1}", "application/json");
        if (kind == "404.png") return void(response.status = 404);
        if (kind == "empty.png") return response.set_content("", "image/png");
        if (kind == "wrong.png") return response.set_content(MakePng(3, 2, 78), "image/png");
        if (kind == "cut.png") {
            return response.set_content_provider(kImage.size(), "image/png", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write(kImage.data(), kImage.size() / 2);
                return true;
            });
        }
        if (kind == "huge.png") {
            return response.set_content_provider(size_t{1} << 30, "image/png", [](size_t, size_t, httplib::DataSink& sink) {
                static const std::string block(65536, 'x');
                return sink.write(block.data(), block.size());
            });
        }
        if (kind == "same.png") return response.set_redirect(server.Url("/books/images/kv0000_ok.png"), 302);
        if (kind == "host.png") return response.set_redirect("https://localhost:" + port + "/books/images/kv0000_ok.png", 302);
        if (kind == "port.png") return response.set_redirect(other.Url("/books/images/kv0000_ok.png"), 302);
        if (kind == "http.png") return response.set_redirect("http://127.0.0.1:" + port + "/books/images/kv0000_ok.png", 302);
        if (kind == "loop.png") return response.set_redirect(server.Url(request.path), 302);
        response.status = 400;
    });
    server.Start();
    other.Start();
    StoreTestEnv env(server.Host(), 1);
    struct Case {
        const char* name;
        int width;  // 3 for a sound reply
    };
    const Case cases[] = {
        {"kv0001_ok.png", 3},    {"kv0002_stall.png", 0}, {"kv0003_500.png", 0},  {"kv0004_404.png", 0},
        {"kv0005_empty.png", 0}, {"kv0006_wrong.png", 0}, {"kv0007_cut.png", 0},  {"kv0008_huge.png", 0},
        {"kv0009_same.png", 3},  {"kv0010_host.png", 0},  {"kv0011_port.png", 0}, {"kv0012_http.png", 0},
        {"kv0013_loop.png", 0},
    };
    std::vector<CatalogueFile> files;
    for (const Case& c : cases) files.push_back({c.name, kImage});
    files.push_back({"kv0000_ok.png", kImage});
    env.InstallCatalogue(CatalogueXml(1, files, {}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Fetch(cases[i].name), cases[i].width) << "case " << i;
        EXPECT_FALSE(BookImageLoader::HasRequestForImage(cases[i].name)) << "case " << i;
    }
    EXPECT_EQ(env.DataEntries(), (std::vector<std::string>{"books.plist", "kv0001_ok.png", "kv0009_same.png"}));
}

TEST(BookImageFaultsTest, UnverifiedCertificatesGiveNothing) {
    for (const auto kind : {LocalHttpsServer::Certificate::kUntrusted, LocalHttpsServer::Certificate::kOtherName}) {
        LocalHttpsServer server(kind);
        server.Get("/books/images/(.*)", [](const Request&, Response& response) { response.set_content(kImage, "image/png"); });
        server.Start();
        StoreTestEnv env(server.Host());
        env.InstallCatalogue(CatalogueXml(1, {{"kv0001_cover.jpg", kImage}}, {}));
        EXPECT_EQ(Fetch("kv0001_cover.jpg"), 0);
        EXPECT_EQ(server.Count("/books/images/(.*)"), 0);
        EXPECT_EQ(env.DataEntries(), std::vector<std::string>{"books.plist"});
    }
}

TEST(BookImageFaultsTest, AtMostSixTransfersAtOnceAndEveryHandlerOnce) {
    LocalHttpsServer server;
    server.SetHandlerDelay(30);
    server.Get("/books/thumbs/(.*)", [](const Request&, Response& response) { response.set_content(kImage, "image/png"); });
    server.Start();
    StoreTestEnv env(server.Host());
    std::vector<CatalogueFile> files;
    for (int i = 0; i < 40; ++i) files.push_back({"kv" + std::to_string(1000 + i) + "_tn.jpg", kImage});
    env.InstallCatalogue(CatalogueXml(1, files, {}));
    CallCounter calls;
    std::atomic<int> images{0};
    for (const CatalogueFile& file : files) {
        EXPECT_EQ(BookImageLoader::GetBookImage(file.name, [&](BookImage image) {
            if (image) ++images;
            calls.Add();
        }), nullptr);
    }
    ASSERT_TRUE(calls.Wait(40));
    EXPECT_EQ(images.load(), 40);
    EXPECT_EQ(server.Count("/books/thumbs/(.*)"), 40);
    EXPECT_LE(server.PeakInFlight(), 6);
    EXPECT_GE(server.PeakInFlight(), 2);  // they did run side by side
    EXPECT_LE(StoreHttpClient().PeakTransfers(), 6);
    EXPECT_EQ(calls.Count(), 40);
}

// A book names web images over plain http and over https: the http ones (whatever the case of
// the scheme) reach no server, not even one on this machine; the https ones come, under the
// same size cap as the store's images.
TEST(BookImageFaultsTest, WebImagesComeOnlyOverHttps) {
    httplib::Server plain;
    std::atomic<int> plainRequests{0};
    plain.Get("/web/(.*)", [&](const Request&, Response& response) {
        ++plainRequests;
        response.set_content(kImage, "image/png");
    });
    const int port = plain.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { plain.listen_after_bind(); });
    LocalHttpsServer secure;
    secure.Get("/web/(.*)", [](const Request& request, Response& response) {
        if (request.matches[1] == "huge.png") {
            return response.set_content_provider(size_t{1} << 30, "image/png", [](size_t, size_t, httplib::DataSink& sink) {
                static const std::string block(65536, 'x');
                return sink.write(block.data(), block.size());
            });
        }
        response.set_content(kImage, "image/png");
    });
    secure.Start();
    {
        StoreTestEnv env(secure.Host());
        const std::string plainBase = "://127.0.0.1:" + std::to_string(port) + "/web/";
        const std::vector<std::pair<std::string, int>> cases = {
            {"http" + plainBase + "a.png", 0},
            {"HTTP" + plainBase + "b.png", 0},
            {secure.Url("/web/a.png"), 3},
            {secure.Url("/web/huge.png"), 0},
        };
        for (const auto& [url, width] : cases) {
            std::promise<int> answer;
            EXPECT_EQ(BookImageLoader::GetWebImage(url, [&](BookImage image) {
                answer.set_value(image ? image->width : 0);
            }), nullptr);
            EXPECT_EQ(answer.get_future().get(), width) << url;
        }
        EXPECT_EQ(plainRequests.load(), 0);
        EXPECT_EQ(secure.Count("/web/(.*)"), 2);
        EXPECT_EQ(env.DataEntries(), std::vector<std::string>{BookImageLoader::WebImageCacheName(secure.Url("/web/a.png"))});
    }
    plain.stop();
    serving.join();
}

}  // namespace
