// GoBoardView: the portable model of a board renderer. It watches one ViewContent, keeps a
// cached copy of what each point shows, lays the board out in a view rectangle, and draws
// through a host Drawer. The board can be shown in any of the eight orientations of the
// square, with the colours exchanged. A host derives from it, supplying InvalidateRect and
// CreateDrawer.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "board/Drawer.h"
#include "board/PointCode.h"
#include "board/PointRect.h"
#include "board/PointSet.h"
#include "board/ViewFlags.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/String8.h"

class ViewContent;

// Picture kinds kept by a view.
enum PictureKind : int {
    PictureBoard = 0,
    PictureStarPoint = 1,
    PictureBlackStone = 2,
    PictureWhiteStone = 3,
    PictureSmallBlack = 4,
    PictureSmallWhite = 5,
    PictureTriangleBlack = 6,
    PictureTriangleWhite = 7,
    PictureDiamondBlack = 8,
    PictureDiamondWhite = 9,
    PictureCrossBlack = 10,
    PictureCrossWhite = 11,
    PictureUnsettled = 12,
    PictureKoBlack = 13,
    PictureKoWhite = 14,
    PictureWeak = 15,
    PictureShadow = 16,
    PictureCaption = 17,
    kNumPictureKinds = 18,
};

// The eight symmetries of the square as maps of point codes: board point p of column c and
// row index r goes to Origin(size) + (c - 1) * xStep + r * yStep.
struct Orientation {
    // Image of p on a board of size under orientation k (0..7).
    static int Map(int k, int p, int size);
    // The orientation whose inverse is k.
    static int Inverse(int k);
    // The orientation with these steps; -1 when they name none.
    static int FromSteps(int xStep, int yStep);
    // The orientation of T_v after T_m.
    static int Compose(int v, int m, int size);
};

class GoBoardView {
  public:
    // Watches content, attaching itself to it, and takes it into the cache.
    explicit GoBoardView(ViewContent& content);
    // Releases the pictures; does not detach from the content.
    virtual ~GoBoardView();
    GoBoardView(const GoBoardView&) = delete;
    GoBoardView& operator=(const GoBoardView&) = delete;

    // Refreshes the cache from the content and invalidates what changed.
    virtual void Update();
    // Draws every point of the laid-out rectangle, then the coordinates when shown.
    virtual void Draw(Drawer& drawer);
    virtual void DrawExtras() {}
    // Draws one point whose square starts at (x, y).
    virtual void DrawPoint(Drawer& drawer, int x, int y, int point, uint64_t flags, int number,
                           const String8& label);
    // Lays the board out in a view rectangle {x, y, width, height}; answers the old one.
    // drawer may be null (nothing is measured then).
    virtual void Layout(const int newRect[4], Drawer* drawer, int oldRect[4]);
    // The host redraws a pixel rectangle.
    virtual void InvalidateRect(int left, int top, int right, int bottom, bool whole) = 0;
    // The host's drawer for immediate drawing, or null; the view deletes it when done.
    virtual Drawer* CreateDrawer(int purpose) = 0;
    virtual void AfterDraw() {}
    // Draws the caption below the board.
    virtual void DrawCaption(Drawer& drawer);

    // Moves the view to another content; answers the previous one.
    ViewContent* SetContent(ViewContent* newContent);
    // The current content copies src, then the view updates.
    void ShowContent(const ViewContent& src);

    // --- Geometry --------------------------------------------------------------------------------
    int BoardToView(int point) const { return Orientation::Map(orientation, point, boardSize); }
    int ViewToBoard(int gridPoint) const {
        return Orientation::Map(Orientation::Inverse(orientation), gridPoint, boardSize);
    }
    // The laid-out rectangle in grid (view) coordinates.
    PointRect GridRect() const;
    // Pixel position of the square of a board point.
    void PointToPixel(int point, int* x, int* y) const;
    // x, y, grid - 1, grid - 1 of the point's square.
    void PointRectInPixels(int point, int out[4]) const;
    // The board point at a pixel, clamped to the board; answers whether the pixel lies on it.
    bool PixelToPoint(int x, int y, int* point) const;
    // The board's pixel rectangle widened by lineWidth on every side (x, y, width, height).
    void BoardFrameRect(int out[4]) const;
    // The caption band (x, y, width, height).
    void CaptionRect(int out[4]) const;
    // Whether the point's label has more text than shown.
    bool LabelHasMore(int point) const;
    // Grid colour by the ko, unsettled and weak bits: 32, 33, 24, 22 or 0.
    static int GridColorOfPoint(uint64_t flags);
    int StoneShadowOffset() const;

