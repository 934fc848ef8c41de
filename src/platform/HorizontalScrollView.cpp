#include "platform/HorizontalScrollView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinKnobWidth = 20;
constexpr double kKnobInset = 3;  // between the knob and the bar's edges

}  // namespace

// The bar along the foot: a track with the knob on it.
class HorizontalScrollView::Scroller : public View {
  public:
    Scroller(const ViewRect& frame, HorizontalScrollView& owner) : View(frame), m_owner(owner) {}

    void mouseDown(const MouseEvent& event) override {
        const ViewRect knob = m_owner.knobRect();
        if (knob.width <= 0) return;
        const double x = event.location.x;
        if (x >= knob.x && x < knob.x + knob.width) {
            m_dragging = true;
            m_dragStartX = x;
            m_dragStartScroll = m_owner.m_scrollX;
            return;
        }
        const double page = m_owner.contentSize().width;
        m_owner.scrollToX(m_owner.m_scrollX + (x < knob.x ? -page : page));
    }
    void mouseDragged(const MouseEvent& event) override {
        if (!m_dragging) return;
        const ViewRect knob = m_owner.knobRect();
        const double track = bounds().width - knob.width;
        if (track <= 0) return;
        const double perPoint = m_owner.maxScrollX() / track;
        m_owner.scrollToX(m_dragStartScroll + (event.location.x - m_dragStartX) * perPoint);
    }
    void mouseUp(const MouseEvent&) override { m_dragging = false; }

  protected:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        canvas.SetColor(CanvasColor{0.94, 0.94, 0.94, 1});
        canvas.AddRect(bounds());
        canvas.Fill();
        canvas.SetColor(CanvasColor{0.82, 0.82, 0.82, 1});
        canvas.AddRect(ViewRect{0, 0, bounds().width, 1});
        canvas.Fill();
        const ViewRect knob = m_owner.knobRect();
        if (knob.width <= 0) return;
        canvas.SetColor(CanvasColor{0.55, 0.55, 0.55, 1});
        canvas.AddRect(knob);
        canvas.Fill();
    }

  private:
    HorizontalScrollView& m_owner;
    bool m_dragging = false;       // the knob is held
    double m_dragStartX = 0;       // where the knob was pressed, in the bar
    double m_dragStartScroll = 0;  // the scroll position then
};

ViewSize HorizontalScrollView::contentSizeForFrameSize(ViewSize frame) {
    return ViewSize{std::max(0.0, frame.width), std::max(0.0, frame.height - kScrollerHeight)};
}

HorizontalScrollView::HorizontalScrollView(const ViewRect& frame) : View(frame) {
    const ViewSize content = contentSizeForFrameSize({frame.width, frame.height});
    m_clip = addSubview(std::make_unique<View>(ViewRect{0, 0, content.width, content.height}));
    m_scroller = static_cast<Scroller*>(addSubview(std::make_unique<Scroller>(
        ViewRect{0, content.height, content.width, kScrollerHeight}, *this)));
}

HorizontalScrollView::~HorizontalScrollView() = default;

View* HorizontalScrollView::setDocumentView(std::unique_ptr<View> view) {
    while (!m_clip->subviews().empty()) (void)m_clip->subviews().front()->removeFromSuperview();
    View* shown = m_clip->addSubview(std::move(view));
    m_scrollX = 0;
    ShowScrolled();
    return shown;
}

View* HorizontalScrollView::documentView() const {
    return m_clip->subviews().empty() ? nullptr : m_clip->subviews().front();
}

ViewSize HorizontalScrollView::contentSize() const {
    return ViewSize{m_clip->frame().width, m_clip->frame().height};
}

double HorizontalScrollView::maxScrollX() const {
    const View* document = documentView();
    if (document == nullptr) return 0;
    return std::max(0.0, document->frame().width - m_clip->frame().width);
}

void HorizontalScrollView::scrollToX(double x) {
    if (!std::isfinite(x)) return;
    if (adjustScroll) x = adjustScroll(x);
    if (!std::isfinite(x)) return;
    x = std::clamp(x, 0.0, maxScrollX());
    if (x == m_scrollX) return;
    m_scrollX = x;
    ShowScrolled();
    if (scrolled) scrolled(x);
}

ViewRect HorizontalScrollView::knobRect() const {
    const View* document = documentView();
    const double bar = m_scroller->frame().width - 2 * kKnobInset;
    const double whole = document != nullptr ? document->frame().width : 0;
    const double shown = m_clip->frame().width;
    if (bar <= 0 || whole <= shown || shown <= 0) return ViewRect{0, 0, 0, 0};
    const double width = std::min(bar, std::max(kMinKnobWidth, bar * shown / whole));
    const double x = kKnobInset + (bar - width) * (m_scrollX / maxScrollX());
    return ViewRect{x, kKnobInset + 1, width, kScrollerHeight - 2 * kKnobInset - 1};
}

void HorizontalScrollView::scrollWheel(const MouseEvent& event) {
    // Sideways or downwards: on; backwards or upwards: back.
    const double delta = event.deltaX != 0 ? event.deltaX : event.deltaY;
    if (delta == 0) return;
    const double page = contentSize().width;
    scrollToX(m_scrollX + (delta > 0 ? page : -page));
}

void HorizontalScrollView::layout() {
    const ViewSize content = contentSizeForFrameSize({frame().width, frame().height});
    (void)m_clip->setFrame(ViewRect{0, 0, content.width, content.height});
    (void)m_scroller->setFrame(ViewRect{0, content.height, content.width, kScrollerHeight});
    // A wider clip may show past the document's end: back within it.
    const double within = std::clamp(m_scrollX, 0.0, maxScrollX());
    if (within != m_scrollX) {
        m_scrollX = within;
        if (scrolled) scrolled(within);
    }
    ShowScrolled();
}

void HorizontalScrollView::ShowScrolled() {
    (void)m_clip->setBoundsOrigin(ViewPoint{m_scrollX, 0});
    m_scroller->setNeedsDisplay();
}
