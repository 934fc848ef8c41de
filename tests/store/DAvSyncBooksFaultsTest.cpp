// The synchronisation with one fault at each step: the run ends in the state it should, the
// handler is called once, the stored catalogue, option FoliansVersion and books stay byte for
// byte as they were where the fault came before them, and nothing is written outside the data
// folder. Also: a connection dropped halfway through a book, SKUs that make no file name, and
// downloads a killed program left behind.
#include "SyncTestFixture.h"

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/BookLoader.h"
#include "support/RecordingDocumentOpener.h"

namespace {

using Kinds = std::vector<std::string>;
using Response = httplib::Response;
using Fault = std::function<bool(const RecordedRequest&, Response&)>;

// Answers requests of kind with reply; passes the others on.
Fault On(const std::string& kind, std::function<void(Response&)> reply) {
    return [kind, reply](const RecordedRequest& request, Response& response) {
        if (request.kind != kind) return false;
        reply(response);
        return true;
    };
}

std::function<void(Response&)> Status(int status, std::string body) {
    return [status, body](Response& response) {
        response.status = status;
        response.set_content(body, "text/plain");
    };
}

std::function<void(Response&)> Body(std::string body) { return Status(200, std::move(body)); }

// Declares the whole body, sends half of it and drops the connection.
std::function<void(Response&)> CutHalfway(std::string body) {
    return [body](Response& response) {
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [body](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset > 0) return false;
                                          sink.write(body.data(), body.size() / 2);
                                          return true;
                                      });
    };
}

// Declares a gigabyte and sends bytes for as long as the client reads.
std::function<void(Response&)> Gigabyte() {
    return [](Response& response) {
        response.set_content_provider(size_t{1} << 30, "application/octet-stream",
                                      [](size_t, size_t, httplib::DataSink& sink) {
                                          static const std::string block(65536, 'x');
                                          return sink.write(block.data(), block.size());
                                      });
    };
}

// A world that ran once with catalogue revision 2 and book kv0001; the server now offers
// revision 3 with a new edition of the book, and the program has a new version, so the next
// run fetches the catalogue and the book again.
class PreparedWorld : public SyncWorld {
  public:
    PreparedWorld() {
        server.Set([&](BookServerBehaviour& b) {
            b.version = "2";
            b.catalogue = BooksCatalogue(2, {{"kv0001", book1}});
            b.books = {{"kv0001", book1}};
            b.booksReply = {{"books", {"kv0001"}}};
        });
        EXPECT_TRUE(RunOnce(false));
        oldCatalogue = Stored("books.plist");
        hooks.system.appVersion = "2.0.0";
        server.Set([&](BookServerBehaviour& b) {
            b.version = "3";
            b.catalogue = BooksCatalogue(3, {{"kv0001", newEdition}});
            b.books = {{"kv0001", newEdition}};
        });
        server.ClearRequests();
    }

    const std::string newEdition = BookBytes('n', 2000);
    std::string oldCatalogue;  // as stored by the first run
};

