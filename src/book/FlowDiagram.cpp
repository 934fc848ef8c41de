// FlowDiagram: construction and copying.
#include "book/FlowDiagram.h"

FlowDiagram::FlowDiagram() : FlowGoData(bookelem::dia) {
    game = &diagram;
}

FlowDiagram::FlowDiagram(const FlowDiagram& other)
    : FlowGoData(other),
      diagram(other.diagram),
      isFig(other.isFig),
      isVar(other.isVar),
      isProblem(other.isProblem),
      columnBreak(other.columnBreak),
      pageBreak(other.pageBreak),
      linkValid(other.linkValid),
      align(other.align) {
    if (other.game == &other.diagram) {
        game = &diagram;
        ownsGame = false;
    }
}

Flow* FlowDiagram::Clone() const {
    return new FlowDiagram(*this);
}
