// TgBookPageView: filling a page, lookups, hit tests and the replay toolbar's place.
#include "reader/TgBookPageView.h"

#include <algorithm>
#include <cmath>

#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "platform/ViewRectReport.h"
#include "reader/BookImageView.h"
#include "reader/BookText.h"
#include "reader/BookTextView.h"
#include "reader/CgBookView.h"
#include "reader/CgNoteEditor.h"
#include "reader/LayoutPageTexts.h"
#include "reader/PageFrameViews.h"
#include "reader/PageRunningViews.h"
#include "reader/ProblemViews.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"

namespace {

ViewRect ToViewRect(int x, int y, int w, int h) {
    return ViewRect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                    static_cast<double>(h)};
}

}  // namespace

CanvasColor TgBookPageView::bookBackgroundColor() {
    switch (BookColorScheme()) {
        case 1: return CanvasColor{0.96, 0.92, 0.85, 1};
        case 2: return CanvasColor{0.35, 0.35, 0.36, 1};
        case 3: return CanvasColor{0.07, 0.07, 0.07, 1};
        default: return CanvasColor{1, 1, 1, 1};
    }
}

CanvasColor TgBookPageView::normalBookTextColor() {
    switch (BookColorScheme()) {
        case 2: return CanvasColor{1, 1, 1, 1};
        case 3: return CanvasColor{0.7, 0.7, 0.7, 1};
        default: return CanvasColor{0, 0, 0, 1};
    }
}

TgBookPageView::TgBookPageView(const ViewRect& frame) : NSUIView(frame) {
    m_toolbar = static_cast<TgBookReplayView*>(
        addSubview(std::make_unique<TgBookReplayView>(ViewRect{}, this)));
    m_toolbar->setHidden(true);
    m_controller = CgDiagramReplayController::Make(*this);
    // A page is drawn whole and often again unchanged (the neighbours are turned to): its
    // window keeps a picture of it, made while idle.
    setKeepsPicture(true);
}

TgBookPageView::~TgBookPageView() {
    // The running views read through m_texts, which goes before the base class drops them.
    m_controller.reset();
    releaseFrames();
}

void TgBookPageView::reportRects(ViewReport& report) const {
    report.Add(*this, "page", "number=" + std::to_string(getPageNumber()));
    for (const View* v : subviews()) {
        if (v->isHidden() || !dynamic_cast<const TgBookTextView*>(v)) continue;
        const auto* para = dynamic_cast<const FlowPara*>(flowOfView(v));
        if (!para) continue;
        const String8& text = para->paragraph.Text();
        report.Add(*v, "text",
                   std::string("note=") + (para->note ? "1 " : "0 ") +
                       ViewReport::Quote(std::string_view(text.Text(), size_t(text.Length())), 80));
    }
}

void TgBookPageView::drawRect(Canvas& canvas, const ViewRect&) {
    // Printed pages are white paper whatever colour the screen's pages have.
    const bool print = m_layout && m_layout->GetFormat().forPrint;
    canvas.SetColor(print ? CanvasColor{1, 1, 1, 1} : bookBackgroundColor());
    canvas.AddRect(bounds());
    canvas.Fill();
}

int TgBookPageView::PageWidth() const {
    return m_layout ? m_layout->GetFormat().width : static_cast<int>(frame().width);
}

