// PageInvariants: what every filled page must hold, as a list of violations (empty when all
// hold), for the page tests and the fuzz targets: frames inside their column (x modulo the page
// width; boxes, bullet images and captions wider than their figure aside), no two content
// frames overlapping, each paragraph's text frames covering its text once, in order and without
// gaps (less what the run counted as dropped), figures at exactly their measured size, and no
// more pages than the run's page count.
#pragma once

#include <string>
#include <vector>

#include "book/FolianPageLayout.h"

class FolianLayout;

// The violations of the run of filler over blocks; layout must be deterministic (the sizes
// are measured again to compare).
std::vector<std::string> PageInvariantViolations(const FolianPageLayout& filler,
                                                 FolianLayout& layout,
                                                 const FolianPageLayout::Blocks& blocks);
