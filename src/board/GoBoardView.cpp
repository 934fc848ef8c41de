// GoBoardView: cache, orientation, geometry, update and layout.
#include "board/GoBoardView.h"
#include "board/RecursiveMutex.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "board/GoBoardConst.h"
#include "board/PointFormat.h"
#include "board/ViewContent.h"
#include "board/ViewLabels.h"
#include "foundation/Assertion.h"
#include "foundation/Options.h"

namespace {

struct OrientationRow {
    int originKind;  // 0: 1, 1: size, 2: 20 * size - 19, 3: 21 * size - 20
    int xStep;
    int yStep;
    int inverse;
};

constexpr OrientationRow kOrientations[8] = {
    {0, 1, 20, 0},  {0, 20, 1, 1},  {1, -1, 20, 2},  {1, 20, -1, 5},
    {2, 1, -20, 4}, {2, -20, 1, 3}, {3, -1, -20, 6}, {3, -20, -1, 7},
};

int OriginOf(int kind, int size) {
    switch (kind) {
        case 0:
            return 1;
        case 1:
            return size;
        case 2:
            return 20 * size - 19;
        default:
            return 21 * size - 20;
    }
}

// Finds x, y in 0..size-1 with frame.Map(x, y) == point.
bool FrameCoordinates(LocalCoord frame, int point, int size, int* x, int* y) {
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            if (frame.Map(col, row) != point) continue;
            *x = col;
            *y = row;
            return true;
        }
    }
    return false;
}

// The part of the board a content asks to lay out, clipped to the board; the whole board when
// that leaves nothing (an empty rectangle would give no rows or columns to divide by).
PointRect LaidOutPart(const ViewContent& content) {
    const int size = ClampBoardSize(content.BoardSize());
    PointRect rect = *content.LayoutRect();
    rect.m_left = int8_t(std::max<int>(rect.m_left, 1));
    rect.m_top = int8_t(std::max<int>(rect.m_top, 1));
    rect.m_right = int8_t(std::min<int>(rect.m_right, size));
    rect.m_bottom = int8_t(std::min<int>(rect.m_bottom, size));
    return rect.IsEmpty() ? PointRect::WholeBoard(size) : rect;
}

// One process-wide guard against re-entering picture creation.
std::atomic<bool> g_makingPicture{false};

}  // namespace

int Orientation::Map(int k, int p, int size) {
    const OrientationRow& row = kOrientations[k & 7];
    return OriginOf(row.originKind, size) + (PointColumn(p) - 1) * row.xStep + (p / 20) * row.yStep;
}

int Orientation::Inverse(int k) {
    return kOrientations[k & 7].inverse;
}

int Orientation::FromSteps(int xStep, int yStep) {
    for (int k = 0; k < 8; ++k) {
        if (kOrientations[k].xStep == xStep && kOrientations[k].yStep == yStep) return k;
    }
    return -1;
}

int Orientation::Compose(int v, int m, int size) {
    const int base = Map(v, Map(m, 1, size), size);
    const int xStep = Map(v, Map(m, 2, size), size) - base;
    const int yStep = Map(v, Map(m, 21, size), size) - base;
    const int k = FromSteps(xStep, yStep);
    return k < 0 ? 0 : k;
}

GoBoardView::GoBoardView(ViewContent& viewContent)
    : content(&viewContent), ownContent(&viewContent) {
    InitRecursiveMutex(contentLock);
    InitRecursiveMutex(drawLock);
    boardSize = viewContent.BoardSize();
    rect = LaidOutPart(viewContent);
    hoshi9 = Options::GetInt(kOptionHoshiOn9x9);
    hoshi13 = Options::GetInt(kOptionHoshiOn13x13);
    fontSize = Options::GetInt(kOptBoardFontSize);
    coordType = Options::GetInt(kOptBoardCoordType);
    showCoords = Options::GetInt(kOptShowCoordSystem) != 0;
    showCaption = Options::GetInt(kOptShowCaption) != 0;
    colorblind = Options::GetInt(kOptShowColorblind) != 0;
    starLines = StarPointLinesFor(boardSize, hoshi9, hoshi13);
    matchFrame.Reset();
    viewFrame.Reset();
    viewContent.SetBoardView(this);
    RefreshFromContent();
}

