// FolianFormat: the page format a book is laid out with (page size, columns, margins, header
// and footer strips, body font, the languages shown and a few spacing values), with value
// semantics, and the geometry the page filler asks of it: where column n of the strip of pages
// lies and how wide one column is.
//
// Pages lie side by side in one strip, so column n belongs to page n / columns and its x
// includes that page's offset. Every field is public and may hold any value, zero and absurd
// sizes included: the geometry is computed in 64 bits and clamped to int, so no value can make
// it overflow or divide by zero.
#pragma once

#include "foundation/KvRect.h"
#include "foundation/Language.h"
#include "foundation/String8.h"

class FolianFormat {
  public:
    // Every int 0, empty font name and language set, smallScreen and forPrint false, header
    // and footer shown.
    FolianFormat() = default;
    FolianFormat(const FolianFormat&) = default;
    FolianFormat& operator=(const FolianFormat&) = default;
    virtual ~FolianFormat() = default;

    // Exchanges every field.
    void Swap(FolianFormat& other);
    // Every field equal, the font name by content.
    bool operator==(const FolianFormat& other) const;
    bool operator!=(const FolianFormat& other) const { return !(*this == other); }
    // Sizes zero, empty font name and languages, all four flags false.
    void Clear();

    // columns = n clamped to 1..6.
    void SetColumns(int n);
    // fontName = the menu text, or the PostScript name of the font-menu entry whose translated
    // text equals it ignoring ASCII case.
    void SetFontByMenuId(const String8& menuText);

    // The rectangle of column n of the strip (n >= 0); its h is the available column height.
    KvRect ColumnRect(int n) const;
    // The width of one column; remainder gets 2 × margin with one column, else the remainder
    // of the division that shares the text width among the columns.
    int ColumnWidth(int* remainder = nullptr) const;
    // min(fontSize × 0.75, 18): the size of header and footer text.
    double FooterFontSize() const;
    // max(footerHeight, 36): the height of the footer strip that reacts to taps.
    int FooterTapHeight() const;
    // The status box drawn over a problem diagram and its gap to the diagram.
    static int ProblemStatusWidth() { return 44; }
    static int ProblemStatusHeight() { return 44; }
    static int ProblemStatusMargin() { return 4; }

    int width = 0;                // page width in points
    int height = 0;               // page height in points
    int top = 0;                  // y of the page strip: the y of every page rectangle
    int columns = 0;              // columns per page; SetColumns keeps it to 1..6
    int fontSize = 0;             // body font size in points
    String8 fontName;             // PostScript name of the body font
    LanguageSet languages;        // languages shown
    int margin = 0;               // left and right page margin; half the gap between columns
    int topMargin = 0;            // space above the text area (and below it without a footer)
    int textInset = 0;            // inset of text on each side of its rectangle
    int spacing = 0;              // set equal to figureSpacing by the view; not read here
    int figureSpacing = 0;        // space around figures and buy blocks, in tenths of fontSize
    bool smallScreen = false;     // compact screen: other figure widths, spacing and alignment
    bool forPrint = false;        // made for printing
    bool showHeader = true;       // a header strip is reserved at the top of each page
    bool showFooter = true;       // a footer strip is reserved at the bottom of each page
    int headerHeight = 0;         // height of the header strip
    int footerHeight = 0;         // height of the footer strip
};
