// The book loader against a local book server: samples by their address, the token that allows
// no request, the line between an error text and a book, the exact checksum rule, only 200
// replies, the failed list until a synchronisation starts, unsafe SKUs, handlers on the main
// queue; and the remembered checksums following changes of the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "foundation/MainQueue.h"
#include "store/BookLoader.h"
#include "store/DAvSyncBooks.h"
#include "store/LocalFileChecksums.h"
#include "support/FakeBookServer.h"
#include "support/RecordingDocumentOpener.h"
#include "support/StoreHooks.h"
#include "support/StoreTestEnv.h"

namespace {

using Kinds = std::vector<std::string>;

class BookLoaderTest : public ::testing::Test {
  protected:
    // Opens or loads through a new loader; answers what the handler got (nullopt: nothing).
    std::optional<std::string> Load(const std::string& sku, const std::string& token) {
        int calls = 0;
        std::optional<std::string> answer;
        BookLoader::Create(sku, token)->OpenLocalOrRemoteFileWithCompletionHandler([&](std::optional<std::string> path) {
            ++calls;
            answer = std::move(path);
        });
        EXPECT_EQ(calls, 0) << "the handler ran inside the call";
        EXPECT_TRUE(MainQueue::RunUntil([&] { return calls > 0; }));
        MainQueue::Drain();
        EXPECT_EQ(calls, 1);
        return answer;
    }

    // The catalogue lists the files given as name and bytes.
    void Catalogue(const std::vector<CatalogueFile>& files) { env.InstallCatalogue(CatalogueXml(1, files, {})); }

    std::string Stored(const std::string& name) const { return ReadWholeFile(env.DataPath(name)); }

