// Helpers of the page-filling tests.
#include "PageTestUtil.h"

#include <gtest/gtest.h>

#include "support/PageInvariants.h"

void CheckPageInvariants(FolianPageLayout& filler, FolianLayout& layout,
                         const PageSection& section, const std::string& where) {
    for (const std::string& violation : PageInvariantViolations(filler, layout, section.blocks()))
        ADD_FAILURE() << where << ": " << violation;
}
