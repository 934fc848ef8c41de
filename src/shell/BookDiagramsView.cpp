#include "shell/BookDiagramsView.h"

#include <algorithm>
#include <cmath>

#include "platform/ImageSurface.h"
#include "platform/NSUILabel.h"
#include "platform/TgBoardImage.h"
#include "platform/ViewWindow.h"
#include "shell/BookDiagramList.h"

namespace {

constexpr double kMargin = 20;
constexpr double kTitleHeight = 36;
constexpr double kBoardWidth = 360;
constexpr double kCaptionHeight = 22;
constexpr double kGap = 28;
constexpr double kLineStep = 40;  // one arrow key or wheel unit
constexpr CanvasColor kPaper{1, 1, 1, 1};

}  // namespace

BookDiagramsView::BookDiagramsView(const ViewRect& frame, std::shared_ptr<const BookDiagramList> list)
    : NSUIView(frame), m_list(std::move(list)) {
    auto title = std::make_unique<NSUILabel>(ViewRect{0, 0, 1, kTitleHeight});
    title->setText(m_list->title());
    title->setFontSize(20, true);
    title->setTextAlignment(TextAlignment::kCenter);
    m_title = addSubview(std::move(title));
    for (const BookDiagramList::Entry& entry : m_list->entries()) {
        auto board = std::make_unique<TgBoardImage>(ViewRect{0, 0, kBoardWidth, kBoardWidth});
        // As a diagram on a page shows it.
        board->setAllowBiggerGrid(false);
        board->setCoordType(entry.coordinates);
        board->setAllPointsAreRelevant(true);
        // The list owns the contents and outlives the view (the view shares it).
        board->setViewContent(entry.content.get(), m_list);
        Shown shown{addSubview(std::move(board)), {}};
        // A caption has a line per language and one for the moves it does not show.
        size_t start = 0;
        while (start < entry.caption.size()) {
            size_t end = entry.caption.find('\n', start);
            if (end == std::string::npos) end = entry.caption.size();
            auto line = std::make_unique<NSUILabel>(ViewRect{0, 0, 1, kCaptionHeight});
            line->setText(entry.caption.substr(start, end - start));
            line->setTextAlignment(TextAlignment::kCenter);
            shown.captions.push_back(addSubview(std::move(line)));
            start = end + 1;
        }
        m_shown.push_back(std::move(shown));
    }
    setNeedsLayout();
}

void BookDiagramsView::layout() {
    const double width = frame().width;
    const double column = std::max(1.0, width - 2 * kMargin);
    const double boardX = std::max(0.0, std::floor((width - kBoardWidth) / 2));
    double y = kMargin;
    (void)m_title->setFrame(ViewRect{kMargin, y, column, kTitleHeight});
    y += kTitleHeight + kGap / 2;
    for (const Shown& shown : m_shown) {
        auto* board = static_cast<TgBoardImage*>(shown.board);
        (void)board->setFrame(ViewRect{boardX, y, kBoardWidth, kBoardWidth});
        // A diagram of part of the board is only as high as that part.
        const double height = std::clamp(double(board->getHeightToMatchWidth()), 40.0, kBoardWidth);
        (void)board->setFrame(ViewRect{boardX, y, kBoardWidth, height});
        y += height + 4;
        for (View* line : shown.captions) {
            (void)line->setFrame(ViewRect{kMargin, y, column, kCaptionHeight});
            y += kCaptionHeight;
        }
        y += kGap;
    }
    m_contentHeight = y;
    scrollTo(bounds().y);
}

void BookDiagramsView::scrollTo(double y) {
    const double lowest = std::max(0.0, m_contentHeight - frame().height);
    const double top = std::isfinite(y) ? std::clamp(y, 0.0, lowest) : 0.0;
    if (top != bounds().y) {
        (void)setBoundsOrigin(ViewPoint{0, top});
        setNeedsDisplay();
    }
}

void BookDiagramsView::scrollWheel(const MouseEvent& event) {
    scrollTo(bounds().y + event.deltaY * kLineStep);
}

void BookDiagramsView::keyDown(const KeyEvent& event) {
    const double page = std::max(kLineStep, frame().height - kLineStep);
    switch (event.code) {
        case KeyCode::kDownArrow: scrollTo(bounds().y + kLineStep); break;
        case KeyCode::kUpArrow: scrollTo(bounds().y - kLineStep); break;
        case KeyCode::kPageDown: scrollTo(bounds().y + page); break;
        case KeyCode::kPageUp: scrollTo(bounds().y - page); break;
        case KeyCode::kHome: scrollTo(0); break;
        case KeyCode::kEnd: scrollTo(m_contentHeight); break;
        default: View::keyDown(event); break;
    }
}

void BookDiagramsView::drawRect(Canvas& canvas, const ViewRect& dirty) {
    canvas.SetColor(kPaper);
    canvas.AddRect(dirty);
    canvas.Fill();
}

bool WriteBookDiagramsPicture(std::shared_ptr<const BookDiagramList> list, const std::string& path,
                              std::string& error) {
    auto picture = ImageSurface::Create(int(BookDiagramsView::kWidth),
                                        int(BookDiagramsView::kHeight), error);
    if (picture == nullptr) return false;
    ViewWindow window;
    window.setRootView(std::make_unique<BookDiagramsView>(
        ViewRect{0, 0, BookDiagramsView::kWidth, BookDiagramsView::kHeight}, std::move(list)));
    (void)window.Display(picture->canvas(), true);
    return picture->WritePng(path, error);
}
