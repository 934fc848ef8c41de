#include "shell/NSUIView.h"

bool NSUIView::isCompactWidth() const {
    // No view has a width threshold, so the walk ends at the top with false.
    const auto* parent = dynamic_cast<const NSUIView*>(superview());
    return parent != nullptr && parent->isCompactWidth();
}
