// The board image's state, layout, mouse routing, move feedback and stone animation; the
// drawing is in TgBoardImageDraw.cpp.
#include "shell/TgBoardImage.h"

#include <cmath>

#include "board/BitBoard.h"
#include "board/GoBoardView.h"
#include "board/PointCode.h"
#include "board/ViewData.h"
#include "board/ViewLabels.h"
#include "commands/MouseTracker.h"
#include "commands/NavigationCmds.h"
#include "foundation/Hooks.h"
#include "foundation/Options.h"
#include "game/GameContest.h"
#include "platform/MainLoop.h"
#include "platform/ViewRectReport.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

namespace {

constexpr int kPropertySize = 85;  // SZ

uint64_t Now() { return gSystemHooks != nullptr ? gSystemHooks->GetMilliseconds() : 0; }

LayoutRect Lerp(const LayoutRect& a, const LayoutRect& b, double t) {
    return LayoutRect{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                      a.width + (b.width - a.width) * t, a.height + (b.height - a.height) * t};
}

ViewRect ToView(const LayoutRect& r) { return ViewRect{r.x, r.y, r.width, r.height}; }

}  // namespace

// The picture of the stone animation, stretched over its frame.
class TgBoardImage::AnimationView : public View {
  public:
    explicit AnimationView(const ViewRect& frame) : View(frame) {}
    std::string imageName = "wrong";

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override {
        (void)canvas.DrawImage(imageName, bounds());
    }
};

TgBoardImage::TgBoardImage(const ViewRect& frame)
    : NSUIView(frame), m_alive(std::make_shared<bool>(true)) {}

TgBoardImage::~TgBoardImage() { StopAnimation(); }

void TgBoardImage::initMagnifyingGlass(int width) {
    m_layout.zoomAtFeedback = true;
    m_drawWatermark = false;
    m_allowBiggerGrid = false;
    m_clipToCircle = true;
    m_layout.fixedGridW = width;
    m_extendBackground = true;
    m_layout.allPointsAreRelevant = true;
}

// --- Content ----------------------------------------------------------------------------------

void TgBoardImage::setViewContent(const ViewContent* content) {
    if (content == m_content && !m_keeperSet) return;
    m_content = content;
    m_keeperSet = false;
    m_keeper.reset();
    if (content != nullptr) m_layout.boardSize = ClampBoardSize(content->BoardSize());
    setNeedsDisplay();
}

void TgBoardImage::setViewContent(const ViewContent* content, std::weak_ptr<const void> keeper) {
    m_content = content;
    m_keeperSet = content != nullptr;
    m_keeper = std::move(keeper);
    if (viewContent() != nullptr) m_layout.boardSize = ClampBoardSize(content->BoardSize());
    setNeedsDisplay();
}

const ViewContent* TgBoardImage::viewContent() const {
    if (m_keeperSet && m_keeper.expired()) return nullptr;
    return m_content;
}

void TgBoardImage::setNode(Node* node) {
    if (node != nullptr) {
        m_root = Node::Root(node);
        Node::PathText(node, m_nodeID);
    } else {
        m_root = nullptr;
        m_nodeID.Clear();
    }
    m_moveFeedback = kNoPoint;
    setNeedsDisplay();
}

Node* TgBoardImage::getNode() const {
    return m_root != nullptr ? Node::FromPathText(m_root, m_nodeID) : nullptr;
}

int TgBoardImage::coordTypeToDraw() const {
    if (m_coordType != 6) return m_coordType;
    return Options::GetInt(kOptShowCoordSystem) != 0 ? Options::GetInt(kOptBoardCoordType) : 0;
}

// --- Layout -----------------------------------------------------------------------------------

void TgBoardImage::LayoutFor(const ViewContent& content) {
    const ViewRect b = bounds();
    m_layout.Layout(&content, b.width, b.height);
    m_hoshiSet = StarPointLines(m_layout.boardSize);
}