void TgBookPageView::initForLayout(TgGoPageLayout* layout, int page, bool showStatusBar) {
    releaseFrames();
    m_layout = layout;
    m_headerIsActive = showStatusBar;
    if (!layout) return;
    m_texts = std::make_unique<LayoutPageTexts>(*layout);
    m_position = layout->PositionOfPage(page);
    layout->GetPageFrames(page, reinterpret_cast<intptr_t>(this), m_frames);
    for (BookFrame* f : m_frames) createSubviewForBookFrame(f);

    const FolianFormat& format = layout->GetFormat();
    const int W = format.width, H = format.height, K = format.columns, M = format.margin;
    const int HH = format.headerHeight, FH = format.footerHeight;
    if (format.showFooter) {
        if (K >= 2) {
            const int top = format.showHeader ? HH + 12 : 0;
            const int height = H - (FH + 8) - top;
            for (int i = 1; i < K; ++i)
                addSubview(std::make_unique<TgTwoColumnView>(ToViewRect(i * (W / K) - 1, top, 2, height)));
        }
        const int fw = std::max((W - 4 * M) / 5, 120);
        const int e = (W - fw) / 2;
        addSubview(std::make_unique<TgFooterView>(ToViewRect(e, H - FH, fw, FH), m_texts.get(),
                                                  m_position.m_blockNumber, m_position.m_textOffset));
        const int lw = e - 2 * M;
        addSubview(std::make_unique<TgHistoryView>(ToViewRect(M, H - FH, lw, FH), m_texts.get(), false));
        addSubview(std::make_unique<TgHistoryView>(ToViewRect(W - lw - M, H - FH, lw, FH), m_texts.get(), true));
    }
    if (format.showHeader)
        addSubview(std::make_unique<CgHeaderView>(ToViewRect(M, 4, W - 2 * M, HH), m_texts.get(),
                                                  m_position.m_blockNumber, m_position.m_textOffset,
                                                  showStatusBar));
    refreshPageNumber();
    bringSubviewToFront(m_toolbar);
}

View* TgBookPageView::createSubviewForBookFrame(BookFrame* f) {
    if (!f || !m_layout) return nullptr;
    // The page holds the frame from now on: tag lookups find it until the frames go.
    if (std::find(m_frames.begin(), m_frames.end(), f) == m_frames.end()) m_frames.push_back(f);
    const int W = std::max(1, PageWidth());
    int x = f->rect.x % W;
    if (x < 0) x += W;
    const ViewRect r = ToViewRect(x, f->rect.y, f->rect.w, f->rect.h);
    const FolianFormat& format = m_layout->GetFormat();
    std::unique_ptr<NSUIView> view;
    if (auto* caption = dynamic_cast<BookFrameCaption*>(f)) {
        view = std::make_unique<TgCaptionView>(r, caption);
    } else if (auto* bullet = dynamic_cast<BookFrameImageBullet*>(f)) {
        view = std::make_unique<BookImageView>(
            r, bullet->image ? m_layout->ImageOfImage(*bullet->image) : nullptr);
    } else if (dynamic_cast<BookFrameImage*>(f)) {
        view = std::make_unique<BookImageView>(r, f->block ? m_layout->ImageOfBlock(*f->block) : nullptr);
    } else if (auto* text = dynamic_cast<BookFrameText*>(f)) {
        view = std::make_unique<TgBookTextView>(r, text);
    } else if (auto* box = dynamic_cast<BookFrameBox*>(f)) {
        view = std::make_unique<TgBoxView>(r, box);
    } else if (auto* block = dynamic_cast<BookBlockDiagram*>(f->block); block && block->diagram) {
        GoDiagram* d = block->diagram;
        auto diagramView = std::make_unique<TgDiagramView>(r, d);
        if (d->IsProblem()) {
            const int w = FolianFormat::ProblemStatusWidth(), h = FolianFormat::ProblemStatusHeight();
            const int m = FolianFormat::ProblemStatusMargin();
            auto status = std::make_unique<DAvProblemStatus>(
                ViewRect{r.maxX() - w, r.y - h - m, static_cast<double>(w), static_cast<double>(h)});
            status->setThinBox(true);
            status->setToPlay(d->ToPlayAfter(d->MoveCount() + 1, nullptr), 1, 0);
            diagramView->setProbStatusView(static_cast<DAvProblemStatus*>(addSubview(std::move(status))));
            const auto* frameDiagram = dynamic_cast<BookFrameDiagram*>(f);
            if (const int t = frameDiagram ? frameDiagram->problemTextHeight : 0; t > 0) {
                String8 main;
                d->ProblemMainText(main);
                main.TrimRight();
                auto problemText = std::make_unique<CgProblemTextView>(
                    ViewRect{r.x, r.y - t + m, r.width - w - m, static_cast<double>(t)},
                    Paragraph::FromText(main), format.fontName.Text(), format.fontSize,
                    format.smallScreen);
                problemText->setTag(reinterpret_cast<intptr_t>(f));
                diagramView->setProbTextView(
                    static_cast<CgProblemTextView*>(addSubview(std::move(problemText))));
            }
        }
        if (TgDiagramView* active = diagramWithUI()) active->showDiagramAtIndex(-1, false);
        view = std::move(diagramView);
    }
    if (!view) return nullptr;
    view->setTag(reinterpret_cast<intptr_t>(f));
    return addSubview(std::move(view));
}

