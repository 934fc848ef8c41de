// FolianLayout: the paged layout of one book. This part holds the page format and the twelve
// view hooks through which page filling asks the view layer to measure captions, figures,
// inline images and paragraphs and to break a paragraph into the piece that fits a rectangle,
// and through which the layout tells the view that pages changed or a block is about to go.
//
// Every hook has an empty default, so a layout with no view still runs to the end: figures
// measure 0 × 0, BreakText gives nothing (each paragraph is dropped in the first fresh column)
// and every section still gets a page. Sizes are points.
//
// Threads: OnPagesStart, OnPagesFilled, the four measuring hooks, BreakText,
// ParagraphLineWidth and ParagraphHeight run on the thread that fills pages, several sections
// at once on several workers: an implementation must be safe to call from several threads and
// must not touch views. LayoutChanged, WillRemoveBlock and InvalidatePage run on the main
// thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "book/FolianFormat.h"

class BookBlock;
class BookBlockText;
class BookBlockWithCaption;
class BookFrameText;
class Image;
class Paragraph;

class FolianLayout {
  public:
    FolianLayout() = default;
    FolianLayout(const FolianLayout&) = delete;
    FolianLayout& operator=(const FolianLayout&) = delete;
    virtual ~FolianLayout() = default;

    // --- View hooks ---------------------------------------------------------------------

    // At the start of every page-filling run, before anything is measured.
    virtual void OnPagesStart() {}
    // At the end of every run: the strip's width (pages made × page width) and page height.
    virtual void OnPagesFilled(int stripWidth, int pageHeight) {}
    // The caption of a figure: width in the widest allowed, out the width used; height out
    // (preset 0), 0 when the figure has no caption frame.
    virtual void MeasureCaption(BookBlockWithCaption* block, const FolianFormat& format,
                                int* width, int* height) {}
    // The drawn size of a figure, within the two maxima (outs preset 0). The layout places the
    // figure at exactly this size.
    virtual void MeasureFigure(BookBlockWithCaption* block, int maxWidth, int maxHeight,
                               int* width, int* height) {}
    // The drawn size of the inline image leading a bullet, hint or note paragraph.
    virtual void MeasureInlineImage(const Image& image, int maxWidth, int maxHeight, int* width,
                                    int* height) {}
    // For the view layer; the book engine never calls it.
    virtual int BlockTextHeight(BookBlockText* block, int width, int* height) { return 0; }
    // The piece of the block's paragraph that follows previous (the start without one) and
    // fits width × height: a frame with the code-point range, endsParagraph, a rectangle of
    // origin 0,0 with the given width and the used height, and the layout's font name, font
    // size and small-screen flag; usedHeight out (preset 0) at most height. Null when not even
    // the first line fits.
    virtual std::unique_ptr<BookFrameText> BreakText(BookBlockText* block, int width, int height,
                                                     const BookFrameText* previous,
                                                     int* usedHeight) {
        return nullptr;
    }
    // The width of the paragraph's text set on one line with the current format; 0 when empty.
    virtual int ParagraphLineWidth(const Paragraph& paragraph) { return 0; }
    // The height of the paragraph set at scale within width, with the current format.
    virtual int ParagraphHeight(const Paragraph& paragraph, double scale, double width) {
        return 0;
    }
    // Pages were replaced (pageNumbersOnly false: redraw) or only renumbered.
    virtual void LayoutChanged(bool pageNumbersOnly) {}
    // Before a block is deleted or its frames are dropped for re-measuring.
    virtual void WillRemoveBlock(BookBlock* block) {}
    // Before the frames of a page are deleted or replaced: the handle the view stored with
    // the page (0 when none took it; -1 when any page of the section may change).
    virtual void InvalidatePage(intptr_t viewHandle) {}

    // --- Format -------------------------------------------------------------------------

    const FolianFormat& GetFormat() const { return m_format; }
    void SetFormat(const FolianFormat& format) { m_format = format; }

  private:
    FolianFormat m_format;  // the current page format; hooks measure with it
};
