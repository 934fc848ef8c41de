// FlowInclude: the flow of an "include" element. An include that names a file is two flows:
// the start marker, read from the element, and, after the flows read from that file, an end
// marker the book adds. Writing a book writes the start marker's element and none of the
// included flows. An include element without url is a start marker too: it reads nothing,
// gets no end marker and hides nothing when written.
#pragma once

#include "book/Flow.h"

class FlowInclude : public Flow {
  public:
    static constexpr int kEndMarker = 0;
    static constexpr int kStartMarker = 1;

    // A start marker without url.
    FlowInclude();
    FlowInclude(const FlowInclude& other) = default;
    Flow* Clone() const override;

    // url = the attribute url.
    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // The attribute url = url (also when empty).
    void WriteAttributes() override;

    // A start marker that names a file: the flows after it up to its end marker were read from
    // that file.
    bool IsStart() const { return marker != kEndMarker && !url.IsEmpty(); }
    bool IsEndMarker() const { return marker == kEndMarker; }

    String8 url;                // the file read in; empty in an end marker
    int marker = kStartMarker;  // kStartMarker, or kEndMarker for the flow closing an include
};
