// BoardImageLayout: where a board image puts a view content in its view. It chooses the part
// of the board to show, the size of one cell (grid), where the board sits (offset), and turns
// board points into view cells and view positions back into points. The view is flipped: y
// grows downward; rows count from 1 at the top.
#pragma once

#include "board/PointRect.h"

class ViewContent;

struct LayoutPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

struct LayoutRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class BoardImageLayout {
  public:
    // Smallest grid; with half-unit alignment half of it.
    static constexpr float kMinGrid = 3.0f;

    // Shows the whole board instead of the area around the marked points.
    bool allPointsAreRelevant = false;
    // Zoom factor; the layout keeps it within 1..3 (NaN becomes 1).
    float scale = 1.0f;
    // Aligns to half units instead of whole ones.
    bool retinaDisplay = false;
    // When not 0, the grid whatever the view's size (the magnifier).
    int fixedGridW = 0;
    // Centre the view on feedback (in grid units) instead of centring the board.
    bool zoomAtFeedback = false;
    LayoutPoint gridFeedback;

    // Results of the last layout.
    int boardSize = 19;
    PointRect relevant;
    float grid = 0;
    LayoutPoint offset;
    LayoutPoint extent;

    float AlignToPixel(float value) const;
    // The shown rectangle of content: its own shown area, else its marked points widened by a
    // line and snapped to near edges, else the whole board. Always within the board.
    void ComputeRelevantPoints(const ViewContent& content);
    // The grid for a view of width x height (also clamps scale).
    float ComputeGridForSize(double width, double height);
    // Sets extent and offset for a view of width x height.
    void ComputeAndRestrictOffset(double width, double height);
    // The whole layout of content in a view of width x height; nothing for a null content.
    void Layout(const ViewContent* content, double width, double height);

    // The cell of a point (no check that it is shown).
    LayoutRect RectOfPoint(int point) const;
    // The point under a view position of a view of width x height; NullPoint outside.
    int PointAt(double x, double y, double width, double height) const;
    // The position in grid units (a cell's centre gives its column and row), (0, 0) outside.
    LayoutPoint GridAtLocation(double x, double y, double width, double height) const;
};
