// Helpers of the flow tests: flows, runs and blocks written as text to compare in tables (the
// small book that takes flows one by one is support/FlowFixture.h).
#pragma once

#include <memory>
#include <string>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "support/FlowFixture.h"

class FlowPara;

// The element written as book source text after WriteAttributes (Flow::Write).
std::string Written(Flow& flow);
// The paragraph's fields: "L2 a1 s1/0 i0,0,0 sp-1,-1,-1/-1 b:pc- k1 box0 hint0 j0 sc0.00 href= ref="
// (level, align, style/styleGiven, indents, spacing/chapter spacing, breaks page column line,
// keepWithNext, box, hint, joinable, scale with two decimals, href, ref).
std::string Fields(const FlowPara& para);
// The display text, then " | " and its runs (DescribeRuns), with link runs marked "+" when
// valid and "-" when not.
std::string Display(const FlowPara& para);
// Each block on a line: class, align, breaks, counted, and per class hint, join, inline, link,
// then the languages as a mask.
std::string DescribeBlocks(const BookBlockList& blocks);
