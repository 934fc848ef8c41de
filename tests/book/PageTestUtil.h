// Helpers of the page-filling tests: a section of blocks built from element sources and
// diagram flows, the four page formats of the goldens, a text dump of pages (a line per page
// and per frame) and the invariants every filled page must hold.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FlowTestUtil.h"
#include "book/BookBlock.h"
#include "book/FolianFormat.h"
#include "book/FolianPageLayout.h"

class FlowDiagram;
class FolianLayout;

// A book with one chapter whose flows are added one by one; blocks() lists their blocks in
// order, the chapter's block first when asked for.
class PageSection {
  public:
    PageSection();
    // The chapter's block (a chapter begins); contents: the chapter's id becomes "contents".
    void ChapterBlock(bool contents = false);
    // A paragraph read from source ("::h2\nTitle", "::p style=bullet\n•\tText", "text").
    FlowPara* Para(const std::string& source);
    // A diagram of a board of size showing cols × rows, with the width kind and alignment (3
    // none); problem: a correct answer with the comments (TAB-separated, may be empty) and the
    // problem text.
    BookBlockDiagram* Diagram(int size, int cols, int rows, int widthKind, int align,
                              const std::string& caption = "", bool problem = false,
                              const std::string& comments = "",
                              const std::string& problemText = "");
    // An image read from source ("::img name=a.png width=half align=left").
    BookBlockImage* ImageBlock(const std::string& source);
    BookBlockBuy* Buy();
    FolianPageLayout::Blocks blocks() const;
    // The number of a block in blocks(), -1 for another.
    int IndexOf(const BookBlock* block) const;

    FlowFixture fixture;
    BookBlockList owned;  // the blocks, in order
};

// The sample section of the goldens and invariant tests: a chapter with every block kind,
// heading level, paragraph style, box, break and float kind.
void BuildSampleSection(PageSection& section);

// The four formats of the goldens: one column 600 × 800, two columns 1000 × 700, three
// columns on a small screen, and print (no header, no footer).
enum class PageFormatKind { OneColumn, TwoColumns, ThreeColumnsSmall, Print };
FolianFormat MakePageFormat(PageFormatKind kind);
const char* PageFormatName(PageFormatKind kind);

// A line per page ("page 1 chapter contents head=...") and per frame: kind, rectangle, block
// number, text range and the first characters of a text piece.
std::string DumpPages(const FolianPageLayout& filler, const PageSection& section);

// The invariants of a run, as failures of the current test: frames inside their column (x
// modulo the page width; boxes, bullet images and captions wider than their figure aside),
// no two content frames overlapping, each paragraph's text frames covering its text once, in
// order and without gaps (less what the run counted as dropped), figures at exactly their
// measured size, and the page count as the run computed it.
void CheckPageInvariants(FolianPageLayout& filler, FolianLayout& layout,
                         const PageSection& section, const std::string& where);