void TgBookPageView::releaseFrames() {
    // An open note editor ends first, keeping what was typed; the note is changed once the
    // layout change that releases the frames is over.
    m_releasingFrames = true;
    if (m_noteEditor) m_noteEditor->end(true);
    m_releasingFrames = false;
    if (m_controller && diagramWithUI()) m_controller->switchToDiagramView(nullptr);
    if (m_toolbar) m_toolbar->setHidden(true);
    std::vector<View*> doomed;
    for (View* v : subviews())
        if (v != m_toolbar) doomed.push_back(v);
    for (View* v : doomed) v->removeFromSuperview();
    m_frames.clear();
}

TgBookPageView::KeptReplay TgBookPageView::keptReplay() const {
    KeptReplay kept;
    if (!m_controller) return kept;
    kept.replay = m_controller->currentReplay();
    kept.toolbarShown = m_toolbar && !m_toolbar->isHidden();
    return kept;
}

bool TgBookPageView::resumeReplay(const KeptReplay& kept) {
    if (!m_controller || !m_controller->resumeReplay(kept.replay)) return false;
    if (kept.toolbarShown) showBookReplayView(diagramWithUI());
    return true;
}

std::shared_ptr<PageLayoutOwner> TgBookPageView::bookView() const {
    return m_layout ? m_layout->Owner() : nullptr;
}

TgDiagramView* TgBookPageView::diagramWithUI() const {
    return m_controller ? m_controller->activeDiagramView() : nullptr;
}

BookFrame* TgBookPageView::frameOfView(const View* view) const {
    const auto* ui = dynamic_cast<const NSUIView*>(view);
    if (!ui || ui->tag() == 0 || ui->tag() == -1) return nullptr;
    for (BookFrame* f : m_frames)
        if (reinterpret_cast<intptr_t>(f) == ui->tag()) return f;
    return nullptr;
}

BookBlock* TgBookPageView::bookBlockOfView(const View* view) const {
    const BookFrame* f = frameOfView(view);
    return f ? f->block : nullptr;
}

Flow* TgBookPageView::flowOfView(const View* view) const {
    const BookBlock* block = bookBlockOfView(view);
    return block ? block->flow : nullptr;
}

View* TgBookPageView::viewOfBlock(const BookBlock* block) const {
    if (!block) return nullptr;
    for (View* v : subviews())
        if (bookBlockOfView(v) == block && !dynamic_cast<BookImageView*>(v)) return v;
    return nullptr;
}

TgDiagramView* TgBookPageView::diagramViewForGoDiagram(const GoDiagram* diagram) const {
    if (!diagram) return nullptr;
    for (View* v : subviews())
        if (auto* d = dynamic_cast<TgDiagramView*>(v); d && d->goDiagram() == diagram) return d;
    return nullptr;
}

TgCaptionView* TgBookPageView::captionForDiagram(const TgDiagramView* view) const {
    if (!view) return nullptr;
    for (View* v : subviews())
        if (auto* c = dynamic_cast<TgCaptionView*>(v);
            c && diagramViewForGoDiagram(c->getGoDiagram()) == view)
            return c;
    return nullptr;
}

TgDiagramView* TgBookPageView::diagramOfProbStatus(const View* status) const {
    if (!status) return nullptr;
    for (View* v : subviews())
        if (auto* d = dynamic_cast<TgDiagramView*>(v); d && d->probStatusView() == status) return d;
    return nullptr;
}

