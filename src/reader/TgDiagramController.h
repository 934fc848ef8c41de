// TgDiagramController: one diagram out of the text, in a popover. It owns a copy of the
// diagram (with the region asked for) and is the view the popover shows: a diagram view of the
// copy fills it. The grid is the width over the larger of the columns shown and 13, in whole
// points, so small regions are not blown up. Main thread.
#pragma once

#include <memory>

#include "board/PointRect.h"
#include "shell/NSUIView.h"

class GoDiagram;
class TgDiagramView;

class TgDiagramController : public NSUIView {
  public:
    TgDiagramController();
    ~TgDiagramController() override;

    // Copies diagram, shows region of the copy at width points (height is not used): the grid
    // is width / max(columns, 13), the size columns x grid by rows x grid. A width of 0 or less
    // gives an empty view.
    void setGoDiagram(const GoDiagram& diagram, int width, int height, const PointRect& region);
    ViewSize sizeForViewInPopover() const { return ViewSize{double(m_diagramWidth), double(m_diagramHeight)}; }
    const GoDiagram* goDiagram() const { return m_diagram.get(); }
    // Replaces the copy the controller owns (the old one is deleted) and shows the new one.
    void setGoDiagram(std::unique_ptr<GoDiagram> diagram);
    TgDiagramView* diagramView() const { return m_diagramView; }
    int diagramWidth() const { return m_diagramWidth; }
    int diagramHeight() const { return m_diagramHeight; }

  private:
    std::unique_ptr<GoDiagram> m_diagram;    // the copy shown; owned
    TgDiagramView* m_diagramView = nullptr;  // subview, owned by the view tree
    int m_diagramWidth = 0;                  // points
    int m_diagramHeight = 0;                 // points
};
