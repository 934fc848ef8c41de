// GoBoardView: drawing a point, its marks and dots, the coordinates and the caption.
#include <algorithm>

#include "board/GoBoardConst.h"
#include "board/GoBoardView.h"
#include "board/PointFormat.h"
#include "board/RecursiveMutex.h"
#include "board/ViewContent.h"
#include "board/ViewLabels.h"
#include "foundation/Options.h"

namespace {

// Background colour of a point by its area, framework and tint bits; 0 for the board colour.
int AreaBackground(uint64_t flags) {
    const bool white = flags & FlagWhiteArea;
    const bool black = flags & FlagBlackArea;
    const bool framework = flags & FlagFramework;
    const bool framework2 = flags & FlagFramework2;
    if (white && black) return ColorBothAreas;
    if (white) {
        if (framework && framework2) return ColorAreaWhiteFramework2;
        return framework ? ColorAreaWhiteFramework : ColorAreaWhite;
    }
    if (black) {
        if (framework && framework2) return ColorAreaBlackFramework2;
        return framework ? ColorAreaBlackFramework : ColorAreaBlack;
    }
    if (flags & FlagTintA) return ColorTintA;
    if (flags & (FlagTintB | FlagFramework)) return ColorFramework;
    if (flags & FlagTint1) return ColorTint1;
    if (flags & FlagTint2) return ColorTint2;
    if (flags & FlagTint3) return ColorTint3;
    return 0;
}

int MarkWidth(int grid) {
    return std::max(1, (grid + 12) / 28);
}

}  // namespace

void GoBoardView::Draw(Drawer& drawer) {
    MutexLocker lock(contentLock);
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        if (!rect.Contains(*p)) continue;
        int x = 0;
        int y = 0;
        PointToPixel(*p, &x, &y);
        DrawPoint(drawer, x, y, *p, drawFlags[*p], numbers[*p], labels[*p]);
    }
    if (showCoords) DrawCoordinates(drawer);
}

void GoBoardView::DrawCoordinates(Drawer& drawer) {
    const PointRect gridRect = GridRect();
    String8 text;
    const int bottom = boardTop + grid * gridRect.Height();
    const int right = boardLeft + grid * gridRect.Width();
    for (int col = gridRect.m_left; col <= gridRect.m_right; ++col) {
        const int x = boardLeft + (col - gridRect.m_left) * grid;
        ColumnLabel(col, boardSize, coordType, text);
        drawer.DrawText(text, x, boardTop - margin - coordHeight, grid, coordHeight, ColorBlack,
                        false);
        drawer.DrawText(text, x, bottom + margin, grid, coordHeight, ColorBlack, false);
    }
    for (int row = gridRect.m_top; row <= gridRect.m_bottom; ++row) {
        const int y = boardTop + (row - gridRect.m_top) * grid;
        RowLabel(row, boardSize, coordType, text);
        drawer.DrawText(text, boardLeft - margin - coordWidth, y, coordWidth, grid, ColorBlack,
                        false);
        drawer.DrawText(text, right + margin, y, coordWidth, grid, ColorBlack, false);
    }
}

void GoBoardView::DrawCaption(Drawer& drawer) {
    if (caption.Length() == 0) return;
    int band[4];
    CaptionRect(band);
    if (UseBitmap(PictureCaption, drawer, PictureCaption)) {
        drawer.ClipToRect(band[0], band[1], band[2], band[3]);
        drawer.DrawBitmap(*pictures[PictureCaption], boardLeft, band[1]);
        drawer.RestoreClip();
    }
    drawer.DrawText(caption, band[0], CaptionTop(drawer) - captionHeight, band[2], captionHeight,
                    ColorBlack, false);
}

