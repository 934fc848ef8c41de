// PageSection: a section of book blocks built from element sources and diagram flows for the
// page-filling tests, benchmarks and fuzz targets, the sample section every block kind appears
// in, the four page formats of the goldens, and a text dump of filled pages (a line per page
// and per frame).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FolianFormat.h"
#include "book/FolianPageLayout.h"
#include "support/FlowFixture.h"

class FlowDiagram;
class FlowPara;

// A book with one chapter whose flows are added one by one; blocks() lists their blocks in
// order, the chapter's block first when asked for.
class PageSection : public FlowFixture {
  public:
    // The chapter's block (a chapter begins); contents: the chapter's id becomes "contents".
    void ChapterBlock(bool contents = false);
    // A paragraph read from source ("::h2\nTitle", "::p style=bullet\n•\tText", "text");
    // null, and no block, for the header of another element.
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

    // Reads source into a new flow of its kind (paragraph kinds, buy, img) in the chapter;
    // null for another element.
    Flow* AddFlow(const std::string& source);

    BookBlockList owned;    // the blocks, in order
};

// The sample section of the goldens and invariant tests: a chapter with every block kind,
// heading level, paragraph style, box, break and float kind.
void BuildSampleSection(PageSection& section);

// Adds the blocks of input to section: records separated by blank lines (at most 120), each
// book source of a paragraph or image element, "chapter" (a chapter begins), "buy", or "dia"
// and six bytes (board size, shown columns and rows, width kind, alignment, problem flag) then
// a caption and TAB-separated answer comments. Any bytes make some section.
void BuildSectionFromRecords(PageSection& section, const std::string& input);

// The four formats of the goldens: one column 600 × 800, two columns 1000 × 700, three
// columns on a small screen, and print (no header, no footer).
enum class PageFormatKind { OneColumn, TwoColumns, ThreeColumnsSmall, Print };
inline constexpr PageFormatKind kPageFormats[] = {
    PageFormatKind::OneColumn, PageFormatKind::TwoColumns, PageFormatKind::ThreeColumnsSmall,
    PageFormatKind::Print};
FolianFormat MakePageFormat(PageFormatKind kind);
const char* PageFormatName(PageFormatKind kind);

// "text", "diagram", "image", "bullet", "caption", "buy" or "box".
const char* FrameKindName(const BookFrame& frame);
// A line per page ("page 1 chapter contents head=...") and per frame: kind, rectangle, block
// number (indexOf), text range and the first characters of a text piece.
std::string DumpPageFrames(const std::vector<std::unique_ptr<FolianPage>>& pages,
                           const std::function<int(const BookBlock*)>& indexOf);
// The frames of the run (DumpPageFrames with the section's block numbers), its page count and
// what it lost.
std::string DumpPages(const FolianPageLayout& filler, const PageSection& section);
// The same with block numbers counted in blocks.
std::string DumpPages(const FolianPageLayout& filler, const FolianPageLayout::Blocks& blocks);
