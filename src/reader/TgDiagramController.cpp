#include "reader/TgDiagramController.h"

#include <algorithm>

#include "book/GoDiagram.h"
#include "reader/TgDiagramView.h"

TgDiagramController::TgDiagramController() = default;

TgDiagramController::~TgDiagramController() {
    // The view goes after this body with the tree; it must not point at the deleted copy.
    if (m_diagramView != nullptr) m_diagramView->setGoDiagram(nullptr);
}

void TgDiagramController::setGoDiagram(const GoDiagram& diagram, int width, int,
                                       const PointRect& region) {
    auto copy = std::make_unique<GoDiagram>(diagram);
    copy->SetShownArea(region);
    // A damaged region (sides crossed) shows as no columns rather than a negative size.
    const int columns = std::max(0, copy->ShownWidth());
    const int rows = std::max(0, copy->ShownHeight());
    const int grid = std::max(0, width) / std::max(columns, 13);
    m_diagramWidth = columns * grid;
    m_diagramHeight = rows * grid;
    (void)View::setFrame(ViewRect{frame().x, frame().y, double(m_diagramWidth), double(m_diagramHeight)});
    if (m_diagramView != nullptr) {
        m_diagramView->setGoDiagram(nullptr);
        (void)m_diagramView->removeFromSuperview();
        m_diagramView = nullptr;
    }
    m_diagram = std::move(copy);
    auto view = std::make_unique<TgDiagramView>(
        ViewRect{0, 0, double(m_diagramWidth), double(m_diagramHeight)}, m_diagram.get());
    view->setBorder(0);
    m_diagramView = static_cast<TgDiagramView*>(addSubview(std::move(view)));
}

void TgDiagramController::setGoDiagram(std::unique_ptr<GoDiagram> diagram) {
    m_diagram = std::move(diagram);
    if (m_diagramView == nullptr) return;
    m_diagramView->setGoDiagram(m_diagram.get());
    m_diagramView->showDiagramAtIndex(-1, false);
}
