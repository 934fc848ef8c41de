// Helpers of the page-filling tests.
#include "PageTestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/PageInvariants.h"
#include "support/ScratchFolder.h"

void CheckPageInvariants(FolianPageLayout& filler, FolianLayout& layout,
                         const PageSection& section, const std::string& where) {
    for (const std::string& violation : PageInvariantViolations(filler, layout, section.blocks()))
        ADD_FAILURE() << where << ": " << violation;
}

namespace {

bool UpdateGoldens() { return std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr; }

}  // namespace

void ExpectGolden(const std::string& path, const std::string& dump) {
    if (UpdateGoldens()) {
        EXPECT_TRUE(WriteWholeFile(path, dump)) << path;
    } else {
        EXPECT_EQ(dump, ReadWholeFile(path)) << path;
    }
}

void ExpectPangoGolden(const std::string& path, const std::string& dump, std::string& skipped) {
    if (UpdateGoldens()) {
        EXPECT_TRUE(WriteWholeFile(path, dump)) << path;
        return;
    }
    const std::string golden = ReadWholeFile(path);
    const std::string recorded = golden.substr(0, golden.find('\n') + 1);
    const std::string versions = dump.substr(0, dump.find('\n') + 1);
    if (recorded != versions) {
        skipped = "golden made with " + recorded + "here " + versions;
        return;
    }
    EXPECT_EQ(dump, golden) << path;
}