void GoBoardView::DrawPoint(Drawer& drawer, int x, int y, int point, uint64_t flags, int number,
                            const String8& label) {
    (void)number;
    MutexLocker lock(drawLock);
    const bool printing = drawer.IsPrinting();
    // 1. Colour swap.
    if (viewFrame.SwapColors() && Options::GetInt(kOptLibShowColorSwap) != 0) {
        flags = SwapFlagColors(flags);
    }
    // 2. Points off the shown board show the frame colour only.
    if (!(flags & FlagOnBoard)) {
        if (!printing) {
            drawer.FillRect(x, y, SquareWidthInRow(point), SquareWidthInColumn(point), frameColor);
        }
        return;
    }
    // 3. Drawing mode.
    if (flags & FlagDimmed) {
        drawer.SetDrawMode(DrawMode::Dimmed);
    } else if (flags & (FlagSelected | FlagMatch)) {
        drawer.SetDrawMode(DrawMode::Highlighted);
    }
    // 4. Background and grid.
    int background = AreaBackground(flags);
    if (background == 0) {
        background =
            !printing ? ColorBoard
                      : (Options::GetInt(kOptPrintGrayBoard) != 0 ? ColorPrintBoard : ColorWhite);
    }
    DrawBackground(drawer, x, y, flags, background);
    const int gridColor = GridColorOfPoint(flags);
    // An empty point draws its own grid lines (in its grid colour, stubs around a label).
    if ((flags & FlagColorField) != FlagEmpty) DrawGridLines(drawer, x, y, point, ColorBlack, 0);
    if (flags & FlagLabelStone) drawer.SetDrawMode(DrawMode::Dimmed);
    // 5. Shadows cast by the stones to the left and above.
    if ((flags & (FlagShadowLeft | FlagShadowUp)) &&
        UseBitmap(PictureShadow, drawer, PictureShadow)) {
        const int offset = StoneShadowOffset();
        drawer.DrawBitmap(*pictures[PictureShadow], x + offset, y + offset);
    }
    // 6. Borders.
    DrawBorders(drawer, x, y, flags);
    // 7. Empty point or stone.
    const bool hasLabel = LabelHasText(label);
    const bool blackStone = (flags & FlagBlack) && !colorblind;
    if ((flags & FlagColorField) == FlagEmpty) {
        DrawEmptyPoint(drawer, x, y, point, flags, hasLabel);
    } else {
        DrawStone(drawer, x, y, flags, gridColor);
    }
    // 8. Small stones and disc.
    const int small = grid / 2;
    const int smallX = x + (grid - small) / 2;
    const int smallY = y + (grid - small) / 2;
    if (flags & FlagDiagramCircle) {
        drawer.FillEllipse(smallX, smallY, small, small, ColorCircle);
    } else if ((flags & FlagSmallBlack) &&
               UseBitmap(PictureSmallBlack, drawer, PictureSmallBlack)) {
        drawer.DrawBitmap(*pictures[PictureSmallBlack], x, y);
    } else if ((flags & FlagSmallWhite) &&
               UseBitmap(PictureSmallWhite, drawer, PictureSmallWhite)) {
        drawer.DrawBitmap(*pictures[PictureSmallWhite], x, y);
    } else if (flags & (FlagSmallBlack | FlagSmallWhite)) {
        const bool smallBlack = (flags & FlagSmallBlack) && !colorblind;
        drawer.FillEllipse(smallX, smallY, small, small, smallBlack ? ColorBlack : ColorWhite);
    }
    // 9. Dots.
    if (grid > 11) DrawDots(drawer, x, y, flags);
    // 10. Overlays on a stone.
    if (flags & (FlagBlack | FlagWhite)) {
        int overlay = -1;
        if (flags & FlagKoBlack) {
            overlay = PictureKoBlack;
        } else if (flags & FlagKoWhite) {
            overlay = PictureKoWhite;
        } else if (flags & FlagUnsettled) {
            overlay = PictureUnsettled;
        } else if (flags & FlagWeak) {
            overlay = PictureWeak;
        }
        if (overlay >= 0 && UseBitmap(overlay, drawer, overlay)) {
            drawer.DrawBitmap(*pictures[overlay], x, y);
        }
    }
    // 11. Signs and marks, white on a black stone.
    const int markColor = blackStone ? ColorWhite : ColorBlack;
    if (flags & (FlagMinus | FlagPlus)) DrawSigns(drawer, x, y, flags);
    if (flags & FlagTriangle) DrawTriangle(drawer, x, y, markColor);
    if (flags & FlagConflict) DrawConflict(drawer, x, y);
    if (flags & FlagCross) DrawCross(drawer, x, y, markColor);
    if (flags & FlagDiamond) DrawDiamond(drawer, x, y, markColor);
    if (flags & FlagSquare) DrawSquare(drawer, x, y, markColor);
    // 12. The label text.
    if (hasLabel) {
        String8 text;
        LabelDisplayText(label, text, true);
        int color = LabelColorOfText(label);
        const bool onBlack = blackStone || ((flags & FlagSmallBlack) && !colorblind);
        if (color == 0 && onBlack) color = ColorWhite;
        const bool cut = drawer.DrawText(text, x, y, grid, grid, color, false);
        if (cut) {
            drawFlags[point] |= FlagLabelCut;
        } else {
            drawFlags[point] &= ~FlagLabelCut;
        }
    }
    // 13. Emphasis; back to the normal mode.
    if (flags & FlagEmphasis) DrawEmphasisFrame(drawer, x, y);
    drawer.SetDrawMode(DrawMode::Normal);
}

