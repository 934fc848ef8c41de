#include "reader/TgDiagramView.h"

#include <algorithm>

#include "board/PointCode.h"
#include "board/PointFormat.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"
#include "foundation/Hooks.h"
#include "platform/ViewRectReport.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookPageView.h"
#include "shell/TgBoardImage.h"

TgDiagramView::TgDiagramView(const ViewRect& frame, const GoDiagram* diagram)
    : NSUIView(frame), m_diagram(diagram) {
    auto image = std::make_unique<TgBoardImage>(ViewRect{0, 0, frame.width, frame.height});
    image->setAllowBiggerGrid(false);
    m_boardImage = static_cast<TgBoardImage*>(addSubview(std::move(image)));
    m_viewData = std::make_shared<ViewData>(BoardSize());
    if (m_diagram != nullptr) {
        m_diagram->FillViewData(*m_viewData, m_diagram->Languages(), -1, nullptr);
        m_boardImage->setCoordType(m_diagram->Coordinates());
    }
    m_boardImage->setAllPointsAreRelevant(true);
    ShowContent();
}

void TgDiagramView::ShowContent() {
    // The image outlives this view's fields by a moment: the keeper tells it when they went.
    m_boardImage->setViewContent(m_viewData.get(), std::weak_ptr<const void>(m_viewData));
}

int TgDiagramView::BoardSize() const {
    return m_diagram != nullptr ? ClampBoardSize(m_diagram->BoardSize()) : kMaxBoardSize;
}

void TgDiagramView::layout() {
    const ViewRect b = bounds();
    const double inset = std::clamp(m_border, 0.0, std::min(b.width, b.height) / 2);
    (void)m_boardImage->setFrame(
        ViewRect{b.x + inset, b.y + inset, b.width - 2 * inset, b.height - 2 * inset});
}

bool TgDiagramView::determineViewToShow(int) {
    if (m_diagram == nullptr) return false;
    if (!m_viewData->shownRect.IsEmpty()) return true;
    const int n = std::min(BoardSize(), 13);
    const int upTo = m_atIndex < 0 ? m_diagram->MoveCount() : m_atIndex;
    const PointRect region = m_diagram->ChooseViewRect(upTo, n);
    m_viewData->shownRect = region;
    m_viewData->layoutRect = region;
    return true;
}

void TgDiagramView::showWholeBoard(bool whole) {
    m_zoomed = whole;
    if (whole) {
        m_partialView = m_viewData->shownRect;
        if (m_compact) {
            if (m_partialView.IsEmpty()) {
                (void)determineViewToShow();
            } else {
                m_viewData->shownRect = m_partialView;
            }
        } else {
            m_viewData->shownRect = PointRect::WholeBoard(m_viewData->boardSize);
        }
    } else {
        m_viewData->shownRect = m_partialView;
    }
    ShowContent();
    setNeedsDisplay();
}

void TgDiagramView::setViewContent(const ViewContent& content, bool keepDiagramSize, int index,
                                   bool compact) {
    m_atIndex = index;
    m_compact = compact;
    const PointRect before =
        m_boardImage->viewContent() != nullptr ? m_viewData->shownRect : PointRect();
    if (&content != m_viewData.get()) m_viewData->CopyFrom(content);
    if (keepDiagramSize) {
        // Keeping the region holds the diagram at one size while its moves are stepped.
        if (!(m_compact && m_zoomed && determineViewToShow())) m_viewData->shownRect = before;
    }
    m_boardImage->setAllPointsAreRelevant(true);
    ShowContent();
    setNeedsDisplay();
}

void TgDiagramView::showDiagramAtIndex(int index, bool keepDiagramSize) {
    ViewData fresh(BoardSize());
    if (m_diagram != nullptr) m_diagram->FillViewData(fresh, m_diagram->Languages(), index, nullptr);
    setViewContent(fresh, keepDiagramSize, index, m_compact);
}

LayoutRect TgDiagramView::getRectOfPoint(int point) const {
    return m_boardImage != nullptr ? m_boardImage->getRectOfPoint(point) : LayoutRect{};
}

void TgDiagramView::copy() {
    if (m_diagram == nullptr) return;
    String8 text;
    m_diagram->GetSGFText(text, 0);
    if (gUIHooks != nullptr) (void)gUIHooks->SetClipboardText(text);
}

void TgDiagramView::pass() {
    if (auto d = m_delegate.lock()) d->passInDiagramView(*this);
}

DAvProblemStatus* TgDiagramView::probStatusView() const {
    return static_cast<DAvProblemStatus*>(m_probStatusView.Get());
}

