// The invariants every filled page must hold, checked as failures of the current test.
#pragma once

#include <string>

#include "support/PageSection.h"

class FolianLayout;

// The invariants of a run (PageInvariantViolations), each violation a failure of the current
// test named with where.
void CheckPageInvariants(FolianPageLayout& filler, FolianLayout& layout,
                         const PageSection& section, const std::string& where);
