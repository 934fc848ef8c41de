// CgBookView: a diagram copied as board data and as an SVG document.
#include "board/PointRect.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"
#include "reader/CgBookView.h"
#include "svg/BoardViewDataFill.h"
#include "svg/SVG.h"

std::unique_ptr<Kirvano::BoardViewData> CgBookView::getCopyOfDiagram(const GoDiagram& diagram) {
    ViewData content(diagram.BoardSize());
    diagram.FillViewData(content, diagram.Languages(), -1, nullptr);
    auto data = std::make_unique<Kirvano::BoardViewData>();
    if (!Kirvano::fillBoardViewData(content, *data)) return nullptr;
    // The diagram's own shown rectangle (empty: the whole board), whatever the content kept.
    const PointRect& shown = diagram.ShownArea();
    (void)data->setVisibleView(shown.m_left, shown.m_right, shown.m_top, shown.m_bottom);
    return data;
}

std::string CgBookView::diagramAsSVG(const GoDiagram& diagram) {
    const auto data = getCopyOfDiagram(diagram);
    return data ? Kirvano::SVG(*data).getSVG() : std::string();
}
