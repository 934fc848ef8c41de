// FlowDiagram: the flow of a "fig", "dia", "var" or "prb" element: game data whose game is the
// GoDiagram it holds, with what showing it needs (the kind, breaks, alignment, width kind and
// link).
//
// So far this holds the fields paragraphs and blocks read; reading the element and making its
// block come with the diagram flow.
#pragma once

#include "book/FlowGoData.h"
#include "book/GoDiagram.h"

class FlowDiagram : public FlowGoData {
  public:
    // Element type dia; the game is the held diagram; alignment not given (3).
    FlowDiagram();
    // Copies every field; the copy's game is its own held diagram when the other's game was.
    FlowDiagram(const FlowDiagram& other);
    Flow* Clone() const override;
    bool IsContent() const override { return true; }

    GoDiagram diagram;        // the diagram shown; game points here
    bool isFig = false;       // a "fig" element
    bool isVar = false;       // a "var" element
    bool isProblem = false;   // a "prb" element
    bool columnBreak = false; // starts a new column
    bool pageBreak = false;   // starts a new page
    bool linkValid = false;   // the diagram's link target exists (set by the chapter)
    int align = 3;            // 0 left, 1 center, 2 right, 3 none given
};
