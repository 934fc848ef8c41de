#include "store/FoliansGridView.h"

#include <algorithm>
#include <cmath>

#include "foundation/MainQueue.h"
#include "platform/ImageDecoder.h"
#include "store/BookList.h"
#include "store/LibraryOpening.h"

namespace {

CanvasColor SepiaOrWhite() {
    return Options::GetInt(kOptBookSepia) != 0 ? FoliansGridView::kSepia : FoliansGridView::kWhite;
}

FoliansGridView* GridOf(View* view) {
    for (View* v = view; v != nullptr; v = v->superview()) {
        if (auto* grid = dynamic_cast<FoliansGridView*>(v)) return grid;
    }
    return nullptr;
}

}  // namespace

FoliansGridViewItemView::FoliansGridViewItemView(ViewPoint origin)
    : View(ViewRect{origin.x, origin.y, kWidth, kHeight}) {}

void FoliansGridViewItemView::SetSku(const std::string& sku, bool /*inStore*/) {
    m_sku = sku;
    const std::string name = BookList::ThumbNameOfCover(BookList::CoverNameForSku(sku));
    // A download answers on the network thread; the image is handed to the main thread and
    // dropped there when the cell went meanwhile.
    ViewRef self(this);
    BookImage image = BookImageLoader::GetBookImage(name, [self](BookImage delivered) {
        MainQueue::Post([self, delivered] {
            if (auto* item = dynamic_cast<FoliansGridViewItemView*>(self.Get())) item->SetImage(delivered);
        });
    });
    if (image != nullptr) SetImage(std::move(image));
}

void FoliansGridViewItemView::SetImage(BookImage image) {
    m_image = std::move(image);
    m_imageFrame = ViewRect{};
    if (m_image != nullptr && m_image->width > 0 && m_image->height > 0) {
        const double width = double(m_image->width) * kCoverHeight / double(m_image->height);
        const ViewRect bounds = this->bounds();
        m_imageFrame = ViewRect{(bounds.width - width) / 2, (bounds.height - kCoverHeight) / 2, width, kCoverHeight};
    }
    setNeedsDisplay();
    // A cover wider than its cell draws over its neighbours' margins.
    if (superview() != nullptr) superview()->setNeedsDisplay();
}

void FoliansGridViewItemView::mouseDown(const MouseEvent& event) {
    if (event.clickCount < 2 || event.button != MouseButton::kPrimary) return;
    if (FoliansGridView* grid = GridOf(superview())) grid->OpenItem(m_sku);
}

void FoliansGridViewItemView::drawRect(Canvas& canvas, const ViewRect&) {
    if (m_image == nullptr || m_imageFrame.IsEmpty()) return;
    // The cover may reach over the neighbours' margins: the grid draws it again.
    const View* covered = superview() != nullptr ? superview() : this;
    (void)canvas.DrawDecodedImage(m_image, m_imageFrame, covered->redrawLater());
}

void FoliansGridView::GridViewOptionsObserver::OptionChanged(int index) {
    if (index != kOptBookSepia) return;
    if (auto* view = dynamic_cast<FoliansGridView*>(m_view.Get())) view->UpdateViewAfterOptionChange(index);
}

FoliansGridView::FoliansGridView(const ViewRect& frame)
    : View(frame), m_background(SepiaOrWhite()), m_opener(OpenBookOfLibrary) {
    m_observer = std::make_unique<GridViewOptionsObserver>(this);
}

FoliansGridView::~FoliansGridView() = default;

void FoliansGridView::SetListOfBooks(const BookList& books, bool inStore) {
    m_titles = books.ArrayOfSku();
    m_inStore = inStore;
    ClearItems();
    ScrollTo(bounds().y);
    setNeedsLayout();
    setNeedsDisplay();
}

void FoliansGridView::ClearItems() {
    for (auto& [index, item] : m_items) item->removeFromSuperview();
    m_items.clear();
}

void FoliansGridView::UpdateViewAfterOptionChange(int index) {
    if (index != kOptBookSepia) return;
    m_background = SepiaOrWhite();
    setNeedsDisplay();
}

int FoliansGridView::Columns() const {
    return std::max(1, int(std::floor(frame().width / FoliansGridViewItemView::kWidth)));
}

double FoliansGridView::ContentHeight() const {
    const int columns = Columns();
    const int rows = (int(m_titles.size()) + columns - 1) / columns;
    return rows * FoliansGridViewItemView::kHeight;
}

FoliansGridViewItemView* FoliansGridView::ItemAt(int index) const {
    auto found = m_items.find(index);
    return found != m_items.end() ? found->second : nullptr;
}

void FoliansGridView::ScrollTo(double y) {
    const double most = std::max(0.0, ContentHeight() - frame().height);
    const double top = std::isfinite(y) ? std::clamp(y, 0.0, most) : 0.0;
    if (top == bounds().y) return;
    (void)setBoundsOrigin(ViewPoint{0, top});
    setNeedsLayout();
    setNeedsDisplay();
}

void FoliansGridView::OpenItem(const std::string& sku) {
    if (m_opener && !sku.empty()) m_opener(sku, m_inStore);
}

void FoliansGridView::scrollWheel(const MouseEvent& event) {
    ScrollTo(bounds().y + event.deltaY * 40);
}

void FoliansGridView::layout() {
    // Cells for the rows in sight; those made before stay until the list changes.
    const int columns = Columns();
    if (columns != m_columns) ClearItems();
    m_columns = columns;
    const double cellHeight = FoliansGridViewItemView::kHeight;
    const ViewRect shown = bounds();
    const int firstRow = std::max(0, int(std::floor(shown.y / cellHeight)));
    const int lastRow = int(std::ceil((shown.y + shown.height) / cellHeight));
    const double margin = std::max(0.0, (frame().width - columns * FoliansGridViewItemView::kWidth) / 2);
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            if (index >= int(m_titles.size())) return;
            const ViewPoint origin{margin + column * FoliansGridViewItemView::kWidth, row * cellHeight};
            if (FoliansGridViewItemView* item = ItemAt(index)) {
                (void)item->setFrame(ViewRect{origin.x, origin.y, FoliansGridViewItemView::kWidth, cellHeight});
                continue;
            }
            auto item = std::make_unique<FoliansGridViewItemView>(origin);
            auto* made = static_cast<FoliansGridViewItemView*>(addSubview(std::move(item)));
            m_items[index] = made;
            made->SetSku(m_titles[size_t(index)], m_inStore);
        }
    }
}

void FoliansGridView::drawRect(Canvas& canvas, const ViewRect& dirty) {
    canvas.SetColor(m_background);
    canvas.AddRect(dirty);
    canvas.Fill();
}
