// FlowInclude: construction and the url attribute.
#include "book/FlowInclude.h"

#include "book/BookAttributeType.h"

FlowInclude::FlowInclude() : Flow(bookelem::include) {}

Flow* FlowInclude::Clone() const {
    return new FlowInclude(*this);
}

void FlowInclude::ReadAttributes(const BookElement& source, FlowBook*) {
    url = source.attributes.GetString(bookattr::url);
}

void FlowInclude::WriteAttributes() {
    element.attributes.SetValue(bookattr::url, url);
}