void TgBookPageView::refreshForTextBlock(const BookBlock* block) {
    for (View* v : subviews())
        if (auto* t = dynamic_cast<TgBookTextView*>(v); t && t->getTextBlock() == block)
            t->setNeedsDisplay();
}

TgFooterView* TgBookPageView::footerView() const {
    for (View* v : subviews())
        if (auto* f = dynamic_cast<TgFooterView*>(v)) return f;
    return nullptr;
}

CgHeaderView* TgBookPageView::headerView() const {
    for (View* v : subviews())
        if (auto* h = dynamic_cast<CgHeaderView*>(v)) return h;
    return nullptr;
}

ViewPoint TgBookPageView::OnPage(ViewPoint point) const {
    const int W = PageWidth();
    if (W <= 0 || !std::isfinite(point.x) || std::fabs(point.x) > 1e15) return point;
    const int64_t x = static_cast<int64_t>(std::trunc(point.x)) % W;
    return ViewPoint{static_cast<double>(x < 0 ? x + W : x), point.y};
}

View* TgBookPageView::viewAtPoint(ViewPoint point) const {
    for (View* v : subviews())
        if (v->frame().Contains(point)) return v;
    return nullptr;
}

TgDiagramView* TgBookPageView::diagramAtPoint(ViewPoint point) const {
    const ViewPoint p = OnPage(point);
    for (View* v : subviews()) {
        if (!v->frame().Contains(p)) continue;
        if (auto* d = dynamic_cast<TgDiagramView*>(v)) return d;
        if (auto* c = dynamic_cast<TgCaptionView*>(v))
            if (TgDiagramView* d = diagramViewForGoDiagram(c->getGoDiagram())) return d;
    }
    return nullptr;
}

TgFooterView* TgBookPageView::footerAtPoint(ViewPoint point) const {
    const ViewPoint p = OnPage(point);
    const int T = m_layout ? m_layout->GetFormat().FooterTapHeight() : 36;
    for (View* v : subviews()) {
        auto* f = dynamic_cast<TgFooterView*>(v);
        if (!f) continue;
        const ViewRect r = f->frame();
        const double top = std::min(r.y, bounds().height - T);
        if (ViewRect{r.x, top, r.width, std::max(r.height, static_cast<double>(T))}.Contains(p)) return f;
    }
    return nullptr;
}

CgHeaderView* TgBookPageView::headerAtPoint(ViewPoint point) const {
    const ViewPoint p = OnPage(point);
    for (View* v : subviews())
        if (auto* h = dynamic_cast<CgHeaderView*>(v);
            h && !h->isHidden() && CgHeaderView::hitTestAreaOf(*h).Contains(p))
            return h;
    return nullptr;
}

DAvProblemStatus* TgBookPageView::probStatusAtPoint(ViewPoint point) const {
    const ViewPoint p = OnPage(point);
    for (View* v : subviews())
        if (auto* s = dynamic_cast<DAvProblemStatus*>(v); s && s->frame().Contains(p)) return s;
    return nullptr;
}

TgDiagramView* TgBookPageView::diagramNearPoint(ViewPoint) const {
    for (View* v : subviews())
        if (auto* d = dynamic_cast<TgDiagramView*>(v)) return d;
    return nullptr;
}

int TgBookPageView::getPageNumber() const {
    return m_layout ? m_layout->PageNumberOfPosition(m_position) : 0;
}

void TgBookPageView::refreshPageNumber() {
    for (View* v : subviews()) {
        if (auto* f = dynamic_cast<TgFooterView*>(v)) f->recalcFooterText();
        if (auto* h = dynamic_cast<TgHistoryView*>(v)) h->recalcFooterText();
    }
}

void TgBookPageView::setActiveStatus(bool active) {
    m_headerIsActive = active;
    if (TgFooterView* f = footerView()) f->recalcFooterText();
}

