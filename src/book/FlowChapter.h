// FlowChapter: one chapter of a book. Its children are the content flows read from the
// chapter's elements. While a chapter is read, it carries the paragraph style and the paragraph
// spacing in force from one paragraph to the next, and numbers the flows added to it.
//
// So far this holds what the paragraph flow reads and updates; finishing a chapter and making
// its blocks come with the book reader.
#pragma once

#include "book/Flow.h"

class FlowChapter : public Flow {
  public:
    // An empty chapter element; nothing carried.
    FlowChapter();
    FlowChapter(const FlowChapter& other) = default;
    Flow* Clone() const override;

    // Appends flow with the next sequence number.
    void AddFlow(Flow* flow);

    int paragraphStyle = 0;  // paragraph style carried to the next paragraphs; 0 none
    int paraSpacing = -1;    // paragraph spacing carried to the next paragraphs; -1 none
    int nextSeq = 0;         // the sequence number of the next flow added
    bool fullWidth = false;  // diagrams of the chapter are full width by default
};
