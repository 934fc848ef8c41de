// FlowComment: construction and copying.
#include "book/FlowComment.h"

FlowComment::FlowComment() : Flow(bookelem::c) {}

FlowComment::FlowComment(const FlowComment& other) : Flow(other) {}

Flow* FlowComment::Clone() const {
    return new FlowComment(*this);
}
