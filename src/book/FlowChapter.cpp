// FlowChapter: construction and adding flows.
#include "book/FlowChapter.h"

FlowChapter::FlowChapter() : Flow(bookelem::chapter) {}

Flow* FlowChapter::Clone() const {
    return new FlowChapter(*this);
}

void FlowChapter::AddFlow(Flow* flow) {
    if (flow == nullptr) return;
    flow->seq = nextSeq++;
    AddChild(flow);
}
