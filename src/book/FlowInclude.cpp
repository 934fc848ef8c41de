// FlowInclude: construction.
#include "book/FlowInclude.h"

FlowInclude::FlowInclude() : Flow(bookelem::include) {}

Flow* FlowInclude::Clone() const {
    return new FlowInclude(*this);
}
