// The world of the synchronisation tests: a fake book server, the store aimed at it, hooks
// with registered options and the account e-mail, a fresh synchronisation object, and a run
// helper that drives the main queue until the run's handler was called.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/MainQueue.h"
#include "store/DAvSyncBooks.h"
#include "support/FakeBookServer.h"
#include "support/StoreHooks.h"
#include "support/StoreTestEnv.h"

// A book body (more than the 1000 bytes of an error text) made of one repeated character.
inline std::string BookBytes(char fill, size_t size = 1500) { return std::string(size, fill); }

// Catalogue text of the revision listing the full books given as SKU and bytes.
inline std::string BooksCatalogue(long revision, const std::vector<std::pair<std::string, std::string>>& books) {
    std::vector<CatalogueFile> files;
    for (const auto& [sku, bytes] : books) files.push_back({sku + "_book.kvbk", bytes});
    return CatalogueXml(revision, files, {});
}

class SyncWorld {
  public:
    SyncWorld() { hooks.system.textSettings[kAccountEmailSetting] = "reader@x.org"; }
    ~SyncWorld() {
        sync->WaitUntilIdle();
        MainQueue::Drain();
    }

    // One run: its outcome; the handler must be called exactly once, on the main queue.
    bool RunOnce(bool force) {
        int calls = 0;
        bool success = false;
        EXPECT_TRUE(sync->SyncBooksWithServer(force, [&](bool ok) {
            ++calls;
            success = ok;
        }));
        EXPECT_EQ(calls, 0) << "the handler ran inside the call";
        EXPECT_TRUE(MainQueue::RunUntil([&] { return calls > 0; }));
        sync->WaitUntilIdle();
        MainQueue::Drain();
        EXPECT_EQ(calls, 1);
        return success;
    }

    // The server offers revision 2 with three books, the account owns all three.
    void OfferThreeBooks() {
        server.Set([&](BookServerBehaviour& b) {
            b.version = "2";
            b.catalogue = BooksCatalogue(2, {{"kv0001", book1}, {"kv0002", book2}, {"kv0003", book3}});
            b.books = {{"kv0001", book1}, {"kv0002", book2}, {"kv0003", book3}};
            b.booksReply = {{"books", {"kv0001", "kv0002", "kv0003"}}};
        });
    }

    std::string Stored(const std::string& name) const { return ReadWholeFile(env.DataPath(name)); }

    const std::string book1 = BookBytes('a');
    const std::string book2 = BookBytes('b');
    const std::string book3 = BookBytes('c');
    FakeBookServer server;
    StoreTestEnv env{server.Host()};
    StoreHooks hooks;
    std::unique_ptr<DAvSyncBooks> sync = std::make_unique<DAvSyncBooks>();
};

class SyncFixture : public ::testing::Test, public SyncWorld {};
