// TgBookTextView: the view of one text piece (BookFrameText) on a page. It draws the piece
// through BookText (nothing while its block is a hidden hint) and finds the tappable run under
// a point from the rectangles the last drawing recorded. The page owns the piece.
#pragma once

#include "foundation/KvRect.h"
#include "shell/NSUIView.h"

class BookBlock;
class BookFrameText;
class FlowPara;
class TextRun;

// The cairo context a canvas draws on; null for a canvas that is not on cairo (a recording).
typedef struct _cairo cairo_t;
cairo_t* CairoContextOf(Canvas& canvas);

class TgBookTextView : public NSUIView {
  public:
    // The view at frame showing textFrame (may be null).
    TgBookTextView(const ViewRect& frame, BookFrameText* textFrame);
    ~TgBookTextView() override;

    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    // The tappable run drawn under point (page coordinates) and, in rectOfRun, the union of
    // its rectangles in page coordinates; null, rectOfRun unchanged, when none.
    TextRun* textRunAtPoint(ViewPoint point, KvRect* rectOfRun) const;
    // The rectangles (the view's coordinates) that show a pointing hand: links of the book's
    // own kind and diagram links.
    std::vector<KvRect> cursorRects() const;

    // Tab stops at a paragraph (Shift+F10 and the Menu key open its context menu).
    bool acceptsKeyFocus() const override { return m_textFrame != nullptr; }
    FlowPara* flowPara() const;
    BookBlock* getTextBlock() const;
    BookFrameText* textFrame() const { return m_textFrame; }

  private:
    BookFrameText* m_textFrame;  // not owned
};
