// FlowInclude: the flow of an "include" element. An include is two flows: the start marker,
// which names the file read in at that place, and, after the flows read from that file, an end
// marker with an empty url. Writing a book writes the start marker's element and none of the
// included flows.
#pragma once

#include "book/Flow.h"

class FlowInclude : public Flow {
  public:
    FlowInclude();
    FlowInclude(const FlowInclude& other) = default;
    Flow* Clone() const override;

    // A start marker (it names a file), as opposed to an end marker.
    bool IsStart() const { return !url.IsEmpty(); }

    String8 url;  // the file read in; empty in an end marker
};
