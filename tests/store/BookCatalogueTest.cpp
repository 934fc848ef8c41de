// Reading catalogue bytes: the shape is checked as a whole, limits hold, and inputs the fuzz
// target found faults with are refused without a crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "store/BookCatalogue.h"
#include "store/StoreLimits.h"
#include "support/StoreTestEnv.h"

namespace {

void AppendBigEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// A binary property list of objects (each as encoded, references four bytes wide); the first
// is the root.
std::string BinaryList(const std::vector<std::string>& objects) {
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(out.size());
        out += object;
    }
    const uint64_t table = out.size();
    for (const uint64_t offset : offsets) AppendBigEndian(out, offset, 4);
    out.append(6, '\0');
    out.push_back(4);  // offset size
    out.push_back(4);  // reference size
    AppendBigEndian(out, objects.size(), 8);
    AppendBigEndian(out, 0, 8);  // the root
    AppendBigEndian(out, table, 8);
    return out;
}

// A container of kind (0xA array, 0xD dictionary: keys first) referring to refs.
std::string Container(unsigned kind, const std::vector<uint32_t>& refs) {
    const size_t count = kind == 0xD ? refs.size() / 2 : refs.size();
    std::string out;
    if (count < 15) {
        out.push_back(char((kind << 4) | count));
    } else {
        out.push_back(char((kind << 4) | 0x0F));
        out.push_back(char(0x12));  // a four-byte integer follows
        AppendBigEndian(out, count, 4);
    }
    for (const uint32_t ref : refs) AppendBigEndian(out, ref, 4);
    return out;
}

const std::string kInteger = std::string("\x10\x07", 2);
std::string Ascii(const std::string& text) { return char(0x50 | text.size()) + text; }

// A catalogue of revision 7 whose "Books" is rest[0]: objects 0 to 3 are the root, its two keys
// and the revision, and rest[i] is object 4 + i (references count from the whole list).
std::string BinaryCatalogue(const std::vector<std::string>& rest) {
    std::vector<std::string> objects = {Container(0xD, {1, 2, 3, 4}), Ascii("Revision"), Ascii("Books"), kInteger};
    objects.insert(objects.end(), rest.begin(), rest.end());
    return BinaryList(objects);
}

