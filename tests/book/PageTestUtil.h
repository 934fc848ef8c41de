// The invariants every filled page must hold, checked as failures of the current test.
#pragma once

#include <string>

#include "support/PageSection.h"

class FolianLayout;

// The invariants of a run, as failures of the current test: frames inside their column (x
// modulo the page width; boxes, bullet images and captions wider than their figure aside),
// no two content frames overlapping, each paragraph's text frames covering its text once, in
// order and without gaps (less what the run counted as dropped), figures at exactly their
// measured size, and the page count as the run computed it.
void CheckPageInvariants(FolianPageLayout& filler, FolianLayout& layout,
                         const PageSection& section, const std::string& where);
