// The invariants every filled page must hold, checked as failures of the current test, and the
// comparison of page dumps with their golden files.
#pragma once

#include <string>

#include "support/PageSection.h"

class FolianLayout;

// The folder of the page-filling fixture books (beside their golden dumps) and the books in it.
inline const std::string kPageBooks = FOLIANS_SOURCE_DIR "/tests/book/data/pages/books/";
inline const char* const kPageBookNames[] = {"every-block", "floats-and-long-text"};

// The invariants of a run (PageInvariantViolations), each violation a failure of the current
// test named with where.
void CheckPageInvariants(FolianPageLayout& filler, FolianLayout& layout,
                         const PageSection& section, const std::string& where);

// Compares dump with the golden file at path (FOLIANS_UPDATE_GOLDEN set: writes it instead).
void ExpectGolden(const std::string& path, const std::string& dump);
// The same for a dump made with pango: dump begins with its "versions: ..." line, and a golden
// made with other versions is not compared; skipped then names both.
void ExpectPangoGolden(const std::string& path, const std::string& dump, std::string& skipped);
