// Helpers of the flow tests: elements read into flows as the book reader hands them over, a
// small book with a chapter that takes flows one by one, and flows, runs and blocks written as
// text to compare in tables.
#pragma once

#include <memory>
#include <string>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"

class FlowPara;

// Parses source ("::p style=text\nbody") into the flow's element and calls ReadAttributes with
// that element and book, as the reader does once the flow is in its chapter.
void ReadInto(Flow& flow, const std::string& source, FlowBook* book = nullptr);

// A book (id "b1") with one current chapter; Add reads an element into a new flow of the
// element's kind (paragraph kinds and buy, img), appends it to the chapter and reads it.
struct FlowFixture {
    FlowFixture();
    FlowBook book;
    FlowChapter* chapter;  // owned by book
    Flow* Add(const std::string& source);
    FlowPara* AddPara(const std::string& source);
};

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