std::unique_ptr<ViewData> TgBoardImage::MakeNodeContent() const {
    if (m_root == nullptr) return nullptr;
    int size = Node::GetInt(m_root, kPropertySize);
    if (size < kMinBoardSize || size > kMaxBoardSize) size = 19;
    BitBoard board(size);
    if (Node* node = getNode()) (void)Node::SetupBoard(node, board);
    return std::make_unique<ViewData>(board);
}

void TgBoardImage::computeLayoutBeforeDrawing() {
    if (const ViewContent* content = viewContent()) {
        LayoutFor(*content);
    } else if (auto made = MakeNodeContent()) {
        LayoutFor(*made);
    }
}

int TgBoardImage::getHeightToMatchWidth() {
    if (const ViewContent* content = viewContent()) LayoutFor(*content);
    if (m_layout.relevant.IsEmpty()) return static_cast<int>(bounds().height);
    const double h = m_layout.relevant.Height() * static_cast<double>(m_layout.grid);
    return std::isfinite(h) && h < 1e9 ? static_cast<int>(h) : 0;
}

LayoutRect TgBoardImage::getRectOfPoint(int point) const { return m_layout.RectOfPoint(point); }

int TgBoardImage::getPointAt(ViewPoint at) const {
    const ViewRect b = bounds();
    return m_layout.PointAt(at.x - b.x, at.y - b.y, b.width, b.height);
}

LayoutPoint TgBoardImage::gridAtLocation(ViewPoint at) const {
    const ViewRect b = bounds();
    return m_layout.GridAtLocation(at.x - b.x, at.y - b.y, b.width, b.height);
}

void TgBoardImage::zoomInAt(ViewPoint at, float scale) {
    setScale(scale);
    const ViewRect b = bounds();
    setOffset(LayoutPoint{b.width * 0.5 - at.x + m_layout.offset.x,
                          b.height * 0.5 - at.y + m_layout.offset.y});
    setNeedsDisplay();
}

void TgBoardImage::centerBoardAt(ViewPoint at) {
    const ViewRect b = bounds();
    setOffset(LayoutPoint{b.width / 2 - at.x + m_layout.offset.x,
                          b.height / 2 - at.y + m_layout.offset.y});
    setNeedsDisplay();
}

float TgBoardImage::getScaleForGridSize(float grid) const {
    const ViewRect b = bounds();
    const PointRect& r = m_layout.relevant;
    if (r.IsEmpty() || !(b.width > 0) || !(b.height > 0)) return 1;
    return static_cast<float>(std::max(grid / (b.width / r.Width()), grid / (b.height / r.Height())));
}

float TgBoardImage::computeGridW() {
    const ViewRect b = bounds();
    return std::trunc(m_layout.ComputeGridForSize(b.width, b.height));
}

std::string TgBoardImage::stoneImageOfColor(int color) {
    const bool shaded =
        Options::GetInt(kOptStoneQuality) != 0 && Options::GetInt(kOptBlackWhiteDiagrams) == 0;
    if (color == 1) return shaded ? "black_stone_shaded.png" : "black_stone.png";
    return shaded ? "white_stone_shaded.png" : "white_stone.png";
}

std::string TgBoardImage::stoneImageOfColor(int color, double size) {
    if (size >= 5) return stoneImageOfColor(color);
    return color == 1 ? "black_stone.png" : "white_stone.png";
}

// --- Mouse ------------------------------------------------------------------------------------

void TgBoardImage::setDocument(const std::shared_ptr<BoardImageDocument>& document) {
    m_mouseTracker.reset();
    m_document = document;
    GamesTab* tab = document != nullptr ? document->tab() : nullptr;
    if (tab == nullptr) {
        if (m_keeperSet) setViewContent(nullptr);
        return;
    }
    m_mouseTracker = std::make_unique<MouseTracker>(tab);
    setViewContent(&tab->Contest().View(), document);
    setAllPointsAreRelevant(true);
}

GamesTab* TgBoardImage::LiveTab() {
    std::shared_ptr<BoardImageDocument> document = m_document.lock();
    if (document == nullptr) {
        // The tracker points into the document's tab: it goes with the document.
        m_mouseTracker.reset();
        return nullptr;
    }
    return document->tab();
}