GoBoardView::~GoBoardView() {
    {
        MutexLocker lock(drawLock);
        ReleasePictures();
    }
    pthread_mutex_destroy(&drawLock);
    pthread_mutex_destroy(&contentLock);
}

void GoBoardView::ReleasePictures() {
    for (Bitmap*& picture : pictures) {
        delete picture;
        picture = nullptr;
    }
}

uint64_t GoBoardView::Normalize(uint64_t word) {
    return IsContradictoryFlags(word) ? word | FlagConflict : word;
}

void GoBoardView::ComputeOrientation() {
    int m = Orientation::FromSteps(matchFrame.XStep(), matchFrame.YStep());
    int v = Orientation::FromSteps(viewFrame.XStep(), viewFrame.YStep());
    if (m < 0) m = 0;
    if (v < 0) v = 0;
    orientation = Orientation::Inverse(Orientation::Compose(v, m, boardSize));
}

uint64_t GoBoardView::ComposeWord(int point) const {
    uint64_t word = Normalize(content->PointFlags(point));
    word &= ~(FlagShadowLeft | FlagShadowUp | FlagMatch);
    if (!IsOnBoard(point, boardSize)) return word;
    if (Options::GetInt(kOptStoneQuality) != 0) {
        const int g = BoardToView(point);
        constexpr uint64_t kStone = FlagBlack | FlagWhite;
        if (PointColumn(g) > 1 && (content->PointFlags(ViewToBoard(g - 1)) & kStone)) {
            word |= FlagShadowLeft;
        }
        if (PointRow(g) > 1 && (content->PointFlags(ViewToBoard(g - 20)) & kStone)) {
            word |= FlagShadowUp;
        }
    }
    // The point's coordinates in the view frame, carried into the match frame.
    int x = 0;
    int y = 0;
    if (!FrameCoordinates(viewFrame, point, boardSize, &x, &y)) return word;
    const int q = matchFrame.Map(x, y);
    if (q >= 1 && q < kNumPointSlots && IsOnBoard(q, boardSize) && matchRegion.Contains(q)) {
        word |= FlagMatch;
    }
    return word;
}

void GoBoardView::RefreshFromContent() {
    MutexLocker lock(contentLock);
    for (int p = 0; p < kNumPointSlots; ++p) {
        drawFlags[p] = (drawFlags[p] & FlagUnderCaption) | Normalize(content->PointFlags(p));
        if (labels[p] != content->PointLabel(p)) {
            labels[p] = content->PointLabel(p);
            drawFlags[p] |= FlagRedraw;
        }
    }
    if (caption != content->Caption()) {
        caption = content->Caption();
        captionChanged = true;
    }
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        if (!rect.Contains(*p)) continue;
        const uint64_t own = ComposeWord(*p) & (FlagShadowLeft | FlagShadowUp | FlagMatch);
        drawFlags[*p] = (drawFlags[*p] & ~(FlagShadowLeft | FlagShadowUp | FlagMatch)) | own;
    }
}

PointRect GoBoardView::GridRect() const {
    return PointRect::FromPointPair(BoardToView(MakePoint(rect.m_left, rect.m_top)),
                                    BoardToView(MakePoint(rect.m_right, rect.m_bottom)));
}

void GoBoardView::PointToPixel(int point, int* x, int* y) const {
    const PointRect gridRect = GridRect();
    const int g = BoardToView(point);
    *x = boardLeft + (PointColumn(g) - gridRect.m_left) * grid;
    *y = boardTop + (PointRow(g) - gridRect.m_top) * grid;
}

void GoBoardView::PointRectInPixels(int point, int out[4]) const {
    PointToPixel(point, &out[0], &out[1]);
    out[2] = grid - 1;
    out[3] = grid - 1;
}

