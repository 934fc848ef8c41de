// FlowComment: the flow of a "c" element: an author's remark, laid out only when the reader
// asks to see comments.
//
// So far this holds its display paragraph; reading the element and making its block come with
// the comment flow.
#pragma once

#include "book/Flow.h"
#include "book/Paragraph.h"

class FlowComment : public Flow {
  public:
    FlowComment();
    // Copies the flow; the display paragraph starts empty until the element is read again.
    FlowComment(const FlowComment& other);
    Flow* Clone() const override;
    bool IsContent() const override { return true; }

    Paragraph paragraph;  // the display text of the comment
};