void TgBookPageView::updateBeforeRemovingBlock(const BookBlock* block) {
    std::vector<View*> doomed;
    for (View* v : subviews())
        if (block && bookBlockOfView(v) == block) doomed.push_back(v);
    for (View* v : doomed) {
        if (v == diagramWithUI()) hideBookReplayView();
        v->removeFromSuperview();
    }
}

ViewRect TgBookPageView::rectForPageTap(bool next) const {
    const ViewRect b = bounds();
    return ViewRect{next ? b.maxX() - 44 : b.x, b.y + 60, 44, b.height - 100};
}

void TgBookPageView::showBookReplayView(TgDiagramView* view) {
    if (TgDiagramView* active = diagramWithUI(); active && active != view)
        m_controller->switchToDiagramView(view);
    setDiagramWithUI(view);
    const TgDiagramView* active = diagramWithUI();
    const ViewRect d = active ? active->frame() : ViewRect{};
    const float width = std::min(std::max(static_cast<float>(d.width), 320.0f),
                                 static_cast<float>(PageWidth()));
    ViewRect r{d.x - (width - static_cast<float>(d.width)) / 2, d.maxY(), width, 42};
    const ViewRect b = bounds();
    if (r.x < b.x) r.x = b.x;
    if (r.maxX() > b.maxX()) r.x = b.maxX() - r.width;
    (void)m_toolbar->setFrame(r);
    m_toolbar->setHidden(false);
    bringSubviewToFront(m_toolbar);
    if (TgCaptionView* caption = captionForDiagram(view)) {
        m_hiddenCaption = ViewRef(caption);
        caption->setHidden(true);
    }
}

void TgBookPageView::hideBookReplayView() {
    m_toolbar->setHidden(true);
    if (View* caption = m_hiddenCaption.Get()) caption->setHidden(false);
    m_hiddenCaption = ViewRef();
    if (m_controller) m_controller->switchToDiagramView(nullptr);
}

void TgBookPageView::toggleBookReplayView(TgDiagramView* view) {
    if (!m_toolbar->isHidden() && view == diagramWithUI()) {
        hideBookReplayView();
        return;
    }
    if (View* caption = m_hiddenCaption.Get()) caption->setHidden(false);
    showBookReplayView(view);
}

void TgBookPageView::setDiagramWithUI(TgDiagramView* view) {
    if (!m_controller || view == diagramWithUI()) return;
    if (view) {
        m_controller->switchToDiagramView(view);
        m_controller->showDiagramAtIndex(0);
    } else {
        m_controller->showDiagramAtIndex(-1);
    }
}

const FlowGoData* TgBookPageView::activeGameInfo(int* atMove) const {
    const TgDiagramView* view = diagramWithUI();
    const BookBlock* block = view ? bookBlockOfView(view) : nullptr;
    const FlowDiagram* diagram = block ? block->GetFlowDiagram() : nullptr;
    if (!diagram) return nullptr;
    const FlowGoData* data = diagram->base ? diagram->base : diagram;
    if (data->gameInfo.IsEmpty()) return nullptr;
    if (atMove) *atMove = diagram->AtMove();
    return data;
}

void TgBookPageView::gameInfoAction() {
    int atMove = 0;
    const FlowGoData* data = activeGameInfo(&atMove);
    auto* book = dynamic_cast<CgBookView*>(superview());
    if (!data || !book) return;
    book->showGameInfo(m_toolbar, true, &data->gameInfo, atMove);
}

void TgBookPageView::autoReplayAction() {
    if (m_controller) m_controller->autoReplayAction();
}
void TgBookPageView::firstMoveAction() {
    if (m_controller) m_controller->firstMoveAction();
}
void TgBookPageView::prevMoveAction() {
    if (m_controller) m_controller->prevMoveAction();
}
void TgBookPageView::nextMoveAction() {
    if (m_controller) m_controller->nextMoveAction();
}
bool TgBookPageView::hasMovesToStep() {
    return m_controller && m_controller->hasMovesToStep();
}