    const std::string sample = std::string(1200, 's');
    const std::string book = std::string(1500, 'b');
    FakeBookServer server;
    StoreTestEnv env{server.Host()};
};

TEST_F(BookLoaderTest, FileNamesAndAddresses) {
    EXPECT_EQ(BookLoader::FileNameForSku("kv0001", true), "kv0001_sample.folian");
    EXPECT_EQ(BookLoader::FileNameForSku("kv0001", false), "kv0001_book.kvbk");
    EXPECT_EQ(BookLoader::RemoteUrlForSampleSku("kv0001"), "https://" + server.Host() + "/books/samples/kv0001_sample.folian");
    EXPECT_EQ(BookLoader::LocalPathForSku("kv0001", false), env.DataPath("kv0001_book.kvbk"));
    for (const char* sku : {"../x", "a/b", "", ".kv", "kv 1", "kv\\1"}) {
        EXPECT_EQ(BookLoader::LocalPathForSku(sku, false), "") << sku;
        EXPECT_FALSE(BookLoader::Create(sku, "t")->IsLocal()) << sku;
    }
    EXPECT_TRUE(BookLoader::Create("kv0001", "")->IsSample());
    EXPECT_FALSE(BookLoader::Create("kv0001", "t")->IsSample());
}

TEST_F(BookLoaderTest, TheEmptyTokenLoadsTheSampleEvenWhenTheBookIsOwned) {
    Catalogue({{"kv0001_sample.folian", sample}, {"kv0001_book.kvbk", book}});
    server.Set([&](BookServerBehaviour& b) {
        b.samples = {{"kv0001", sample}};
        b.books = {{"kv0001", book}};
    });
    EXPECT_EQ(Load("kv0001", ""), env.DataPath("kv0001_sample.folian"));
    const std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/books/samples/kv0001_sample.folian");
    EXPECT_EQ(Stored("kv0001_sample.folian"), sample);
    // Stored now: the next load costs no request.
    EXPECT_EQ(Load("kv0001", ""), env.DataPath("kv0001_sample.folian"));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(BookLoaderTest, AFullBookIsAskedWithTheEncodedToken) {
    Catalogue({{"kv0001_book.kvbk", book}});
    server.Set([&](BookServerBehaviour& b) { b.books = {{"kv0001", book}}; });
    EXPECT_EQ(Load("kv0001", "a+b&c=d"), env.DataPath("kv0001_book.kvbk"));
    const std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/?token=a%2Bb%26c%3Dd&sku=kv0001");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(Stored("kv0001_book.kvbk"), book);
}

TEST_F(BookLoaderTest, TheNoRequestTokenOpensOnlyAMatchingLocalCopy) {
    RecordingDocumentOpener opener;
    Catalogue({{"kv0001_book.kvbk", book}});
    server.Set([&](BookServerBehaviour& b) { b.books = {{"kv0001", book}}; });
    const std::string token(BookLoader::kNoRequestToken);
    EXPECT_EQ(Load("kv0001", token), std::nullopt);
    EXPECT_FALSE(BookLoader::Create("kv0001", token)->OpenLocalFile());
    ASSERT_TRUE(WriteWholeFile(env.DataPath("kv0001_book.kvbk"), book));
    EXPECT_EQ(Load("kv0001", "prefix-" + token), env.DataPath("kv0001_book.kvbk"));
    EXPECT_TRUE(BookLoader::Create("kv0001", token)->OpenLocalFile());
    EXPECT_TRUE(opener.opened.empty()) << "opened off the main queue";
    MainQueue::Drain();
    EXPECT_EQ(opener.opened, Kinds{env.DataPath("kv0001_book.kvbk")});
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(BookLoader::HasFailedRequestForBook("kv0001", false));  // a refusal is no failure
}

TEST_F(BookLoaderTest, EachReplyIsStoredOnlyWhenSoundAndWhole) {
    struct Case {
        const char* what;
        std::string catalogued;  // the bytes the catalogue lists; empty: no entry for the file
        int status;
        std::string body;
        bool stored;
    };
    const std::string kilobyte(1000, 'k');
    const std::string kilobytePlusOne(1001, 'k');
    const Case cases[] = {
        {"1001 bytes with the catalogue's checksum", kilobytePlusOne, 200, kilobytePlusOne, true},
        {"1000 bytes are an error text, even with the right checksum", kilobyte, 200, kilobyte, false},
        {"the wrong checksum", book, 200, std::string(1500, 'x'), false},
        {"the right bytes on a 500 reply", book, 500, book, false},
        {"no catalogue entry: not even asked", "", 200, book, false},
        {"the catalogue's length passed", std::string(1200, 'b'), 200, book, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string sku = "kv" + std::to_string(1000 + i);
        const std::string name = sku + "_book.kvbk";
        Catalogue(c.catalogued.empty() ? std::vector<CatalogueFile>{} : std::vector<CatalogueFile>{{name, c.catalogued}});
        server.Set([&](BookServerBehaviour& b) {
            b.fault = [&c](const RecordedRequest&, httplib::Response& response) {
                response.status = c.status;
                response.set_content(c.body, "application/octet-stream");
                return true;
            };
        });
        server.ClearRequests();
        const auto answer = Load(sku, "t");
        EXPECT_EQ(answer, c.stored ? std::optional<std::string>(env.DataPath(name)) : std::nullopt);
        EXPECT_EQ(Stored(name), c.stored ? c.body : "");
        EXPECT_EQ(server.Requests().size(), c.catalogued.empty() ? 0u : 1u);
        EXPECT_EQ(BookLoader::HasFailedRequestForBook(sku, false), !c.stored && !c.catalogued.empty());
        EXPECT_EQ(env.DataEntries().size(), c.stored ? 2u : 1u) << "a temporary file was left";
        std::remove(env.DataPath(name).c_str());
    }
}

TEST_F(BookLoaderTest, AFailedFileIsNotAskedAgainUntilASynchronisationStarts) {
    StoreHooks hooks;
    Catalogue({{"kv0001_book.kvbk", book}});
    server.Set([&](BookServerBehaviour& b) { b.books = {{"kv0001", "short error text"}}; });
    EXPECT_EQ(Load("kv0001", "t"), std::nullopt);
    EXPECT_EQ(Load("kv0001", "t"), std::nullopt);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(BookLoader::HasFailedRequestForBook("kv0001", false));
    EXPECT_FALSE(BookLoader::HasFailedRequestForBook("kv0001", true));
    {
        DAvSyncBooks sync;
        server.Set([](BookServerBehaviour& b) {
            b.fault = [](const RecordedRequest&, httplib::Response& response) { return response.status = 503, true; };
        });
        bool done = false;
        sync.SyncBooksWithServer(false, [&](bool) { done = true; });
        EXPECT_FALSE(BookLoader::HasFailedRequestForBook("kv0001", false));  // emptied by the start
        EXPECT_TRUE(MainQueue::RunUntil([&] { return done; }));
        sync.WaitUntilIdle();
        MainQueue::Drain();
    }
    server.Set([&](BookServerBehaviour& b) {
        b.fault = nullptr;
        b.books = {{"kv0001", book}};
    });
    server.ClearRequests();
    EXPECT_EQ(Load("kv0001", "t"), env.DataPath("kv0001_book.kvbk"));
    EXPECT_EQ(server.Kinds(), Kinds{"book:kv0001"});
}

TEST_F(BookLoaderTest, ABadDownloadNeverTouchesTheStoredCopy) {
    const std::string edition2(1500, '2');
    Catalogue({{"kv0001_book.kvbk", edition2}});
    ASSERT_TRUE(WriteWholeFile(env.DataPath("kv0001_book.kvbk"), book));  // an older edition
    server.Set([&](BookServerBehaviour& b) { b.books = {{"kv0001", std::string(1500, 'x')}}; });
    auto loader = BookLoader::Create("kv0001", "t");
    EXPECT_EQ(loader->HasLocalFile(), LocalFileState::kMismatch);
    EXPECT_EQ(Load("kv0001", "t"), std::nullopt);
    EXPECT_EQ(Stored("kv0001_book.kvbk"), book);
    EXPECT_EQ(env.DataEntries(), (Kinds{"books.plist", "kv0001_book.kvbk"}));
}

TEST_F(BookLoaderTest, UnsafeSkusAreNeverAskedForOrWritten) {
    for (const char* sku : {"../../x", "a/b", "..", ""}) {
        SCOPED_TRACE(sku);
        EXPECT_EQ(BookLoader::Create(sku, "t")->HasLocalFile(), LocalFileState::kNone);
        EXPECT_EQ(Load(sku, "t"), std::nullopt);
        EXPECT_EQ(Load(sku, ""), std::nullopt);
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(env.DataEntries().empty());
}

TEST_F(BookLoaderTest, RememberedChecksumsFollowChangesOfTheFile) {
    const std::string path = env.DataPath("kv0001_book.kvbk");
    Catalogue({{"kv0001_book.kvbk", book}});
    auto loader = BookLoader::Create("kv0001", "t");
    EXPECT_EQ(loader->HasLocalFile(), LocalFileState::kNone);
    ASSERT_TRUE(WriteWholeFile(path, book));
    const int64_t before = LocalFileChecksums::HashCount();
    EXPECT_EQ(loader->HasLocalFile(), LocalFileState::kMatching);
    EXPECT_EQ(loader->HasLocalFile(), LocalFileState::kMatching);
    EXPECT_EQ(LocalFileChecksums::HashCount(), before + 1) << "hashed again though unchanged";

    struct Change {
        const char* what;
        std::function<void()> apply;
        LocalFileState state;
    };
    const auto setModified = [&](long seconds) {
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    const Change changes[] = {
        {"same size, other bytes, written in place", [&] {
             FILE* file = std::fopen(path.c_str(), "r+b");
             ASSERT_NE(file, nullptr);
             std::fputc('X', file);
             std::fclose(file);
             setModified(1000000);
         }, LocalFileState::kMismatch},
        {"the old bytes back, another modification time", [&] {
             ASSERT_TRUE(WriteWholeFile(path, book));
             setModified(2000000);
         }, LocalFileState::kMatching},
        {"same bytes and time, but another file renamed over it", [&] {
             const std::string other = env.DataPath("other");
             ASSERT_TRUE(WriteWholeFile(other, std::string(1500, 'o')));
             ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
             setModified(2000000);
         }, LocalFileState::kMismatch},
        {"removed", [&] { ASSERT_EQ(std::remove(path.c_str()), 0); }, LocalFileState::kNone},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        const int64_t count = LocalFileChecksums::HashCount();
        EXPECT_EQ(loader->HasLocalFile(), change.state);
        EXPECT_EQ(loader->HasLocalFile(), change.state);
        EXPECT_LE(LocalFileChecksums::HashCount(), count + 1);
    }
}

}  // namespace