TEST(SyncBooksFaultsTest, EachFaultEndsTheRunAndKeepsWhatWasStored) {
    struct Case {
        const char* what;
        std::function<void(BookServerBehaviour&, const std::string& host)> fault;
        int state;            // where the run ends
        bool catalogueKept;   // the fault came before the catalogue was stored
    };
    const auto fault = [](Fault f) { return [f](BookServerBehaviour& b, const std::string&) { b.fault = f; }; };
    const auto elsewhere = [](const std::string& kind, const std::string& path) {
        return [kind, path](BookServerBehaviour& b, const std::string& host) {
            const std::string port = host.substr(host.find(':') + 1);
            b.fault = On(kind, [port, path](Response& r) { r.set_redirect("https://localhost:" + port + path, 302); });
        };
    };
    const Case cases[] = {
        {"version: 500", fault(On("version", Status(500, "4"))), 11, true},
        {"version: no leading digits", fault(On("version", Body("v4"))), 11, true},
        {"version: empty", fault(On("version", Body(""))), 11, true},
        {"version: cut short", fault(On("version", CutHalfway("12345678"))), 11, true},
        {"version: redirect to another host", elsewhere("version", "/books/books.plist.version"), 11, true},
        {"catalogue: 500 with a sound catalogue", fault(On("catalogue", Status(500, BooksCatalogue(3, {})))), 11, true},
        {"catalogue: not a property list", fault(On("catalogue", Body("<html>maintenance</html>"))), 11, true},
        {"catalogue: lower revision", fault(On("catalogue", Body(BooksCatalogue(1, {})))), 11, true},
        {"catalogue: cut short", fault(On("catalogue", CutHalfway(BooksCatalogue(3, {})))), 11, true},
        {"confirmation: 500", fault(On("confirm", Status(500, "{\"state\":\"changed\"}"))), 11, false},
        {"confirmation: not JSON", fault(On("confirm", Body("state=changed"))), 11, false},
        {"confirmation: JSON that is no object", fault(On("confirm", Body("[\"changed\"]"))), 11, false},
        {"confirmation: state not a text", fault(On("confirm", Body("{\"state\":1}"))), 11, false},
        {"confirmation: unknown state", fault(On("confirm", Body("{\"state\":\"blocked\"}"))), 11, false},
        {"confirmation: cut short", fault(On("confirm", CutHalfway("{\"state\":\"changed\"}"))), 11, false},
        {"token: error", fault(On("token", Body("{\"error\":\"no such account\",\"token\":\"t\"}"))), 11, false},
        {"token: empty", fault(On("token", Body("{\"token\":\"\"}"))), 11, false},
        {"token: not a text", fault(On("token", Body("{\"token\":42}"))), 11, false},
        {"token: 500", fault(On("token", Status(500, "{\"token\":\"t\"}"))), 11, false},
        {"books: 500", fault(On("books", Status(500, "{\"books\":\"kv0001\"}"))), 11, false},
        {"books: a number", fault(On("books", Body("{\"books\":5}"))), 11, false},
        {"books: missing", fault(On("books", Body("{}"))), 11, false},
        {"book: 500 with the right bytes", fault(On("book", Status(500, BookBytes('n', 2000)))), 11, false},
        {"book: redirect to another host", elsewhere("book", "/books/samples/kv0001_sample.folian"), 11, false},
        {"book: cut halfway", fault(On("book", CutHalfway(BookBytes('n', 2000)))), 11, false},
        {"book: a gigabyte", fault(On("book", Gigabyte())), 11, false},
        {"book: wrong checksum (the run goes on)", fault(On("book", Body(BookBytes('w', 2000)))), 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreparedWorld world;
        world.server.Set([&](BookServerBehaviour& b) { c.fault(b, world.server.Host()); });
        EXPECT_EQ(world.RunOnce(true), c.state == 10);
        EXPECT_EQ(world.sync->SyncBooksState(), c.state);
        EXPECT_EQ(world.Stored("kv0001_book.kvbk"), world.book1);
        EXPECT_EQ(world.env.DataEntries(), (Kinds{"books.plist", "kv0001_book.kvbk"}));
        if (c.catalogueKept) {
            EXPECT_EQ(world.Stored("books.plist"), world.oldCatalogue);
            EXPECT_EQ(world.hooks.TextOption(kOptFoliansVersion), "1.0.0");
        } else {
            EXPECT_NE(world.Stored("books.plist"), world.oldCatalogue);
            EXPECT_EQ(world.hooks.TextOption(kOptFoliansVersion), "2.0.0");
        }
    }
}

TEST(SyncBooksFaultsTest, ATimeOutEndsTheRunLikeAnyOtherFault) {
    PreparedWorld world;
    auto gate = std::make_shared<ReplyGate>();  // opened only when the server goes
    world.server.Set([&](BookServerBehaviour& b) {
        b.gateKind = "version";
        b.gate = gate;
    });
    StoreTestEnv::SetTimeout(2);
    EXPECT_FALSE(world.RunOnce(false));
    EXPECT_EQ(world.sync->SyncBooksState(), DAvSyncBooks::kFailed);
    EXPECT_EQ(world.Stored("books.plist"), world.oldCatalogue);
    EXPECT_EQ(world.server.Kinds(), Kinds{"version"});
}

TEST(SyncBooksFaultsTest, ABookCutHalfwayIsNeverOpenedAndComesWholeNextTime) {
    PreparedWorld world;
    RecordingDocumentOpener opener;
    world.server.Set([&](BookServerBehaviour& b) { b.fault = On("book", CutHalfway(world.newEdition)); });
    EXPECT_FALSE(world.RunOnce(true));
    EXPECT_EQ(world.Stored("kv0001_book.kvbk"), world.book1);
    EXPECT_EQ(world.env.DataEntries(), (Kinds{"books.plist", "kv0001_book.kvbk"}));
    // The old edition no longer matches the catalogue: the library does not open it.
    auto loader = BookLoader::Create("kv0001", std::string(BookLoader::kNoRequestToken));
    EXPECT_EQ(loader->HasLocalFile(), LocalFileState::kMismatch);
    EXPECT_FALSE(loader->OpenLocalFile());
    MainQueue::Drain();
    EXPECT_TRUE(opener.opened.empty());

    world.server.Set([](BookServerBehaviour& b) { b.fault = nullptr; });
    world.server.ClearRequests();
    EXPECT_TRUE(world.RunOnce(false));  // the failed run left the books to be asked again
    EXPECT_EQ(world.server.Kinds(), (Kinds{"version", "confirm", "token", "books", "book:kv0001"}));
    EXPECT_EQ(world.Stored("kv0001_book.kvbk"), world.newEdition);
    EXPECT_TRUE(loader->OpenLocalFile());
    MainQueue::Drain();
    EXPECT_EQ(opener.opened, Kinds{world.env.DataPath("kv0001_book.kvbk")});
}

TEST(SyncBooksFaultsTest, SkusThatMakeNoFileNameAreSkippedAndReported) {
    PreparedWorld world;
    world.server.Set([](BookServerBehaviour& b) {
        b.booksReply = {{"books", {"../../x", "kv0001", "a/b", 7, ".hidden", "kv\\0002"}}};
    });
    EXPECT_TRUE(world.RunOnce(true));
    EXPECT_EQ(world.sync->SkippedSkus(), (Kinds{"7", "../../x", "a/b", ".hidden", "kv\\0002"}));
    EXPECT_EQ(world.server.Kinds(), (Kinds{"version", "catalogue", "confirm", "token", "books", "book:kv0001"}));
    EXPECT_EQ(world.hooks.TextOption(kOptBooksBought), "kv0001");
    struct stat info {};
    const std::string data = world.env.DataPath("");
    EXPECT_NE(::stat((data + "../../x_book.kvbk").c_str(), &info), 0);
    EXPECT_EQ(world.env.DataEntries(), (Kinds{"books.plist", "kv0001_book.kvbk"}));
}

TEST(SyncBooksFaultsTest, DownloadsLeftByAKilledProgramAreRemovedByTheNextRun) {
    PreparedWorld world;
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // a process that is gone
    const std::string dead = "." + std::string("kv0001_book.kvbk.") + std::to_string(child) + ".3.tmp";
    const std::string mine = ".kv0002_book.kvbk." + std::to_string(::getpid()) + ".9.tmp";
    const Kinds others = {".keep", ".x.1.tmp", "kv0003_book.kvbk.1.2.tmp"};
    for (const std::string& name : Kinds{dead, mine}) ASSERT_TRUE(WriteWholeFile(world.env.DataPath(name), "partial"));
    for (const std::string& name : others) ASSERT_TRUE(WriteWholeFile(world.env.DataPath(name), "other"));
    // Where a failed run stopped and what it asked for, should it fail.
    EXPECT_TRUE(world.RunOnce(false)) << "state " << world.sync->SyncBooksState() << ", requests "
                                      << testing::PrintToString(world.server.Kinds());
    Kinds expected = {"books.plist", "kv0001_book.kvbk", mine};
    expected.insert(expected.end(), others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(world.env.DataEntries(), expected);
}

}  // namespace