void TgDiagramView::setProbStatusView(DAvProblemStatus* view) { m_probStatusView = ViewRef(view); }

CgProblemTextView* TgDiagramView::probTextView() const {
    return static_cast<CgProblemTextView*>(m_probTextView.Get());
}

void TgDiagramView::setProbTextView(CgProblemTextView* view) { m_probTextView = ViewRef(view); }

bool TgDiagramView::Shows(int point) const {
    if (m_boardImage == nullptr || m_boardImage->isHidden() || !IsOnBoard(point, BoardSize()))
        return false;
    const LayoutRect r = m_boardImage->getRectOfPoint(point);
    return r.width > 0 && m_boardImage->bounds().Contains(ViewPoint{r.x + r.width / 2, r.y + r.height / 2});
}

void TgDiagramView::setKeyPoint(int point) {
    m_keyPoint = Shows(point) ? point : kNoKeyPoint;
    if (m_boardImage != nullptr) m_boardImage->setKeyPoint(m_keyPoint);
}

int TgDiagramView::centralShownPoint() const {
    if (m_boardImage == nullptr) return kNoKeyPoint;
    const ViewRect b = m_boardImage->bounds();
    int best = kNoKeyPoint;
    double bestDistance = 0;
    for (int row = 1; row <= BoardSize(); ++row) {
        for (int col = 1; col <= BoardSize(); ++col) {
            const int point = MakePoint(col, row);
            if (!Shows(point)) continue;
            const LayoutRect r = m_boardImage->getRectOfPoint(point);
            const double dx = r.x + r.width / 2 - b.midX(), dy = r.y + r.height / 2 - b.midY();
            if (best == kNoKeyPoint || dx * dx + dy * dy < bestDistance) {
                best = point;
                bestDistance = dx * dx + dy * dy;
            }
        }
    }
    return best;
}

bool TgDiagramView::acceptsKeyFocus() const {
    return m_diagram != nullptr && dynamic_cast<const TgBookPageView*>(superview()) != nullptr;
}

void TgDiagramView::performKeyAction() {
    if (auto* page = dynamic_cast<TgBookPageView*>(superview())) page->keyActionOnDiagram(*this);
}

void TgDiagramView::keyDown(const KeyEvent& event) {
    auto* page = dynamic_cast<TgBookPageView*>(superview());
    // The point goes with the diagram's turn as the active one.
    if (m_keyPoint != kNoKeyPoint && (page == nullptr || page->diagramWithUI() != this)) setKeyPoint(kNoKeyPoint);
    const bool plain = (event.modifiers & (kModifierShift | kModifierControl | kModifierOption)) == 0;
    if (m_keyPoint == kNoKeyPoint || !plain) {
        View::keyDown(event);
        return;
    }
    // Rows grow downwards on the board image.
    int dx = 0, dy = 0;
    switch (event.code) {
        case KeyCode::kLeftArrow: dx = -1; break;
        case KeyCode::kRightArrow: dx = 1; break;
        case KeyCode::kUpArrow: dy = -1; break;
        case KeyCode::kDownArrow: dy = 1; break;
        case KeyCode::kReturn: performKeyAction(); return;
        default:
            if (event.characters == " ") {
                performKeyAction();
                return;
            }
            View::keyDown(event);
            return;
    }
    const int next = MakePoint(PointColumn(m_keyPoint) + dx, PointRow(m_keyPoint) + dy);
    if (Shows(next)) setKeyPoint(next);
}

void TgDiagramView::reportRects(ViewReport& report) const {
    const int size = BoardSize();
    const bool problem = m_diagram != nullptr && m_diagram->IsProblem();
    std::string fields = std::string("problem=") + (problem ? "1" : "0") + " size=" + std::to_string(size) +
                         " index=" + std::to_string(m_atIndex);
    String8 name;
    if (m_keyPoint != kNoKeyPoint) {
        PointToText(m_keyPoint, name, size);
        fields += std::string(" keypoint=") + name.Text();
    }
    report.Add(*this, "diagram", fields);
    if (m_boardImage == nullptr || m_boardImage->isHidden()) return;
    const ViewRect shown = m_boardImage->bounds();
    for (int row = 1; row <= size; ++row) {
        for (int col = 1; col <= size; ++col) {
            const int point = MakePoint(col, row);
            const LayoutRect r = m_boardImage->getRectOfPoint(point);
            const ViewRect rect{r.x, r.y, r.width, r.height};
            if (rect.width <= 0 || !shown.Contains(ViewPoint{rect.midX(), rect.midY()}))
                continue;
            PointToText(point, name, size);
            report.Add(*m_boardImage, rect, "point", std::string("name=") + name.Text());
        }
    }
}