bool GoBoardView::PixelToPoint(int x, int y, int* point) const {
    const PointRect gridRect = GridRect();
    const int columns = gridRect.Width();
    const int rows = gridRect.Height();
    int col = x >= boardLeft ? (x - boardLeft) / grid : -1;
    int row = y >= boardTop ? (y - boardTop) / grid : -1;
    const bool inside = col >= 0 && col < columns && row >= 0 && row < rows;
    col = std::clamp(col, 0, columns - 1);
    row = std::clamp(row, 0, rows - 1);
    *point = ViewToBoard(MakePoint(gridRect.m_left + col, gridRect.m_top + row));
    return inside;
}

void GoBoardView::BoardFrameRect(int out[4]) const {
    const PointRect gridRect = GridRect();
    out[0] = boardLeft - lineWidth;
    out[1] = boardTop - lineWidth;
    out[2] = grid * gridRect.Width() + 2 * lineWidth;
    out[3] = grid * gridRect.Height() + 2 * lineWidth;
}

void GoBoardView::CaptionRect(int out[4]) const {
    const PointRect gridRect = GridRect();
    out[0] = boardLeft + (grid * gridRect.Width() - captionWidth) / 2;
    out[1] = boardTop + grid * gridRect.Height() - captionHeight;
    out[2] = captionWidth;
    out[3] = captionHeight;
}

bool GoBoardView::PointUnderCaption(int point) const {
    if (caption.Length() == 0 || captionWidth <= 0 || captionHeight <= 0) return false;
    int band[4];
    CaptionRect(band);
    int x = 0;
    int y = 0;
    PointToPixel(point, &x, &y);
    return x < band[0] + band[2] && band[0] < x + grid && y < band[1] + band[3] &&
           band[1] < y + grid;
}

bool GoBoardView::LabelHasMore(int point) const {
    return (drawFlags[point] & FlagLabelCut) || labels[point].FindChar(':') >= 0;
}

int GoBoardView::GridColorOfPoint(uint64_t flags) {
    if (flags & FlagKoBlack) return ColorKoBlack;
    if (flags & FlagKoWhite) return ColorKoWhite;
    if (flags & FlagUnsettled) return ColorRed;
    if (flags & FlagWeak) return ColorWeak;
    return ColorBlack;
}

int GoBoardView::StoneShadowOffset() const {
    const int shadow = Options::GetInt(kOptStoneShadow);
    return shadow > 0 ? shadow * grid / 60 : 0;
}

void GoBoardView::SetCachedLabel(int point, const String8& text) {
    if (labels[point] == text) return;
    labels[point] = text;
    drawFlags[point] |= FlagRedraw;
}

void GoBoardView::SetCachedNumber(int point, int n) {
    if (numbers[point] == n) return;
    numbers[point] = n;
    drawFlags[point] |= FlagRedraw;
}

ViewContent* GoBoardView::SetContent(ViewContent* newContent) {
    MutexLocker lock(contentLock);
    ViewContent* previous = content;
    content = newContent;
    if (previous != nullptr) previous->SetBoardView(nullptr);
    if (newContent != nullptr) {
        newContent->SetBoardView(this);
        newContent->CopyBoardFrom(*this);
    }
    return previous;
}

void GoBoardView::ShowContent(const ViewContent& src) {
    MutexLocker lock(contentLock);
    content->CopyFrom(src);
    Update();
}

