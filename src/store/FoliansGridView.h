// FoliansGridView: the library window's grid of book covers. Cells of 220 x 260 fill the width
// row by row; each shows its book's thumbnail 240 high, its width following the image, centred
// in the cell (a wide cover reaches beyond the cell on both sides alike). Cell views are made
// only for the rows scrolled into sight, so a long list asks for the thumbnails it shows.
// The background is paper-coloured while option BookSepia is non-zero, else white, and follows
// the option at once. A double-click on a cover opens its book (LibraryOpening); a single click
// does nothing. Main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Options.h"
#include "platform/View.h"
#include "store/BookImageLoader.h"

class BookList;
class FoliansGridView;

// One cover of the grid.
class FoliansGridViewItemView : public View {
  public:
    static constexpr double kWidth = 220;
    static constexpr double kHeight = 260;
    static constexpr double kCoverHeight = 240;

    // Takes the frame's origin with the cell's size.
    explicit FoliansGridViewItemView(ViewPoint origin);

    const std::string& Sku() const { return m_sku; }
    // Shows the thumbnail of the SKU (SKU + "_tn.jpg"): at once when at hand, else when its
    // download ends.
    void SetSku(const std::string& sku, bool inStore);
    // Shows image (null: none). Main thread: downloads hand their image over through the main
    // queue.
    void SetImage(BookImage image);
    const BookImage& Image() const { return m_image; }
    // Where the image is drawn, in the cell's coordinates (empty without an image).
    ViewRect ImageFrame() const { return m_imageFrame; }

    void mouseDown(const MouseEvent& event) override;

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    std::string m_sku;
    BookImage m_image;      // null until one arrives
    ViewRect m_imageFrame;  // 240 high, centred in the cell
};

class FoliansGridView : public View {
  public:
    static constexpr CanvasColor kSepia{0.96, 0.92, 0.85, 1.0};
    static constexpr CanvasColor kWhite{1, 1, 1, 1};

    explicit FoliansGridView(const ViewRect& frame);
    ~FoliansGridView() override;

    // Shows the list's SKUs in list order; cells are made again.
    void SetListOfBooks(const BookList& books, bool inStore);
    const std::vector<std::string>& Titles() const { return m_titles; }
    bool InStore() const { return m_inStore; }
    CanvasColor BackgroundColor() const { return m_background; }
    // Option 22 only: takes the background colour again and redraws.
    void UpdateViewAfterOptionChange(int index);

    // Columns for the current width (at least 1) and the height of all rows.
    int Columns() const;
    double ContentHeight() const;
    // The cell view of the SKU at index, when it was made (it was in sight); else null.
    FoliansGridViewItemView* ItemAt(int index) const;
    // Scrolls so that y of the content is at the top, kept within the content.
    void ScrollTo(double y);

    // What a double-click on a cover does; OpenBookOfLibrary by default.
    using Opener = std::function<void(const std::string& sku, bool inStore)>;
    void SetOpener(Opener opener) { m_opener = std::move(opener); }
    void OpenItem(const std::string& sku);

    void scrollWheel(const MouseEvent& event) override;

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    void layout() override;

  private:
    class GridViewOptionsObserver : public OptionsObserver {
      public:
        explicit GridViewOptionsObserver(FoliansGridView* view) : m_view(view) {}
        void OptionChanged(int index) override;

      private:
        ViewRef m_view;
    };

    void ClearItems();

    std::vector<std::string> m_titles;  // the SKUs shown, in order
    bool m_inStore = false;
    CanvasColor m_background = kWhite;
    int m_columns = 0;                  // columns of the last layout; other columns remake the cells
    std::map<int, FoliansGridViewItemView*> m_items;  // made cells by index; owned as subviews
    Opener m_opener;
    std::unique_ptr<GridViewOptionsObserver> m_observer;
};