void GoBoardView::DrawBackground(Drawer& drawer, int x, int y, uint64_t flags, int color) {
    (void)flags;
    if (color == ColorBoard && UseBitmap(PictureBoard, drawer, PictureBoard)) {
        drawer.ClipToRect(x, y, grid, grid);
        drawer.DrawBitmap(*pictures[PictureBoard], x, y);
        drawer.RestoreClip();
        return;
    }
    drawer.FillRect(x, y, grid, grid, color);
}

void GoBoardView::DrawGridLines(Drawer& drawer, int x, int y, int point, int color, int stub) {
    const int g = BoardToView(point);
    const int col = PointColumn(g);
    const int row = PointRow(g);
    const int mid = grid / 2;
    // Edge lines of the whole board are thicker.
    const int boardCol = PointColumn(point);
    const int boardRow = PointRow(point);
    const bool onEdge =
        boardCol == 1 || boardCol == boardSize || boardRow == 1 || boardRow == boardSize;
    const int width = onEdge ? 1 + lineWidth : 1;
    const int left = col == 1 ? x + mid : x;
    const int right = col == boardSize ? x + mid : x + grid;
    const int top = row == 1 ? y + mid : y;
    const int bottom = row == boardSize ? y + mid : y + grid;
    if (stub <= 0) {
        drawer.DrawLine(left, y + mid, right, y + mid, color, width);
        drawer.DrawLine(x + mid, top, x + mid, bottom, color, width);
        return;
    }
    if (left < x + mid) drawer.DrawLine(left, y + mid, left + stub, y + mid, color, width);
    if (right > x + mid) drawer.DrawLine(right - stub, y + mid, right, y + mid, color, width);
    if (top < y + mid) drawer.DrawLine(x + mid, top, x + mid, top + stub, color, width);
    if (bottom > y + mid) drawer.DrawLine(x + mid, bottom - stub, x + mid, bottom, color, width);
}

void GoBoardView::DrawEmptyPoint(Drawer& drawer, int x, int y, int point, uint64_t flags,
                                 bool hasLabel) {
    const int color = GridColorOfPoint(flags);
    const int stub = hasLabel ? std::min(std::max(0, grid - 12), grid / 6 + 1) : 0;
    DrawGridLines(drawer, x, y, point, color, stub);
    if (!(flags & FlagNoStarPoint) && starRadius > 0 && !hasLabel &&
        IsStarPointFor(boardSize, starLines, point, hoshi9, hoshi13)) {
        if (UseBitmap(PictureStarPoint, drawer, PictureStarPoint)) {
            drawer.DrawBitmap(*pictures[PictureStarPoint], x, y);
        } else {
            const int mid = grid / 2;
            drawer.FillEllipse(x + mid - starRadius, y + mid - starRadius, 2 * starRadius,
                               2 * starRadius, ColorBlack);
        }
    }
}

void GoBoardView::DrawStone(Drawer& drawer, int x, int y, uint64_t flags, int gridColor) {
    const uint64_t field = flags & FlagColorField;
    if (field == (FlagBlack | FlagWhite)) {
        drawer.FillHalfEllipse(x, y, grid, grid, ColorBlackStone, true);
        drawer.FillHalfEllipse(x, y, grid, grid, ColorWhiteStone, false);
        return;
    }
    if (field & FlagEmpty) {
        // Black or empty, white or empty: the outline of the possible stone.
        drawer.DrawEllipse(x, y, grid, grid, gridColor, 1);
        return;
    }
    const bool black = (flags & FlagBlack) && !colorblind;
    const int kind = black ? PictureBlackStone : PictureWhiteStone;
    if (UseBitmap(kind, drawer, kind)) {
        drawer.DrawBitmap(*pictures[kind], x, y);
        return;
    }
    drawer.FillEllipse(x, y, grid, grid, black ? ColorBlackStone : ColorWhiteStone);
    drawer.DrawEllipse(x, y, grid, grid, gridColor, 1);
}

