// FoliansListView: a table of books, one row per book and the columns "SKU", "Title",
// "Subtitle", "Author" and "Publisher" (their English texts). A click on a column header sorts
// by it: ascending, except that clicking the column clicked last while it sorted ascending sorts
// descending. The last column and direction are shared by every table of the process. A
// double-click on a row fetches that book's sample (stored when it passes the checksum rule;
// nothing opens). Cells are never edited. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/View.h"
#include "store/BookList.h"

class FoliansListView : public View {
  public:
    struct Column {
        std::string identifier;  // also the header text and the catalogue key shown
        double width = 0;
    };
    static constexpr double kRowHeight = 20;
    static constexpr double kHeaderHeight = 22;

    explicit FoliansListView(const ViewRect& frame);

    void AddColumn(const std::string& identifier, const std::string& header, double width);
    const std::vector<Column>& Columns() const { return m_columns; }
    void SetListOfBooks(BookList books);
    const BookList& Books() const { return m_books; }
    bool InStore() const { return m_books.InStore(); }

    int NumberOfRows() const { return m_books.Count(); }
    // The English text of the column's key in the row; empty when there is none.
    std::string ObjectValue(const std::string& identifier, int row) const;
    // Sorts by the column as a header click does.
    void DidClickTableColumn(const std::string& identifier);
    // The sample download of the row; a row outside the list does nothing.
    void DoubleClickOnRow(int row);
    int SelectedRow() const { return m_selectedRow; }

    // The sort shared by all tables: the key last clicked ("" at first) and its direction.
    static std::string LastSortKey();
    static bool LastSortAscending();
    // Back to no column and descending (tests).
    static void ResetSortState();

    void mouseDown(const MouseEvent& event) override;

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    // The column under x, or -1.
    int ColumnAt(double x) const;

    std::vector<Column> m_columns;
    BookList m_books{false};
    int m_selectedRow = 0;
};