MouseTracker* TgBoardImage::mouseTracker() {
    return LiveTab() != nullptr ? m_mouseTracker.get() : nullptr;
}

int TgBoardImage::getPointOfEvent(const MouseEvent& event, bool* shift, bool* control,
                                  bool* option, bool* caps) const {
    if (shift) *shift = (event.modifiers & kModifierShift) != 0;
    if (control) *control = (event.modifiers & kModifierControl) != 0;
    if (option) *option = (event.modifiers & kModifierOption) != 0;
    if (caps) *caps = (event.modifiers & kModifierCapsLock) != 0;
    return getPointAt(event.location);
}

void TgBoardImage::RouteMouse(const MouseEvent& event, BoardMoveInput::Phase phase) {
    using Phase = BoardMoveInput::Phase;
    auto passOn = [&] {
        if (phase == Phase::kDown) View::mouseDown(event);
        if (phase == Phase::kDragged) View::mouseDragged(event);
        if (phase == Phase::kUp) View::mouseUp(event);
    };
    // A secondary click is for the context menu of what holds the board, never a move.
    if (event.button == MouseButton::kSecondary) {
        passOn();
        return;
    }
    if (m_moveInput != nullptr) {
        // Keeps the input alive while it handles the event, even if it detaches itself.
        std::shared_ptr<BoardMoveInput> input = m_moveInput;
        if (!input->handleMouseEvent(*this, event, phase)) passOn();
        return;
    }
    bool shift = false, control = false, option = false, caps = false;
    const int point = getPointOfEvent(event, &shift, &control, &option, &caps);
    GamesTab* tab = LiveTab();
    MouseTracker* tracker = tab != nullptr ? m_mouseTracker.get() : nullptr;
    if (tracker == nullptr) {
        if (phase != Phase::kDown) passOn();
        return;
    }
    switch (phase) {
        case Phase::kDown:
            // The game first goes to the node the image shows.
            if (Node* node = getNode()) {
                GoToNodeCmd go(tab, 8, node);
                if (UserInterface* ui = UserInterface::Global()) ui->Perform(&go, go.Flags());
            }
            tracker->MouseDown(point, shift, control, option, caps);
            break;
        case Phase::kDragged:
            tracker->MouseDragged(point, shift, control, option, caps);
            break;
        case Phase::kUp:
            tracker->MouseUp(point, shift, control, option, caps);
            break;
    }
    // The tracker changes the tab's position and feedback: the picture follows.
    setNeedsDisplay();
}

void TgBoardImage::mouseDown(const MouseEvent& event) {
    m_contextPress = event.button == MouseButton::kSecondary && m_contextMenuHandler;
    if (m_contextPress) {
        const int point = getPointAt(event.location);
        if (point != kNoPoint) m_contextMenuHandler(point, event.location);
        return;
    }
    RouteMouse(event, BoardMoveInput::Phase::kDown);
}

void TgBoardImage::mouseDragged(const MouseEvent& event) {
    if (!m_contextPress) RouteMouse(event, BoardMoveInput::Phase::kDragged);
}

void TgBoardImage::mouseUp(const MouseEvent& event) {
    if (m_contextPress) {
        m_contextPress = false;
        return;
    }
    RouteMouse(event, BoardMoveInput::Phase::kUp);
}

// --- Move feedback ----------------------------------------------------------------------------

void TgBoardImage::showMoveFeedbackAtGridPoint(LayoutPoint at, int mouseMode,
                                               bool dragMoveFeedback, bool goToMoveFeedback) {
    m_layout.gridFeedback = at;
    m_mouseMode = mouseMode;
    m_dragMoveFeedback = dragMoveFeedback;
    m_goToMoveFeedback = goToMoveFeedback;
    // Truncated in double and range-checked first, so no position overflows an int.
    const double c = std::trunc(at.x + 0.5), r = std::trunc(at.y + 0.5);
    const int size = m_layout.boardSize;
    if (c >= 1 && c <= size && r >= 1 && r <= size) {
        m_moveFeedback = MakePoint(static_cast<int>(c), static_cast<int>(r));
    } else {
        m_moveFeedback = kNoPoint;
    }
    setNeedsDisplay();
}