void GoBoardView::DrawBorders(Drawer& drawer, int x, int y, uint64_t flags) {
    // The board side each border bit stands on, and where the orientation puts it.
    struct Side {
        uint64_t bit;
        uint64_t colored;
        int direction;
    };
    constexpr Side kSides[4] = {
        {FlagBorderLeft, FlagColorBorderLeft, DirLeft},
        {FlagBorderUp, FlagColorBorderUp, DirUp},
        {FlagBorderRight, FlagColorBorderRight, DirRight},
        {FlagBorderDown, FlagColorBorderDown, DirDown},
    };
    const int centre = MakePoint(10, 10);
    for (const Side& side : kSides) {
        if (!(flags & side.bit)) continue;
        // The direction in the view: the image of the neighbour relative to the image of the point.
        const int viewDirection = Orientation::Map(orientation, centre + side.direction, 19) -
                                  Orientation::Map(orientation, centre, 19);
        const int color = (flags & side.colored) ? ColorDot2 : ColorBorder;
        const int last = grid - 1;
        switch (viewDirection) {
            case DirLeft:
                drawer.DrawLine(x, y, x, y + last, color, 1);
                drawer.DrawLine(x + 1, y, x + 1, y + last, ColorAreaBlack, 1);
                break;
            case DirRight:
                drawer.DrawLine(x + last, y, x + last, y + last, color, 1);
                drawer.DrawLine(x + last - 1, y, x + last - 1, y + last, ColorAreaBlack, 1);
                break;
            case DirUp:
                drawer.DrawLine(x, y, x + last, y, color, 1);
                drawer.DrawLine(x, y + 1, x + last, y + 1, ColorAreaBlack, 1);
                break;
            default:
                drawer.DrawLine(x, y + last, x + last, y + last, color, 1);
                drawer.DrawLine(x, y + last - 1, x + last, y + last - 1, ColorAreaBlack, 1);
                break;
        }
    }
}

void GoBoardView::DrawDots(Drawer& drawer, int x, int y, uint64_t flags) {
    uint64_t dots = flags & FlagAnyDot;
    if (flags & FlagDot1) dots &= ~FlagCircle;
    if (dots == 0) return;
    if ((dots & (dots - 1)) == 0) {
        struct DotColor {
            uint64_t bit;
            int color;
        };
        constexpr DotColor kColors[] = {
            {FlagDot1, ColorRed},
            {FlagDot2, ColorDot2},
            {FlagDot3, ColorDot3},
            {FlagDot4, ColorDot4},
            {FlagBlackTerritory, ColorBlack},
            {FlagWhiteTerritory, ColorWhite},
            {FlagDot5, ColorDot5},
            {FlagCircle, ColorCircle},
        };
        int color = ColorRed;
        for (const DotColor& entry : kColors) {
            if (dots & entry.bit) color = entry.color;
        }
        if (flags & FlagColorCross) {
            const int inset = int(0.15 * grid + 1) + 2;
            const int width = grid < 16 ? 3 : (grid + 12) / 28 + 2;
            drawer.DrawLine(x + inset, y + inset, x + grid - inset, y + grid - inset, color, width);
            drawer.DrawLine(x + inset, y + grid - inset, x + grid - inset, y + inset, color, width);
            return;
        }
        const int d = grid / 4 + 1;
        drawer.FillEllipse(x + (grid - d) / 2, y + (grid - d) / 2, d, d, color);
        return;
    }
    // Several dots: small dots in the corners.
    const int d = std::max(2, grid / 6);
    const int far = grid - d - 1;
    struct CornerDot {
        uint64_t bit;
        int color;
        int dx;
        int dy;
    };
    const CornerDot kCorners[] = {
        {FlagDot2, ColorDot2, 1, 1},
        {FlagBlackTerritory, ColorBlack, 1, 1},
        {FlagCircle, ColorCircle, 1, 1},
        {FlagDot3, ColorDot3, far, 1},
        {FlagWhiteTerritory, ColorWhite, far, 1},
        {FlagDot5, ColorDot5, 1, far},
        {FlagDot1, ColorRed, 1, far},
        {FlagDot4, ColorDot4, far, far},
    };
    for (const CornerDot& corner : kCorners) {
        if (dots & corner.bit) drawer.FillEllipse(x + corner.dx, y + corner.dy, d, d, corner.color);
    }
}

