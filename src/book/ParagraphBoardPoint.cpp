// The label of a board point for the markup parser, from the diagram's rendering.
#include "book/ParagraphBoardPoint.h"

#include "book/GoDiagram.h"
#include "foundation/String8.h"

void DiagramLabelAt(const GoDiagram& diagram, int point, String8& out) {
    // Until the diagram's rendering lands, no point shows a label.
    (void)diagram;
    (void)point;
    out.Reset();
}
