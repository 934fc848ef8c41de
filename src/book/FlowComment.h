// FlowComment: the flow of a "c" element: an author's remark, laid out only when the reader
// asks to see comments. Its display text is the body as written (no inline markup), in the
// comment colour; the element is written back unchanged.
#pragma once

#include "book/Flow.h"
#include "book/Paragraph.h"

class FlowComment : public Flow {
  public:
    // What a comment without text shows.
    static constexpr const char* kBlankText = "BLANK COMMENT";

    FlowComment();
    // Copies the flow; the display paragraph starts empty until the element is read again.
    FlowComment(const FlowComment& other);
    Flow* Clone() const override;

    // The display paragraph from the body without trailing blanks, in style 20; a blank body
    // shows kBlankText and adds "comments can't be empty".
    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // One text block holding the display paragraph.
    void MakeBlocks(BookBlockList& blocks, bool expandInline, Flow* previous,
                    LanguageSet languages) override;
    bool IsContent() const override { return true; }

    Paragraph paragraph;  // the display text of the comment
};