TEST(BookCatalogueTest, HostileListsAreRefusedBeforeTheyAreParsed) {
    // Each would make the parser recurse past the stack or unfold references for ever.
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"a million nested arrays in XML (15 MB)",
         [] {
             std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
             xml.reserve(16u << 20);
             for (int i = 0; i < 1'000'000; ++i) xml += "<array>";
             for (int i = 0; i < 1'000'000; ++i) xml += "</array>";
             return xml + "</plist>";
         },
         "nested more than 32 deep"},
        {"7 MB of arrays never closed",
         [] {
             std::string xml = "<plist>";
             while (xml.size() < (7u << 20)) xml += "<array>";
             return xml;
         },
         "nested more than 32 deep"},
        {"a binary list chaining 100,000 arrays (900 KB)",
         [] {
             std::vector<std::string> chain;
             for (uint32_t i = 0; i < 100'000; ++i)
                 chain.push_back(i + 1 < 100'000 ? Container(0xA, {4 + i + 1}) : Container(0xA, {}));
             return BinaryCatalogue(chain);
         },
         "nested more than 32 deep"},
        {"30 binary arrays each referring twice to the next (a few hundred bytes)",
         [] {
             std::vector<std::string> levels;
             for (uint32_t i = 0; i < 30; ++i) {
                 const uint32_t next = i + 1 < 30 ? 4 + i + 1 : 1;  // the last refers to a text
                 levels.push_back(Container(0xA, {next, next}));
             }
             return BinaryCatalogue(levels);
         },
         "more than 1000000 values"},
        {"a binary array that holds itself",
         [] { return BinaryCatalogue({Container(0xA, {3, 4})}); },
         "a value contains itself"},
        {"a binary reference past the objects",
         [] { return BinaryCatalogue({Container(0xA, {99})}); },
         "not a property list"},
        {"an XML closing tag that does not match",
         [] { return std::string("<plist><dict><key>Revision</key><integer>1</integer></array></plist>"); },
         "not a property list"},
        {"XML markup libplist might read otherwise",
         [] { return std::string("<plist><dict><!DOCTYPE x><key>Revision</key><integer>1</integer></dict></plist>"); },
         "not a property list"},
        {"two million XML values (14 MB)",
         [] {
             std::string xml = "<plist><array>";
             for (int i = 0; i < 2'000'000; ++i) xml += "<true/>";
             return xml + "</array></plist>";
         },
         "more than 1000000 values"},
    };
    for (const Case& c : cases) {
        const std::string bytes = c.bytes();
        std::shared_ptr<const BookCatalogue> catalogue;
        std::string error;
        EXPECT_FALSE(BookCatalogue::TryRead(bytes, catalogue, error)) << c.what;
        EXPECT_EQ(catalogue, nullptr) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(BookCatalogueTest, SharedValuesOfABinaryListAreReadAsCopies) {
    // Binary writers share equal values: three levels of arrays referring twice to the next
    // unfold to eight dictionaries, and a dictionary key may be shared as well.
    const std::string bytes = BinaryCatalogue({Container(0xA, {5, 5}), Container(0xA, {6, 6}),
                                               Container(0xA, {7, 7}), Container(0xD, {2, 1})});
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    ASSERT_TRUE(BookCatalogue::TryRead(bytes, catalogue, error)) << error;
    EXPECT_EQ(catalogue->Revision(), 7);
    const auto& books = catalogue->Books().Items();
    ASSERT_EQ(books.size(), 2u);
    ASSERT_EQ(books[1].Items().size(), 2u);
    const PlistValue& leaf = books[1].Items()[1].Items()[0];
    ASSERT_TRUE(leaf.IsDictionary());
    EXPECT_EQ(leaf.Find("Books")->AsString(), "Revision");
}

TEST(BookCatalogueTest, FuzzFoundInputsAreRefusedWhole) {
    // A binary list with a number where a dictionary key belongs (libplist asserted on it).
    const std::string bytes =
        ReadWholeFile(std::string(FOLIANS_SOURCE_DIR) + "/fuzz/regressions/catalogue-binary-dict-key-not-text");
    ASSERT_FALSE(bytes.empty());
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    EXPECT_FALSE(BookCatalogue::TryRead(bytes, catalogue, error));
    EXPECT_EQ(catalogue, nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(BookCatalogueTest, LimitsAndShape) {
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    std::string deep = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Revision</key><integer>1</integer>"
                       "<key>Books</key>";
    for (int i = 0; i < 40; ++i) deep += "<array>";
    for (int i = 0; i < 40; ++i) deep += "</array>";
    deep += "</dict></plist>";
    EXPECT_FALSE(BookCatalogue::TryRead(deep, catalogue, error));
    EXPECT_EQ(error, "nested more than 32 deep");
    const std::string big(storelimits::kMaxCatalogueBytes + 1, ' ');
    EXPECT_FALSE(BookCatalogue::TryRead(big, catalogue, error));
    EXPECT_NE(error.find("larger than"), std::string::npos);
    ASSERT_TRUE(BookCatalogue::TryRead(CatalogueXml(-3, {{"a", "x"}}, {}), catalogue, error)) << error;
    EXPECT_EQ(catalogue->Revision(), -3);
    EXPECT_EQ(catalogue->LengthOfFile("a"), 1);
    EXPECT_EQ(catalogue->LengthOfFile("b"), 0);
    EXPECT_EQ(catalogue->ShaOfFile("b"), nullptr);
    EXPECT_TRUE(catalogue->Books().Items().empty());
}

}  // namespace
