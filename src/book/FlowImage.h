// FlowImage: the flow of an "img" element: a picture from the book package or the image cache,
// with a caption per language, an optional link, a scale, frame options, an alignment, a width
// and breaks. Inline pictures of paragraphs are read the same way.
//
// The scale is kept as the element gave it; the block hands the layout a usable one.
#pragma once

#include "book/Flow.h"
#include "book/Image.h"

class FlowImage : public Flow {
  public:
    // Element type img; the picture's defaults; alignment not given (3).
    FlowImage();
    // Copies the flow (its messages too), the picture, linkValid, the alignment and whether the
    // picture was looked up; the copy has no breaks.
    FlowImage(const FlowImage& other);
    Flow* Clone() const override;

    // Name, caption, link, scale, frame, alignment, width and breaks from source.
    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // Puts them back; defaults removed, a name equal to the default one left as it stands.
    void WriteAttributes() override;
    // One image block. The first time, a picture that cannot be shown (PictureLookup) is
    // named in the flow's messages.
    void MakeBlocks(BookBlockList& blocks, bool expandInline, Flow* previous,
                    LanguageSet languages) override;
    bool IsContent() const override { return true; }

    // The default of border and shadow: the name ends with "jpg" or "jpeg" (exact case).
    bool DefaultBorder() const;
    // The name a picture without "url" shows: the book's cover, else the book id followed by
    // "_cover.jpg"; empty without a book.
    static void DefaultName(const FlowBook* book, String8& out);

    Image image;             // the picture and how it is drawn
    bool linkValid = false;  // the link target exists (set by the chapter)
    int align = 3;           // 0 left, 1 center, 2 right, 3 none given
    bool columnBreak = false;  // starts a new column
    bool pageBreak = false;    // starts a new page
    bool pictureLookedUp = false;  // the picture was looked up (its message added if any)
};