void TgBoardImage::setKeyPoint(int point) {
    if (point == m_keyPoint) return;
    m_keyPoint = point;
    setNeedsDisplay();
}

void TgBoardImage::clearMoveFeedback() {
    m_layout.gridFeedback = LayoutPoint{};
    m_moveFeedback = kNoPoint;
    m_dragMoveFeedback = false;
    m_goToMoveFeedback = false;
    setNeedsDisplay();
}

// --- Stone animation --------------------------------------------------------------------------

void TgBoardImage::animateStoneOfColor(int color, int point) {
    if (!IsOnBoard(point, m_layout.boardSize)) return;
    if (m_animationView == nullptr) {
        auto view = std::make_unique<AnimationView>(ViewRect{0, 0, 64, 64});
        view->setHidden(true);
        m_animationView = static_cast<AnimationView*>(addSubview(std::move(view)));
    }
    StopAnimation();
    m_animationView->imageName = stoneImageOfColor(color);
    const LayoutRect cell = getRectOfPoint(point);
    (void)m_animationView->setFrame(ToView(cell));
    m_animationView->setHidden(false);
    m_animationView->setNeedsDisplay();
    MainLoop* loop = MainLoop::Current();
    if (loop == nullptr) return;
    const uint64_t started = Now();
    std::weak_ptr<bool> alive = m_alive;
    m_animationTimer = loop->AddTimerAfter(kAnimationFrameMs, kAnimationFrameMs,
                                           MainLoop::TimerModes::kDefault,
                                           [this, alive, started, cell] {
                                               if (alive.expired()) return;
                                               AnimationFrame(started, cell);
                                           });
}

void TgBoardImage::AnimationFrame(uint64_t started, LayoutRect cell) {
    const double elapsed = static_cast<double>(Now() - started);
    const double w = cell.width, h = cell.height;
    const LayoutRect grown{cell.x - 0.1 * w, cell.y - 0.1 * h, 1.2 * w, 1.2 * h};
    const LayoutRect shrunk{cell.x + 0.2 * w, cell.y + 0.2 * h, 0.6 * w, 0.6 * h};
    const double step = static_cast<double>(kAnimationStepMs);
    LayoutRect frame;
    if (elapsed < step) {
        frame = Lerp(cell, grown, elapsed / step);
    } else if (elapsed < 2 * step) {
        frame = Lerp(grown, shrunk, (elapsed - step) / step);
    } else {
        frame = shrunk;
    }
    (void)m_animationView->setFrame(ToView(frame));
    m_animationView->setNeedsDisplay();
    setNeedsDisplay();
    if (elapsed >= 2 * step) {
        m_animationView->setHidden(true);
        StopAnimation();
    }
}

View* TgBoardImage::animationView() const { return m_animationView; }

void TgBoardImage::StopAnimation() {
    if (m_animationTimer == 0) return;
    if (MainLoop* loop = MainLoop::Current()) loop->CancelTimer(m_animationTimer);
    m_animationTimer = 0;
}

void TgBoardImage::reportRects(ViewReport& report) const {
    std::string fields = "size=" + std::to_string(m_layout.boardSize) +
                         " grid=" + std::to_string(int(m_layout.grid)) +
                         " left=" + std::to_string(int(m_layout.offset.x)) +
                         " top=" + std::to_string(int(m_layout.offset.y)) +
                         " coords=" + std::to_string(coordTypeToDraw());
    const std::shared_ptr<BoardImageDocument> document = m_document.lock();
    GamesTab* tab = document != nullptr ? document->tab() : nullptr;
    Node* node = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    if (node != nullptr) {
        fields += " move=" + std::to_string(Node::MoveNumber(node, false, false)) +
                  " over=" + (tab->Contest().IsGameOver() ? "1" : "0");
    }
    report.Add(*this, "board", fields);
}
