// The synchronisation against a local book server that records every request: which requests a
// run sends in each situation, in which order and with which encoded values, what it stores,
// the progress it reports and how a start during a run joins it.
#include "SyncTestFixture.h"

#include <cstdio>

#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "store/BookImageLoader.h"
#include "store/BookList.h"
#include "store/DeviceIdentity.h"

namespace {

using Kinds = std::vector<std::string>;

TEST_F(SyncFixture, RunsSendWhatTheirSituationNeeds) {
    OfferThreeBooks();
    struct Step {
        const char* what;
        std::function<void()> change;  // before the run
        bool force;
        Kinds kinds;
    };
    const Step steps[] = {
        {"first run: catalogue, account, token, books, every book from the end of the list", [] {}, false,
         {"version", "catalogue", "confirm", "token", "books", "book:kv0003", "book:kv0002", "book:kv0001"}},
        {"second unforced run: the account is confirmed, nothing more", [] {}, false, {"version", "confirm"}},
        {"forced run: token and list again; stored books cost no request", [] {}, true,
         {"version", "confirm", "token", "books"}},
        {"a new program version fetches the catalogue although the versions are equal",
         [&] { hooks.system.appVersion = "1.1.0"; }, false, {"version", "catalogue", "confirm"}},
        {"a newer catalogue on the server is fetched",
         [&] {
             server.Set([&](BookServerBehaviour& b) {
                 b.version = "3";
                 b.catalogue = BooksCatalogue(3, {{"kv0001", book1}, {"kv0002", book2}, {"kv0003", book3}});
             });
         },
         false, {"version", "catalogue", "confirm"}},
        {"a possible change in the books makes a confirmed account fetch them once",
         [&] { sync->SetPossibleChangeInBooks(); }, false, {"version", "confirm", "token", "books"}},
        {"and then no more", [] {}, false, {"version", "confirm"}},
        {"an account changed elsewhere fetches its books",
         [&] { server.Set([](BookServerBehaviour& b) { b.confirmState = "changed"; }); }, false,
         {"version", "confirm", "token", "books"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        server.ClearRequests();
        EXPECT_TRUE(RunOnce(step.force));
        EXPECT_EQ(server.Kinds(), step.kinds);
        EXPECT_EQ(sync->SyncBooksState(), DAvSyncBooks::kSucceeded);
    }
    EXPECT_EQ(Stored("kv0001_book.kvbk"), book1);
    EXPECT_EQ(Stored("kv0003_book.kvbk"), book3);
    EXPECT_EQ(hooks.TextOption(kOptFoliansVersion), "1.1.0");
    EXPECT_EQ(hooks.TextOption(kOptBooksBought), "kv0001,kv0002,kv0003");
    EXPECT_EQ(hooks.Setting("FoliansVersion"), "1.1.0");  // written to the settings store too
    EXPECT_EQ(env.DataEntries(), (Kinds{"books.plist", "kv0001_book.kvbk", "kv0002_book.kvbk", "kv0003_book.kvbk"}));
}

TEST_F(SyncFixture, RequestsCarryEncodedValuesAndTheJsonBody) {
    hooks.system.textSettings[kAccountEmailSetting] = " a+b &c@x.org ";
    server.Set([&](BookServerBehaviour& b) {
        b.catalogue = BooksCatalogue(1, {{"kv0001", book1}});
        b.books = {{"kv0001", book1}};
        b.tokenReply = {{"token", "t/k+1=&x y"}, {"error", ""}};
        b.booksReply = {{"books", {"kv0001"}}};
    });
    EXPECT_TRUE(RunOnce(false));
    EXPECT_EQ(hooks.Setting(kAccountEmailSetting), "a+b&c@x.org");  // stored back without blanks
    const std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 6u);
    const std::string device = ComputeDeviceId().Text();
    EXPECT_EQ(requests[0].target, "/books/books.plist.version");
    EXPECT_EQ(requests[1].target, "/books/books.plist");
    EXPECT_EQ(requests[2].method, "GET");
    EXPECT_EQ(requests[2].target, "/api/?email=a%2Bb%26c%40x.org&device=" + PercentEncode(device));
    EXPECT_EQ(requests[3].method, "POST");
    EXPECT_EQ(requests[3].target, "/api/");
    EXPECT_EQ(requests[3].contentType, "application/json");
    const nlohmann::json body = nlohmann::json::parse(requests[3].body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << requests[3].body;
    EXPECT_EQ(body.size(), 3u);
    EXPECT_EQ(body.value("email", ""), "a+b&c@x.org");
    EXPECT_EQ(body.value("device", ""), device);
    const std::string secret = body.value("secret", "");
    EXPECT_EQ(secret.size(), 16u);
    EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos) << secret;
    EXPECT_EQ(requests[4].target, "/api/?token=t%2Fk%2B1%3D%26x%20y&books=all");
    EXPECT_EQ(requests[5].target, "/api/?token=t%2Fk%2B1%3D%26x%20y&sku=kv0001");
    EXPECT_EQ(requests[5].contentType, "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(DAvSyncBooks::ClientSecretText(0x0123456789ABCDEFULL), "0123456789abcdef");
    EXPECT_EQ(DAvSyncBooks::ClientSecretText(0xF0ULL), "00000000000000f0");
}

// Records the delegate's calls.
class RecordingProgress : public BookDownloadProgress {
  public:
    void StartDownload() override { calls.push_back("start"); }
    void UpdateDownloadWithProgress(float progress) override {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", progress);
        calls.push_back(text);
    }
    void EndDownload() override { calls.push_back("end"); }

    Kinds calls;
};

TEST_F(SyncFixture, ThreeBooksReportProgressAndComeInReverseOrder) {
    OfferThreeBooks();
    auto progress = std::make_shared<RecordingProgress>();
    sync->SetDownloadDelegate(progress);
    int notifications = 0;
    const int token = NotificationCenter::Default().AddObserver(kSyncBooksChangedNotification,
                                                                [&](const std::string&, const void*) { ++notifications; });
    EXPECT_TRUE(RunOnce(false));
    NotificationCenter::Default().RemoveObserver(token);
    EXPECT_EQ(progress->calls, (Kinds{"start", "0.333", "start", "0.667", "start", "1.000", "end"}));
    const Kinds kinds = server.Kinds();
    EXPECT_EQ(Kinds(kinds.end() - 3, kinds.end()), (Kinds{"book:kv0003", "book:kv0002", "book:kv0001"}));
    EXPECT_EQ(notifications, 2);  // the list arrived; the run changed books
}

TEST_F(SyncFixture, EveryFormOfTheListIsReadAndKeptInBooksBought) {
    server.Set([&](BookServerBehaviour& b) {
        b.catalogue = BooksCatalogue(1, {{"kv0001", book1}, {"kv0002", book2}});
        b.books = {{"kv0001", book1}, {"kv0002", book2}};
    });
    struct Case {
        nlohmann::json books;
        std::string bought;
        Kinds fetched;
    };
    const Case cases[] = {
        {"", "", {}},
        {"kv0002,kv0001", "kv0002,kv0001", {"book:kv0001", "book:kv0002"}},
        {nlohmann::json::array({"kv0001", "kv0001", "kv0002"}), "kv0001,kv0002", {"book:kv0002", "book:kv0001"}},
        {"kv0001,,kv0002,", "kv0001,kv0002", {"book:kv0002", "book:kv0001"}},
        {nlohmann::json::array(), "", {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        std::remove(env.DataPath("kv0001_book.kvbk").c_str());
        std::remove(env.DataPath("kv0002_book.kvbk").c_str());
        Options::SetText(kOptBooksBought, String8("before"));
        server.Set([&](BookServerBehaviour& b) { b.booksReply = {{"books", cases[i].books}}; });
        server.ClearRequests();
        EXPECT_TRUE(RunOnce(true));
        EXPECT_EQ(hooks.TextOption(kOptBooksBought), cases[i].bought);
        Kinds fetched;
        for (const std::string& kind : server.Kinds()) {
            if (kind.rfind("book:", 0) == 0) fetched.push_back(kind);
        }
        EXPECT_EQ(fetched, cases[i].fetched);
        EXPECT_TRUE(sync->SkippedSkus().empty());
    }
}

TEST_F(SyncFixture, AStartDuringARunJoinsItAndBothHandlersAreCalled) {
    auto gate = std::make_shared<ReplyGate>();
    server.Set([&](BookServerBehaviour& b) {
        b.catalogue = BooksCatalogue(1, {{"kv0001", book1}});
        b.books = {{"kv0001", book1}};
        b.booksReply = {{"books", "kv0001"}};
        b.gateKind = "confirm";
        b.gate = gate;
    });
    Kinds calls;
    EXPECT_TRUE(sync->SyncBooksWithServer(false, [&](bool ok) { calls.push_back(ok ? "first ok" : "first failed"); }));
    ASSERT_TRUE(gate->WaitForArrivals(1));
    EXPECT_EQ(sync->SyncBooksState(), DAvSyncBooks::kWaitingForConfirmation);
    EXPECT_TRUE(sync->SyncBooksWithServer(false, [&](bool ok) { calls.push_back(ok ? "second ok" : "second failed"); }));
    gate->Open();
    EXPECT_TRUE(MainQueue::RunUntil([&] { return calls.size() >= 2; }));
    sync->WaitUntilIdle();
    MainQueue::Drain();
    EXPECT_EQ(calls, (Kinds{"first ok", "second ok"}));
    EXPECT_EQ(server.Kinds(), (Kinds{"version", "catalogue", "confirm", "token", "books", "book:kv0001"}));
}

TEST_F(SyncFixture, AnEmptyEmailEndsTheRunBeforeTheAccountIsAsked) {
    hooks.system.textSettings[kAccountEmailSetting] = "  \t ";
    server.Set([&](BookServerBehaviour& b) { b.catalogue = BooksCatalogue(1, {}); });
    // A failed run is told too (the library window says why it shows nothing).
    int notifications = 0;
    const int token = NotificationCenter::Default().AddObserver(kSyncBooksChangedNotification,
                                                                [&](const std::string&, const void*) { ++notifications; });
    EXPECT_FALSE(RunOnce(false));
    NotificationCenter::Default().RemoveObserver(token);
    EXPECT_GE(notifications, 1);
    EXPECT_EQ(sync->SyncBooksState(), DAvSyncBooks::kFailed);
    EXPECT_EQ(server.Kinds(), (Kinds{"version", "catalogue"}));
    EXPECT_EQ(hooks.Setting(kAccountEmailSetting), "");
}

// What the library window does while a run goes on: it reads the catalogue into its list and
// asks for every thumbnail, whose deliveries it moves to the main thread.
TEST_F(SyncFixture, ImageLoadsAndListRefreshesGoOnDuringARun) {
    constexpr int kBooks = 12;
    std::vector<CatalogueFile> files;
    std::vector<std::string> entries;
    nlohmann::json owned = nlohmann::json::array();
    std::map<std::string, std::string> books;
    std::map<std::string, std::string> images;
    for (int i = 0; i < kBooks; ++i) {
        const std::string sku = "kv" + std::to_string(2000 + i);
        books[sku] = BookBytes(static_cast<char>('a' + i));
        images[sku + "_tn.jpg"] = MakePng(4, 6, static_cast<unsigned char>(i));
        files.push_back({sku + "_book.kvbk", books[sku]});
        files.push_back({sku + "_tn.jpg", images[sku + "_tn.jpg"]});
        entries.push_back(BookDict({{"SKU", PlistString(sku)}, {"Enabled", "<integer>1</integer>"}}));
        owned.push_back(sku);
    }
    const std::string catalogue = CatalogueXml(1, files, entries);
    env.InstallCatalogue(catalogue);
    server.Set([&](BookServerBehaviour& b) {
        b.version = "1";
        b.catalogue = catalogue;
        b.books = books;
        b.images = images;
        b.booksReply = {{"books", owned}};
    });
    bool done = false;
    bool success = false;
    int delivered = 0;
    EXPECT_TRUE(sync->SyncBooksWithServer(true, [&](bool ok) {
        done = true;
        success = ok;
    }));
    for (int refresh = 0; refresh < 3; ++refresh) {
        BookList list(true);
        list.GetBooksFromApp();
        EXPECT_EQ(list.Count(), kBooks);
        for (int i = 0; i < list.Count(); ++i) {
            BookImageLoader::GetBookImage(list.ThumbAt(i), [&](BookImage image) {
                MainQueue::Post([&delivered, image] { delivered += image != nullptr; });
            });
        }
        MainQueue::Drain();
    }
    EXPECT_TRUE(MainQueue::RunUntil([&] { return done && delivered >= kBooks; }));
    sync->WaitUntilIdle();
    MainQueue::Drain();
    EXPECT_TRUE(success);
    for (const auto& [sku, bytes] : books) EXPECT_EQ(Stored(sku + "_book.kvbk"), bytes) << sku;
    for (const auto& [name, bytes] : images) EXPECT_EQ(Stored(name), bytes) << name;
}

}  // namespace