void GoBoardView::Update() {
    MutexLocker lock(contentLock);
    if (viewRect[2] <= 0 || viewRect[3] <= 0) {
        RefreshFromContent();
        return;
    }
    const bool optionsChanged = showCaption != (Options::GetInt(kOptShowCaption) != 0) ||
                                showCoords != (Options::GetInt(kOptShowCoordSystem) != 0) ||
                                coordType != Options::GetInt(kOptBoardCoordType) ||
                                colorblind != (Options::GetInt(kOptShowColorblind) != 0) ||
                                fontSize != Options::GetInt(kOptBoardFontSize) ||
                                hoshi9 != Options::GetInt(kOptionHoshiOn9x9) ||
                                hoshi13 != Options::GetInt(kOptionHoshiOn13x13);
    if (forceLayout || boardSize != content->BoardSize() || !(rect == LaidOutPart(*content)) ||
        optionsChanged) {
        InvalidateRect(viewRect[0], viewRect[1], viewRect[0] + viewRect[2],
                       viewRect[1] + viewRect[3], true);
        needsLayout = true;
    }
    Drawer* drawer = CreateDrawer(0);
    if (needsLayout) {
        int unused[4];
        const int current[4] = {viewRect[0], viewRect[1], viewRect[2], viewRect[3]};
        Layout(current, drawer, unused);
        for (uint64_t& word : drawFlags) word |= FlagRedraw;
    }
    if (!(matchRegion == *content->MatchRegion()) || !(matchFrame == content->MatchFrame()) ||
        !(viewFrame == content->ViewFrame())) {
        matchRegion = *content->MatchRegion();
        matchFrame = content->MatchFrame();
        viewFrame = content->ViewFrame();
        ComputeOrientation();
        for (uint64_t& word : drawFlags) word |= FlagRedraw;
    }
    if (caption != content->Caption()) {
        caption = content->Caption();
        captionChanged = true;
    }
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        if (!rect.Contains(*p)) continue;
        if (captionChanged && PointUnderCaption(*p)) drawFlags[*p] |= FlagUnderCaption | FlagRedraw;
        uint64_t word = ComposeWord(*p);
        if (PointUnderCaption(*p)) word |= FlagUnderCaption;
        const uint64_t kept = drawFlags[*p] & (FlagRedraw | FlagLabelCut);
        if ((drawFlags[*p] & ~(FlagRedraw | FlagLabelCut)) != word) {
            drawFlags[*p] = word | kept | FlagRedraw;
        }
        SetCachedLabel(*p, content->PointLabel(*p));
        SetCachedNumber(*p, content->PointNumber(*p));
        if (drawFlags[*p] & FlagRedraw) {
            int square[4];
            PointRectInPixels(*p, square);
            InvalidateRect(square[0], square[1], square[0] + grid, square[1] + grid, false);
            drawFlags[*p] &= ~FlagRedraw;
        }
    }
    captionChanged = false;
    delete drawer;
}

void GoBoardView::Layout(const int newRect[4], Drawer* drawer, int oldRect[4]) {
    MutexLocker lock(contentLock);
    std::memcpy(oldRect, viewRect, sizeof(viewRect));
    if (newRect[2] <= 0 || newRect[3] <= 0) return;
    if (!needsLayout && std::memcmp(newRect, viewRect, sizeof(viewRect)) == 0) return;
    const int oldGrid = grid;
    const int oldColumns = GridRect().Width();
    const bool firstLayout = forceLayout;
    boardSize = content->BoardSize();
    rect = LaidOutPart(*content);
    std::memcpy(viewRect, newRect, sizeof(viewRect));
    coordType = Options::GetInt(kOptBoardCoordType);
    showCoords = Options::GetInt(kOptShowCoordSystem) != 0;
    showCaption = Options::GetInt(kOptShowCaption) != 0;
    fontSize = Options::GetInt(kOptBoardFontSize);
    colorblind = Options::GetInt(kOptShowColorblind) != 0;
    const bool printing = drawer != nullptr && drawer->IsPrinting();
    String8 text;
    coordWidth = 0;
    coordHeight = 0;
    if (showCoords && drawer != nullptr) {
        for (int line = 1; line <= boardSize; ++line) {
            int w = 0;
            int h = 0;
            ColumnLabel(line, boardSize, coordType, text);
            drawer->MeasureText(text, &w, &h);
            coordWidth = std::max(coordWidth, w);
            coordHeight = std::max(coordHeight, h);
            RowLabel(line, boardSize, coordType, text);
            drawer->MeasureText(text, &w, &h);
            coordWidth = std::max(coordWidth, w);
            coordHeight = std::max(coordHeight, h);
        }
    }
    captionHeight = 0;
    if (showCaption && drawer != nullptr) {
        int w = 0;
        drawer->MeasureText("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", &w,
                            &captionHeight);
    }
    const PointRect gridRect = GridRect();
    const int columns = gridRect.Width();
    const int rows = gridRect.Height();
    const bool captionBelow = printing && showCaption;
    const int perColumn = viewRect[2] / (columns + (showCoords ? 1 : 0));
    const int perRow = viewRect[3] / (rows + (showCoords ? 1 : 0) + (captionBelow ? 1 : 0));
    const int m = std::max(1, std::min(perColumn, perRow) / 50);
    margin = m;
    const int o = showCoords ? 2 * m + coordWidth : m;
    const int v = showCoords ? 2 * m + coordHeight : m;
    const int captionSpace = captionBelow ? margin + captionHeight : 0;
    const int freeWidth = std::max(0, viewRect[2] - 2 * o);
    const int freeHeight = std::max(0, viewRect[3] - 2 * v - captionSpace);
    grid = std::max(4, std::min(freeHeight / rows, freeWidth / columns));
    if (printing && Options::GetInt(kOptPrintFixedSize) != 0) {
        grid = std::min(grid, drawer->SizeForPrintSize(Options::GetInt(kOptPrintSize)));
    }
    lineWidth = printing ? std::max(1, grid / 50) : 1;
    boardLeft = viewRect[0] + o + std::max(0, (freeWidth - grid * columns) / 2);
    boardTop = viewRect[1] + v + std::max(0, (freeHeight - grid * rows) / 2);
    starRadius = (grid + 8) / 12;
    hoshi9 = Options::GetInt(kOptionHoshiOn9x9);
    hoshi13 = Options::GetInt(kOptionHoshiOn13x13);
    starLines = StarPointLinesFor(boardSize, hoshi9, hoshi13);
    needsLayout = false;
    forceLayout = false;
    if ((grid != oldGrid || columns != oldColumns || firstLayout) && drawer != nullptr) {
        MutexLocker pictureLock(drawLock);
        ReleasePictures();
        for (int kind : {PictureBoard, PictureBlackStone, PictureWhiteStone, PictureStarPoint}) {
            UseBitmap(kind, *drawer, kind);
        }
        if (Options::GetInt(kOptStoneQuality) != 0)
            UseBitmap(PictureShadow, *drawer, PictureShadow);
    }
}

