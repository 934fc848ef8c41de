// Reading catalogue bytes: the shape is checked as a whole, limits hold, and inputs the fuzz
// target found faults with are refused without a crash.
#include <gtest/gtest.h>

#include "store/BookCatalogue.h"
#include "store/StoreLimits.h"
#include "support/StoreTestEnv.h"

namespace {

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
    EXPECT_EQ(error, "nested too deeply");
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
