// The label a diagram shows at a board point, as the markup parser puts it in place of a
// coordinate written in the text.
#pragma once

class GoDiagram;
class String8;

// out := the label the diagram shows at point (its letter there, else the label of its
// printed form, such as a move number); empty when none.
void DiagramLabelAt(const GoDiagram& diagram, int point, String8& out);