bool GoBoardView::UseBitmap(int kind, Drawer& drawer, int slot) {
    bool expected = false;
    if (!g_makingPicture.compare_exchange_strong(expected, true)) return false;
    struct Clear {
        ~Clear() { g_makingPicture = false; }
    } clearOnExit;
    if (drawer.IsPrinting()) return false;
    if (pictures[slot] != nullptr) return true;
    try {
        const int width = kind == PictureCaption ? grid * boardSize : grid;
        const int height = kind == PictureCaption ? captionHeight : grid;
        pictures[slot] = drawer.CreateBitmap(kind, width, height);
    } catch (...) {
        String8 message("GoBoardView::UseBitmap");
        message.AppendInt(kind);
        CheckAssertion(0, message.Text(), __FILE__, __LINE__);
        return false;
    }
    return pictures[slot] != nullptr;
}

void GoBoardView::SetPrintFont(Drawer& drawer, int size) const {
    if (drawer.IsPrinting()) drawer.SetFontSize(size == 0 ? grid / 2 : size / 2);
}

int GoBoardView::CaptionTop(Drawer& drawer) const {
    if (drawer.IsPrinting() && showCaption) {
        return boardTop + grid * GridRect().Height() + lineWidth + (showCoords ? coordHeight : 0) +
               margin;
    }
    return viewRect[1] + viewRect[3];
}

namespace {

// The pixel extent of a square on a line: one grid, widened by the edge line width on the
// first and the last line.
int SquareExtent(int line, int first, int last, int grid, int lineWidth) {
    return grid + (line == first ? lineWidth : 0) + (line == last ? lineWidth : 0);
}

}  // namespace

int GoBoardView::SquareWidthInRow(int point) const {
    const PointRect gridRect = GridRect();
    return SquareExtent(PointColumn(BoardToView(point)), gridRect.m_left, gridRect.m_right, grid,
                        lineWidth);
}

int GoBoardView::SquareWidthInColumn(int point) const {
    const PointRect gridRect = GridRect();
    return SquareExtent(PointRow(BoardToView(point)), gridRect.m_top, gridRect.m_bottom, grid,
                        lineWidth);
}
