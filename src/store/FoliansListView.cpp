#include "store/FoliansListView.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "foundation/InterfaceColor.h"
#include "store/BookLoader.h"

namespace {

std::mutex gSortMutex;
std::string gLastKey;         // the column last clicked
bool gLastAscending = false;  // its direction

const FontSpec kFont{"DejaVu Sans", 12, false, 0};
const FontSpec kHeaderFont{"DejaVu Sans", 12, true, 0};

}  // namespace

FoliansListView::FoliansListView(const ViewRect& frame) : View(frame) {
    AddColumn("SKU", "SKU", 120);
    AddColumn("Title", "Title", 160);
    AddColumn("Subtitle", "Subtitle", 80);
    AddColumn("Author", "Author", 120);
    AddColumn("Publisher", "Publisher", 200);
}

void FoliansListView::AddColumn(const std::string& identifier, const std::string&, double width) {
    m_columns.push_back(Column{identifier, width});
    setNeedsDisplay();
}

void FoliansListView::SetListOfBooks(BookList books) {
    m_books = std::move(books);
    setNeedsDisplay();
}

std::string FoliansListView::ObjectValue(const std::string& identifier, int row) const {
    const std::string* text = m_books.TextAt(row, identifier, "en");
    return text != nullptr ? *text : std::string();
}

void FoliansListView::DidClickTableColumn(const std::string& identifier) {
    bool ascending = true;
    {
        std::lock_guard<std::mutex> lock(gSortMutex);
        if (identifier == gLastKey && gLastAscending) ascending = false;
        gLastKey = identifier;
        gLastAscending = ascending;
    }
    m_books.SortByKey(identifier, ascending);
    setNeedsDisplay();
}

void FoliansListView::DoubleClickOnRow(int row) {
    if (row < 0 || row >= m_books.Count()) return;
    const std::string* sku = m_books.SkuAt(row);
    if (sku == nullptr) return;
    BookLoader::Create(*sku, "")->StartLoadingRemoteFile();
}

std::string FoliansListView::LastSortKey() {
    std::lock_guard<std::mutex> lock(gSortMutex);
    return gLastKey;
}

bool FoliansListView::LastSortAscending() {
    std::lock_guard<std::mutex> lock(gSortMutex);
    return gLastAscending;
}

void FoliansListView::ResetSortState() {
    std::lock_guard<std::mutex> lock(gSortMutex);
    gLastKey.clear();
    gLastAscending = false;
}

int FoliansListView::ColumnAt(double x) const {
    double left = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (x >= left && x < left + m_columns[i].width) return int(i);
        left += m_columns[i].width;
    }
    return -1;
}

void FoliansListView::mouseDown(const MouseEvent& event) {
    const ViewPoint at = event.location;
    if (at.y < kHeaderHeight) {
        const int column = ColumnAt(at.x);
        if (column >= 0 && event.clickCount == 1) DidClickTableColumn(m_columns[size_t(column)].identifier);
        return;
    }
    const int row = int(std::floor((at.y - kHeaderHeight) / kRowHeight));
    if (row < 0 || row >= m_books.Count()) return;
    m_selectedRow = row;
    setNeedsDisplay();
    if (event.clickCount >= 2) DoubleClickOnRow(row);
}

void FoliansListView::drawRect(Canvas& canvas, const ViewRect& dirty) {
    // Rows on the table colour of the palette, the selected row darker, headers on grey.
    const KvColor palette = PaletteColor(6);
    const CanvasColor paper{palette.red / 255.0, palette.green / 255.0, palette.blue / 255.0, palette.alpha / 255.0};
    canvas.SetColor(paper);
    canvas.AddRect(dirty);
    canvas.Fill();
    const ViewRect shown = bounds();
    canvas.SetColor(CanvasColor{0.9, 0.9, 0.9, 1});
    canvas.AddRect(ViewRect{shown.x, 0, shown.width, kHeaderHeight});
    canvas.Fill();
    const CanvasColor ink{0, 0, 0, 1};
    double left = 0;
    for (const Column& column : m_columns) {
        canvas.DrawText(column.identifier, ViewRect{left + 4, 3, column.width - 8, kHeaderHeight - 3}, kHeaderFont,
                        ink, TextAlignment::kLeft);
        left += column.width;
    }
    const int first = std::max(0, int((dirty.y - kHeaderHeight) / kRowHeight));
    for (int row = first; row < m_books.Count(); ++row) {
        const double top = kHeaderHeight + row * kRowHeight;
        if (top > dirty.y + dirty.height) break;
        if (row == m_selectedRow) {
            canvas.SetColor(CanvasColor{0.75, 0.85, 1, 1});
            canvas.AddRect(ViewRect{shown.x, top, shown.width, kRowHeight});
            canvas.Fill();
        }
        left = 0;
        for (const Column& column : m_columns) {
            canvas.DrawText(ObjectValue(column.identifier, row), ViewRect{left + 4, top + 2, column.width - 8, kRowHeight - 2},
                            kFont, ink, TextAlignment::kLeft);
            left += column.width;
        }
    }
}