    // --- Cache -----------------------------------------------------------------------------------
    void SetCachedLabel(int point, const String8& text);
    void SetCachedNumber(int point, int n);
    uint64_t CachedFlags(int point) const { return drawFlags[point]; }
    const String8& CachedLabel(int point) const { return labels[point]; }
    const PointRect& LaidOutRect() const { return rect; }
    const String8& CachedCaption() const { return caption; }
    const String8& SecondText() const { return secondText; }
    LocalCoord CachedMatchFrame() const { return matchFrame; }
    LocalCoord CachedViewFrame() const { return viewFrame; }
    const PointSet& CachedMatchRegion() const { return matchRegion; }

    // Whether the word would be drawn with the red conflict cross; sets bit 63 on such a word.
    static uint64_t Normalize(uint64_t word);

    // --- Printing ----------------------------------------------------------------------------
    void SetPrintFont(Drawer& drawer, int size) const;
    int CaptionTop(Drawer& drawer) const;
    int SquareWidthInRow(int point) const;
    int SquareWidthInColumn(int point) const;

    // Makes or finds the picture of a kind in its slot; false while printing, while another
    // call is running, or when the drawer made none.
    bool UseBitmap(int kind, Drawer& drawer, int slot);

    // --- Data ------------------------------------------------------------------------------------
    ViewContent* content;                     // the content shown; not owned
    ViewContent* ownContent;                  // the content given at construction
    pthread_mutex_t contentLock;              // guards the cache and the geometry
    pthread_mutex_t drawLock;                 // guards the pictures and each DrawPoint
    uint64_t drawFlags[kNumPointSlots] = {};  // content word plus the view's bits 43, 50, 51, 60-63
    String8 labels[kNumPointSlots];           // label as last taken
    int32_t numbers[kNumPointSlots] = {};     // number as last taken
    int32_t boardSize = 19;
    int32_t orientation = 0;          // 0..7: how board points are placed in the view
    uint32_t starLines = 0;           // StarPointLines of the size
    int32_t hoshi9 = 5, hoshi13 = 4;  // star-point options taken at layout
    int32_t starRadius = 0;           // (grid + 8) / 12
    int32_t fontSize = 0, coordType = 1;
    bool showCoords = false, showCaption = false, reserved = false, colorblind = false;
    bool needsLayout = true, forceLayout = true;
    PointRect rect;      // the part of the board laid out
    String8 caption;     // caption as last taken
    String8 secondText;  // copied into a content's watermark by CopyBoardFrom
    int32_t captionWidth = 0;
    bool captionChanged = false;
    int32_t grid = 1;       // pixel size of one point
    int32_t lineWidth = 1;  // extra width of the board's edge lines
    int32_t margin = 1, margin2 = 0;
    int32_t coordWidth = 0, coordHeight = 0;
    int32_t captionHeight = 0;
    int32_t boardLeft = 0, boardTop = 0;  // pixel position of the first grid column and row
    int32_t viewRect[4] = {};             // x, y, width, height
    LocalCoord matchFrame, viewFrame;
    PointSet matchRegion;
    Bitmap* pictures[kNumPictureKinds] = {};
    int32_t frameColor = 1;  // colour of the area outside the board

  protected:
    // Takes the content into the cache (construction, zero-area Update).
    void RefreshFromContent();
    // The word of a point as the view keeps it: content word, consistency, shadows, match.
    uint64_t ComposeWord(int point) const;
    // Recomputes the orientation from the cached frames.
    void ComputeOrientation();
    bool PointUnderCaption(int point) const;
    void ReleasePictures();

    void DrawBackground(Drawer& drawer, int x, int y, uint64_t flags, int color);
    void DrawGridLines(Drawer& drawer, int x, int y, int point, int color, int stub);
    void DrawEmptyPoint(Drawer& drawer, int x, int y, int point, uint64_t flags, bool hasLabel);
    void DrawDots(Drawer& drawer, int x, int y, uint64_t flags);
    void DrawSigns(Drawer& drawer, int x, int y, uint64_t flags);
    void DrawTriangle(Drawer& drawer, int x, int y, int color);
    void DrawCross(Drawer& drawer, int x, int y, int color);
    void DrawDiamond(Drawer& drawer, int x, int y, int color);
    void DrawSquare(Drawer& drawer, int x, int y, int color);
    void DrawEmphasisFrame(Drawer& drawer, int x, int y);
    void DrawConflict(Drawer& drawer, int x, int y);
    void DrawBorders(Drawer& drawer, int x, int y, uint64_t flags);
    void DrawStone(Drawer& drawer, int x, int y, uint64_t flags, int gridColor);
    void DrawCoordinates(Drawer& drawer);
};