void GoBoardView::DrawSigns(Drawer& drawer, int x, int y, uint64_t flags) {
    const int width = grid >= 24 ? 3 : 2;
    const int half = grid / 6;
    const int mid = grid / 2;
    const bool plus = flags & FlagPlus;
    const bool both = plus && (flags & FlagMinus);
    drawer.DrawLine(x + mid - half, y + mid, x + mid + half, y + mid, ColorBlack, width);
    if (plus) drawer.DrawLine(x + mid, y + mid - half, x + mid, y + mid + half, ColorBlack, width);
    if (both) {
        const int y2 = y + 2 * grid / 3;
        drawer.DrawLine(x + mid - half, y2, x + mid + half, y2, ColorBlack, width);
    }
}

void GoBoardView::DrawTriangle(Drawer& drawer, int x, int y, int color) {
    const int kind = color == ColorWhite ? PictureTriangleWhite : PictureTriangleBlack;
    if (UseBitmap(kind, drawer, kind)) {
        drawer.DrawBitmap(*pictures[kind], x, y);
        return;
    }
    const int inset = int((grid - 1) * 0.067);
    const int w = MarkWidth(grid);
    const int apexX = x + grid / 2;
    const int base = y + 3 * grid / 4;
    drawer.DrawLine(apexX, y, x + inset, base, color, w);
    drawer.DrawLine(x + inset, base, x + grid - 1 - inset, base, color, w);
    drawer.DrawLine(x + grid - 1 - inset, base, apexX, y, color, w);
}

void GoBoardView::DrawCross(Drawer& drawer, int x, int y, int color) {
    const int kind = color == ColorWhite ? PictureCrossWhite : PictureCrossBlack;
    if (UseBitmap(kind, drawer, kind)) {
        drawer.DrawBitmap(*pictures[kind], x, y);
        return;
    }
    const int inset = int(0.15 * grid) + 1;
    const int w = MarkWidth(grid);
    drawer.DrawLine(x + inset, y + inset, x + grid - 1 - inset, y + grid - 1 - inset, color, w);
    drawer.DrawLine(x + inset, y + grid - 1 - inset, x + grid - 1 - inset, y + inset, color, w);
}

void GoBoardView::DrawDiamond(Drawer& drawer, int x, int y, int color) {
    const int kind = color == ColorWhite ? PictureDiamondWhite : PictureDiamondBlack;
    if (UseBitmap(kind, drawer, kind)) {
        drawer.DrawBitmap(*pictures[kind], x, y);
        return;
    }
    const int w = MarkWidth(grid);
    const int mid = grid / 2;
    const int last = grid - 1;
    drawer.DrawLine(x + mid, y, x + last, y + mid, color, w);
    drawer.DrawLine(x + last, y + mid, x + mid, y + last, color, w);
    drawer.DrawLine(x + mid, y + last, x, y + mid, color, w);
    drawer.DrawLine(x, y + mid, x + mid, y, color, w);
}

void GoBoardView::DrawSquare(Drawer& drawer, int x, int y, int color) {
    const int w = MarkWidth(grid);
    const int inset = int(0.15 * grid) + w / 2;
    const int far = grid - 1 - inset;
    drawer.DrawLine(x + inset, y + inset, x + far, y + inset, color, w);
    drawer.DrawLine(x + far, y + inset, x + far, y + far, color, w);
    drawer.DrawLine(x + far, y + far, x + inset, y + far, color, w);
    drawer.DrawLine(x + inset, y + far, x + inset, y + inset, color, w);
}

void GoBoardView::DrawEmphasisFrame(Drawer& drawer, int x, int y) {
    const int w = grid < 12 ? 1 : 2;
    const int last = grid - w;
    drawer.FillRect(x, y, grid, w, ColorWhite);
    drawer.FillRect(x, y + last, grid, w, ColorWhite);
    drawer.FillRect(x, y, w, grid, ColorWhite);
    drawer.FillRect(x + last, y, w, grid, ColorWhite);
    for (int i = 0; i < grid; i += 4) {
        const int dash = std::min(2, grid - i);
        drawer.FillRect(x + i, y, dash, w, ColorBlack);
        drawer.FillRect(x + i, y + last, dash, w, ColorBlack);
        drawer.FillRect(x, y + i, w, dash, ColorBlack);
        drawer.FillRect(x + last, y + i, w, dash, ColorBlack);
    }
}

void GoBoardView::DrawConflict(Drawer& drawer, int x, int y) {
    const int last = grid - 1;
    drawer.DrawLine(x, y, x + last, y + last, ColorRed, 3);
    drawer.DrawLine(x, y + last, x + last, y, ColorRed, 3);
}
