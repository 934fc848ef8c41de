// TgBoardImage: the view that shows one board position from a display content (ViewContent):
// the part of the board it shows and where (BoardImageLayout), the drawing (background, grid
// with gaps for labels, coordinates, star points, stones, marks, dots, labels, lines, arrows,
// watermark, move feedback, the magnifier ring), the mouse (to a move input when one is
// attached, else to the core's MouseTracker of a document's games tab), the move-feedback state
// and a short stone animation on main-loop timers.
//
// Ownership: the image does not own its content. A content given with a keeper (a weak
// reference to whatever owns it) is dropped as soon as the keeper is gone, and the image then
// draws nothing; a content given without one must be taken back (setViewContent(nullptr))
// before it goes. The image owns one MouseTracker, made for the document's tab, replaced with
// the document and freed with the image; it is dropped too once the document is gone.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/BoardImageLayout.h"
#include "foundation/String8.h"
#include "shell/NSUIView.h"

class GamesTab;
class MouseTracker;
class Node;
class TgBoardImage;
class ViewContent;
class ViewData;

// Whatever a board image shows the games tab of (a game window's document).
class BoardImageDocument {
  public:
    virtual ~BoardImageDocument() = default;
    // The tab; null when it has none.
    virtual GamesTab* tab() = 0;
};

// Takes the mouse events of a board image first (a book diagram's move input).
class BoardMoveInput {
  public:
    enum class Phase { kDown, kDragged, kUp };
    virtual ~BoardMoveInput() = default;
    // True when the event was handled; false passes it on to the view's superview.
    virtual bool handleMouseEvent(TgBoardImage& image, const MouseEvent& event, Phase phase) = 0;
};

class TgBoardImage : public NSUIView {
  public:
    static constexpr int kNoPoint = 381;
    // Length of each of the two steps of the stone animation, and its frame interval.
    static constexpr uint64_t kAnimationStepMs = 100;
    static constexpr uint64_t kAnimationFrameMs = 16;

    explicit TgBoardImage(const ViewRect& frame);
    ~TgBoardImage() override;

    // Turns the image into a magnifier of grid width: centred on the feedback, clipped to a
    // circle with a ring, whole board, no watermark.
    void initMagnifyingGlass(int width);

    // --- Content -------------------------------------------------------------------------------
    // Shows content (null: none); the caller takes it back before it goes.
    void setViewContent(const ViewContent* content);
    // Shows content for as long as keeper lives.
    void setViewContent(const ViewContent* content, std::weak_ptr<const void> keeper);
    // The content, or null (none, or its keeper is gone).
    const ViewContent* viewContent() const;
    // Shows the position of node (its tree's root and path) when no content is set; null: none.
    void setNode(Node* node);
    Node* getNode() const;
    void setCoordType(int type) { m_coordType = type; }
    // The coordinate style drawn: the stored one, or for 6 the options' (0 when coordinates are
    // off).
    int coordTypeToDraw() const;
    void setAllPointsAreRelevant(bool all) { m_layout.allPointsAreRelevant = all; }
    void refreshBoard() { setNeedsDisplay(); }

    float scale() const { return m_layout.scale; }
    // Stored as given; the next layout keeps it within 1..3.
    void setScale(float scale) { m_layout.scale = scale; }
    LayoutPoint offset() const { return m_layout.offset; }
    void setOffset(LayoutPoint offset) { m_layout.offset = offset; }
    float grid() const { return m_layout.grid; }
    int boardSize() const { return m_layout.boardSize; }
    const BoardImageLayout& layout() const { return m_layout; }
    bool zoomAtFeedback() const { return m_layout.zoomAtFeedback; }
    void setZoomAtFeedback(bool on) { m_layout.zoomAtFeedback = on; }
    bool drawWatermark() const { return m_drawWatermark; }
    void setDrawWatermark(bool on) { m_drawWatermark = on; }
    bool allowBiggerGrid() const { return m_allowBiggerGrid; }
    void setAllowBiggerGrid(bool on) { m_allowBiggerGrid = on; }
    bool extendBackground() const { return m_extendBackground; }
    void setExtendBackground(bool on) { m_extendBackground = on; }
    bool clipToCircle() const { return m_clipToCircle; }

    // --- Layout and hit testing (values of the last layout) ------------------------------------
    void computeLayoutBeforeDrawing();
    // Rows x grid of the shown part, else the bounds' height.
    int getHeightToMatchWidth();
    LayoutRect getRectOfPoint(int point) const;
    // The point under a view position; kNoPoint outside.
    int getPointAt(ViewPoint at) const;
    LayoutPoint gridAtLocation(ViewPoint at) const;
    bool isZoomed() const { return m_layout.scale > 1; }
    void zoomInAt(ViewPoint at, float scale);
    void centerBoardAt(ViewPoint at);
    float getScaleForGridSize(float grid) const;
    float computeGridW();

    // Name of the stone picture of a colour (1 black, else white), shaded when the stone
    // options ask for it (and, with a size, only from size 5 up).
    static std::string stoneImageOfColor(int color);
    static std::string stoneImageOfColor(int color, double size);

    // "board" with the board size, the grid, the first cell's corner (left, top), the
    // coordinate style drawn, and for a document's tab its move number and whether its game
    // is over.
    void reportRects(ViewReport& report) const override;

