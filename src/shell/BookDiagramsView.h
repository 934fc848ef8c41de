// The view of a BookDiagramList: the book's title, then each diagram as a board image with its
// caption under it, one under the other in a column that scrolls (wheel, arrow and page keys,
// Home, End). The same view is drawn in the book's window and, without a display, into a PNG
// picture of that window. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/NSUIView.h"

class BookDiagramList;

class BookDiagramsView : public NSUIView {
  public:
    // The window's content size.
    static constexpr double kWidth = 520;
    static constexpr double kHeight = 640;

    // Shows list, which it shares.
    BookDiagramsView(const ViewRect& frame, std::shared_ptr<const BookDiagramList> list);

    // The height of the whole column; it scrolls when the view is lower.
    double contentHeight() const { return m_contentHeight; }
    // Scrolls so that y of the column is at the top, kept within the column.
    void scrollTo(double y);

    bool acceptsFirstResponder() const override { return true; }
    void scrollWheel(const MouseEvent& event) override;
    void keyDown(const KeyEvent& event) override;

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    void layout() override;

  private:
    struct Shown {
        View* board;                   // a TgBoardImage
        std::vector<View*> captions;   // a label per caption line
    };

    std::shared_ptr<const BookDiagramList> m_list;
    View* m_title = nullptr;           // the subviews, owned by the view tree
    std::vector<Shown> m_shown;
    double m_contentHeight = 0;
};

// Writes the window of list at its content size as a PNG picture at path; false with error
// when it cannot.
bool WriteBookDiagramsPicture(std::shared_ptr<const BookDiagramList> list, const std::string& path,
                              std::string& error);
