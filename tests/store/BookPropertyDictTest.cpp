// The current catalogue: local copy before bundled copy, file lengths and checksums, and
// replacement from server bytes that keeps the old catalogue unless the new one is sound.
#include <gtest/gtest.h>

#include <thread>

#include "foundation/AlertQueue.h"
#include "store/BookPropertyDict.h"
#include "support/StoreTestEnv.h"

namespace {

std::string Catalogue(long revision) {
    return CatalogueXml(revision, {{"kv0001_cover.jpg", "cover bytes"}, {"kv0001_cover.jpg", "second entry"}},
                        {BookDict({{"SKU", PlistString("kv0001")}})});
}

TEST(BookPropertyDictTest, LocalCopyBeforeBundleAndNothingWithout) {
    StoreTestEnv env;
    EXPECT_EQ(BookPropertyDict::Current(), nullptr);
    EXPECT_EQ(BookPropertyDict::Revision(), 0);
    EXPECT_EQ(BookPropertyDict::LengthOfFile("kv0001_cover.jpg"), 0);
    EXPECT_FALSE(BookPropertyDict::ExpectedShaOfFile("kv0001_cover.jpg"));

    ASSERT_TRUE(WriteWholeFile(env.BundlePath("books.plist"), Catalogue(3)));
    BookPropertyDict::ReloadFromLocalFile();
    EXPECT_EQ(BookPropertyDict::Revision(), 3);

    ASSERT_TRUE(WriteWholeFile(env.DataPath("books.plist"), "not a plist at all"));
    BookPropertyDict::ReloadFromLocalFile();
    EXPECT_EQ(BookPropertyDict::Revision(), 3);  // an unreadable local copy falls back

    env.InstallCatalogue(Catalogue(5));
    EXPECT_EQ(BookPropertyDict::Revision(), 5);
    // The first entry of a name counts.
    EXPECT_EQ(BookPropertyDict::LengthOfFile("kv0001_cover.jpg"), 11);
    EXPECT_EQ(*BookPropertyDict::ExpectedShaOfFile("kv0001_cover.jpg"), "bd3ee01e9725cf414b2b8cb1007f95225f8c39b1");
    EXPECT_FALSE(BookPropertyDict::ExpectedShaOfFile("KV0001_cover.jpg"));
}

TEST(BookPropertyDictTest, AStoredHostileCatalogueIsKeptAsideWithAMessageOnce) {
    StoreTestEnv env;
    AlertQueue::Clear();
    ASSERT_TRUE(WriteWholeFile(env.BundlePath("books.plist"), Catalogue(3)));
    std::string nested = "<plist>";
    while (nested.size() < (7u << 20)) nested += "<array>";
    ASSERT_TRUE(WriteWholeFile(env.DataPath("books.plist"), nested));
    BookPropertyDict::ReloadFromLocalFile();
    EXPECT_EQ(BookPropertyDict::Revision(), 3);  // the bundled catalogue serves
    AlertRecord alert;
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    const std::string text = alert.text.Text();
    EXPECT_NE(text.find("could not be read (nested more than 32 deep)"), std::string::npos) << text;
    AlertQueue::RemoveShown();
    const std::vector<std::string> entries = env.DataEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind("books.plist.broken-", 0), 0u) << entries[0];
    EXPECT_EQ(ReadWholeFile(env.DataPath(entries[0])), nested);
    EXPECT_NE(text.find(entries[0]), std::string::npos) << text;
    // The next start reads the bundled catalogue without a word.
    BookPropertyDict::Forget();
    EXPECT_EQ(BookPropertyDict::Revision(), 3);
    EXPECT_EQ(AlertQueue::Count(), 0);
    // A bundled copy that is refused is named and left where it is.
    ASSERT_TRUE(WriteWholeFile(env.BundlePath("books.plist"), nested));
    BookPropertyDict::ReloadFromLocalFile();
    EXPECT_EQ(BookPropertyDict::Current(), nullptr);
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    EXPECT_NE(std::string(alert.text.Text()).find(env.BundlePath("books.plist")), std::string::npos);
    EXPECT_EQ(ReadWholeFile(env.BundlePath("books.plist")), nested);
    AlertQueue::Clear();
}

TEST(BookPropertyDictTest, ReplacementKeepsTheOldCatalogueUnlessTheNewOneIsSound) {
    StoreTestEnv env;
    env.InstallCatalogue(Catalogue(5));
    const std::string before = ReadWholeFile(env.DataPath("books.plist"));
    const std::string refused[] = {
        "",
        "garbage bytes, no property list",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Books</key><array/></dict></plist>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Revision</key><string>9</string></dict></plist>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Revision</key><integer>9</integer>"
        "<key>Files</key><dict/></dict></plist>",
        Catalogue(4),                           // an older revision
        Catalogue(9).substr(0, 200),            // cut short
    };
    for (size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(BookPropertyDict::WriteBookListFromData(refused[i]), 5) << "case " << i;
        EXPECT_EQ(ReadWholeFile(env.DataPath("books.plist")), before) << "case " << i;
        EXPECT_EQ(env.DataEntries(), std::vector<std::string>{"books.plist"}) << "case " << i;
    }
    auto old = BookPropertyDict::Current();
    EXPECT_EQ(BookPropertyDict::WriteBookListFromData(Catalogue(5)), 5);  // the same revision is taken
    EXPECT_EQ(BookPropertyDict::WriteBookListFromData(Catalogue(8)), 8);
    EXPECT_EQ(ReadWholeFile(env.DataPath("books.plist")), Catalogue(8));
    EXPECT_EQ(old->Revision(), 5);  // a reader keeps the catalogue it holds, whole
    BookPropertyDict::Forget();
    EXPECT_EQ(BookPropertyDict::Revision(), 8);
}

TEST(BookPropertyDictTest, ReadersSeeOldOrNewCatalogueWhole) {
    StoreTestEnv env;
    env.InstallCatalogue(Catalogue(1));
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            const auto catalogue = BookPropertyDict::Current();
            ASSERT_NE(catalogue, nullptr);
            EXPECT_EQ(catalogue->LengthOfFile("kv0001_cover.jpg"), 11);
            EXPECT_EQ(catalogue->Books().Items().size(), 1u);
        }
    });
    for (long revision = 2; revision < 40; ++revision) {
        EXPECT_EQ(BookPropertyDict::WriteBookListFromData(Catalogue(revision)), revision);
    }
    done = true;
    reader.join();
}

}  // namespace