    // --- Mouse -----------------------------------------------------------------------------------
    // Shows the document's tab: a new tracker for it (the old one freed), the tab's display
    // content, the whole board. Null detaches.
    void setDocument(const std::shared_ptr<BoardImageDocument>& document);
    std::shared_ptr<BoardImageDocument> document() const { return m_document.lock(); }
    // The tracker of the current document; null without one.
    MouseTracker* mouseTracker();
    void setMoveInput(std::shared_ptr<BoardMoveInput> input) { m_moveInput = std::move(input); }
    BoardMoveInput* moveInput() const { return m_moveInput.get(); }
    // The point under the event and its modifier flags (each out-pointer may be null).
    int getPointOfEvent(const MouseEvent& event, bool* shift, bool* control, bool* option,
                        bool* caps) const;
    // A press of the secondary button on a board point goes to handler (the point and where the
    // press was, in the view's coordinates) and never to the tracker, nor do its drags and
    // release. Empty: such presses are routed like any other.
    void setContextMenuHandler(std::function<void(int point, ViewPoint at)> handler) {
        m_contextMenuHandler = std::move(handler);
    }
    void mouseDown(const MouseEvent& event) override;
    void mouseDragged(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;

    // --- Move feedback ---------------------------------------------------------------------------
    // Feedback at a grid position (columns and rows from 1, fractional) in a mouse mode; only
    // positions on the board of boardSize mark a point.
    void showMoveFeedbackAtGridPoint(LayoutPoint at, int mouseMode, bool dragMoveFeedback,
                                     bool goToMoveFeedback);
    void clearMoveFeedback();
    int moveFeedback() const { return m_moveFeedback; }
    LayoutPoint gridFeedback() const { return m_layout.gridFeedback; }
    int mouseMode() const { return m_mouseMode; }
    // The point the keys choose, outlined in the key-focus colour; kNoPoint: none.
    void setKeyPoint(int point);
    int keyPoint() const { return m_keyPoint; }

    // --- Stone animation -------------------------------------------------------------------------
    // A stone of colour grows over the point's cell to 120 % and shrinks to 60 %, 0.1 s each,
    // then hides; nothing for a point off the board. Needs a running MainLoop.
    void animateStoneOfColor(int color, int point);
    // The image view of the animation (made by the first one), or null.
    View* animationView() const;

    // Draws content into dirty (view coordinates) as the view would.
    void drawRectUsingViewContent(Canvas& canvas, const ViewRect& dirty,
                                  const ViewContent& content);

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    struct DrawState;
    class AnimationView;

    // Layout of content in the current bounds.
    void LayoutFor(const ViewContent& content);
    // The position of the image's node as a temporary content; null without a node.
    std::unique_ptr<ViewData> MakeNodeContent() const;
    // The tab of a live document, or null (and the tracker dropped once the document is gone).
    GamesTab* LiveTab();
    void RouteMouse(const MouseEvent& event, BoardMoveInput::Phase phase);
    void AnimationFrame(uint64_t started, LayoutRect cell);
    void StopAnimation();

    void drawBackgroundInRect(Canvas& canvas, const LayoutRect& rect);
    void drawBoardColorInRect(Canvas& canvas, const LayoutRect& rect, bool wooden);
    void drawGridLines(Canvas& canvas, const DrawState& state, bool vertical);
    bool getNextGap(const DrawState& state, bool vertical, int line, int& at, double& start,
                    double& end) const;
    void drawPoint(Canvas& canvas, const DrawState& state, int point, uint64_t flags,
                   LayoutRect cell);
    void drawViewStringAtPoint(Canvas& canvas, const DrawState& state, int point,
                               LayoutRect cell, int hundred);
    void drawStringAtPoint(Canvas& canvas, const std::string& text, uint64_t flags,
                           LayoutRect rect, int colorElement, bool vertical);
    void drawLines(Canvas& canvas, const DrawState& state);
    void drawArrows(Canvas& canvas, const DrawState& state);
    void drawWatermarkText(Canvas& canvas, const String8& text);
    void drawMoveFeedback(Canvas& canvas, const DrawState& state);
    void drawKeyPoint(Canvas& canvas);
    void clipToBoardFrame(Canvas& canvas);
    void drawBoardFrame(Canvas& canvas);

    BoardImageLayout m_layout;               // shown rectangle, grid, offset; zoom; feedback
    const ViewContent* m_content = nullptr;  // not owned; see m_keeper
    bool m_keeperSet = false;                // m_content lives only while m_keeper does
    std::weak_ptr<const void> m_keeper;      // owner of m_content when m_keeperSet
    Node* m_root = nullptr;                  // root of the node shown without a content
    String8 m_nodeID;                        // path text of that node
    uint32_t m_hoshiSet = 0;                 // star-point lines of the last layout
    int m_moveFeedback = kNoPoint;           // point of the feedback marker
    int m_mouseMode = 0;                     // mouse mode whose feedback is shown
    int m_keyPoint = kNoPoint;               // point the keys choose
    bool m_dragMoveFeedback = false;         // feedback of a dragged stone
    bool m_goToMoveFeedback = false;         // feedback of a go-to-move click
    bool m_drawWatermark = true;             // draw the content's watermark
    bool m_allowBiggerGrid = true;           // kept for the embedding view
    bool m_extendBackground = false;         // background over the whole view
    bool m_clipToCircle = false;             // magnifier look
    int m_coordType = 6;                     // coordinate style; 6: from the options
    AnimationView* m_animationView = nullptr;       // subview, owned by the view tree
    int m_animationTimer = 0;                       // running frame timer, 0 when none
    std::weak_ptr<BoardImageDocument> m_document;   // the document shown, weak
    std::unique_ptr<MouseTracker> m_mouseTracker;   // for m_document's tab
    std::shared_ptr<BoardMoveInput> m_moveInput;    // takes the events first
    std::function<void(int, ViewPoint)> m_contextMenuHandler;  // empty: none
    bool m_contextPress = false;                    // the current press opened the menu
    std::shared_ptr<bool> m_alive;                  // timers hold it weakly
};
