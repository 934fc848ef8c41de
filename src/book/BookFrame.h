// BookFrame: one placed piece of a book block with its rectangle on a page, and its kinds:
// a diagram, an image, the bullet image in a hanging indent, a caption, a piece of paragraph
// text, a buy block and the shaded box behind boxed paragraphs.
//
// A frame never owns its block. Its x may be counted from the page's left edge or from the
// left edge of the strip of pages: whoever draws it takes x modulo the page width.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/KvRect.h"
#include "foundation/String8.h"

class BookBlock;
class Image;
class TextRun;

// The font name a frame was made with, held once per distinct name for the life of the process
// (a book shows one or two), so that each of a big book's hundreds of thousands of frames keeps
// a pointer where it would keep a copy.
class SharedFontName {
  public:
    explicit SharedFontName(const String8& name);

    const String8& Name() const { return *m_name; }
    const char* Text() const { return m_name->Text(); }

  private:
    const String8* m_name;  // never freed, never changed
};

class BookFrame {
  public:
    // Stores the block, the format's font name, small-screen flag and font size, and rect.
    BookFrame(BookBlock* block, const String8& fontName, bool smallScreen, KvRect rect,
              float fontSize);
    BookFrame(const BookFrame&) = delete;
    BookFrame& operator=(const BookFrame&) = delete;
    virtual ~BookFrame() = default;

    BookBlock* GetBlock() const { return block; }

    // Fields ordered so that the subclasses' few fields fill the padding at the end.
    BookBlock* block;             // the block shown, not owned
    SharedFontName fontName;      // font name of the format the frame was made with
    int64_t* viewData = nullptr;  // a slot for the view layer; the book engine never reads it
    KvRect rect;                  // rectangle on the page, in page points (x: see above)
    float fontSize;               // font size of that format
    bool smallScreen;             // small-screen flag of that format
};

// The diagram of a diagram block; rect excludes the problem-text area and the caption.
class BookFrameDiagram : public BookFrame {
  public:
    using BookFrame::BookFrame;
    int problemTextHeight = 0;  // height reserved above the diagram for problem texts; 0: none
};

// The image of an image block.
class BookFrameImage : public BookFrame {
  public:
    using BookFrame::BookFrame;
};

// The inline image drawn in the hanging indent of a bullet, hint or note paragraph.
class BookFrameImageBullet : public BookFrame {
  public:
    using BookFrame::BookFrame;
    const Image* image = nullptr;  // the paragraph's leading image, not owned
};

// The caption of a figure block.
class BookFrameCaption : public BookFrame {
  public:
    using BookFrame::BookFrame;
};

// One drawn line piece of a tappable run (a link, a diagram link) of a text frame.
class TappableRunRect {
  public:
    TappableRunRect(KvRect r, TextRun* textRun) : run(textRun), rect(r) {}
    virtual ~TappableRunRect() = default;

    TextRun* run;  // a run of the block's paragraph, not owned
    KvRect rect;   // relative to the frame's origin
};

// The code points start up to (not including) end of the block's paragraph text.
class BookFrameText : public BookFrame {
  public:
    using BookFrame::BookFrame;

    // Deletes every tappable-run record.
    void ClearTappableRuns() { tappableRuns.clear(); }
    // Appends a record (relative rectangle, run).
    void AddTappableRun(KvRect r, TextRun* run);
    // The run whose first-added record contains (x, y) (page points, edges included); when
    // found and outRect is given, outRect = the bounding box of all records of that run. Null,
    // outRect unchanged, when no record contains the point.
    TextRun* TappableRunAt(int x, int y, KvRect* outRect = nullptr) const;
    // Called by a text view when it takes and releases the frame; nothing to do here.
    void AttachView() {}
    void DetachView() {}

    int start = 0;               // first code point shown
    int end = 0;                 // one past the last code point shown
    bool endsParagraph = true;   // end is the end of the paragraph text
    std::vector<std::unique_ptr<TappableRunRect>> tappableRuns;  // in the order drawn
};

// A buy block.
class BookFrameBuy : public BookFrame {
  public:
    using BookFrame::BookFrame;
};

// The shaded box behind a run of boxed paragraphs.
class BookFrameBox : public BookFrame {
  public:
    using BookFrame::BookFrame;
    float lineWidth = 0;  // border line width
    float inset = 0;      // horizontal inset of the box inside rect
};
