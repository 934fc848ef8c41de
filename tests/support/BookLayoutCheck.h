// BookLayoutCheck: blocks, or a whole book, laid out with the fixed-advance measurer in one
// column and in three columns on a small screen, every run checked against the page invariants.
#pragma once

#include <string>
#include <vector>

#include "book/Flow.h"

class FlowBook;

// Each violation of the page invariants as "format: violation", and "format: no page" for a
// run that made no page.
std::vector<std::string> BlockLayoutViolations(const BookBlockList& blocks);
// The same for the book's blocks in English.
std::vector<std::string> BookLayoutViolations(FlowBook& book);
