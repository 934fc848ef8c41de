// TgDiagramView: one book diagram on a page or in a popover. It owns a board image and the
// display content the image draws, knows the move index shown (-1: the diagram as printed),
// switches between the diagram's own region and the whole board, and keeps weak links to the
// status box and problem text the page puts beside a problem. Its two menu actions are copy
// (the diagram as SGF text to the clipboard) and pass (to its delegate, the replay
// controller).
//
// The diagram is not owned: it belongs to the book's flow or to the popover's controller, and
// must outlive the view (or be replaced first). Main thread.
#pragma once

#include <memory>

#include "board/BoardImageLayout.h"
#include "board/PointRect.h"
#include "shell/NSUIView.h"

class CgProblemTextView;
class DAvProblemStatus;
class GoDiagram;
class TgBoardImage;
class TgDiagramView;
class ViewContent;
class ViewData;

// Receives the pass of a diagram's menu.
class CgDiagramViewDelegate {
  public:
    virtual ~CgDiagramViewDelegate() = default;
    virtual void passInDiagramView(TgDiagramView& view) = 0;
};

class TgDiagramView : public NSUIView {
  public:
    // The edit actions a diagram's menu may ask about.
    enum class EditAction { kCopy, kPass, kCut, kPaste, kSelectAll };

    // Shows diagram (may be null: an empty view) as printed, in its own region.
    TgDiagramView(const ViewRect& frame, const GoDiagram* diagram);

    // A diagram view is square.
    static double diagramHeightForWidth(double width) { return width; }

    // For a compact zoomed view: keeps a shown region, else picks one of min(size, 13) lines
    // around the moves up to the index shown. False without a diagram.
    bool determineViewToShow(int unused = 0);
    // Shows the whole board (compact: a region around the moves) or the diagram's region back.
    void showWholeBoard(bool whole);
    // Takes a copy of content shown at index; keepDiagramSize keeps the region shown before.
    void setViewContent(const ViewContent& content, bool keepDiagramSize, int index, bool compact);
    // Renders the diagram afresh at index without added moves.
    void showDiagramAtIndex(int index, bool keepDiagramSize);

    const GoDiagram* goDiagram() const { return m_diagram; }
    // Replaces the pointer only; the content stays until the next render.
    void setGoDiagram(const GoDiagram* diagram) { m_diagram = diagram; }
    TgBoardImage* diagramImage() const { return m_boardImage; }
    // The content the board image draws.
    const ViewData& viewData() const { return *m_viewData; }
    // The point's rectangle in the board image; zero without one.
    LayoutRect getRectOfPoint(int point) const;

    bool acceptsFirstResponder() const override { return true; }
    // Tab stops at a diagram of a page; Return or space on it is the page's
    // (TgBookPageView::keyActionOnDiagram).
    bool acceptsKeyFocus() const override;
    void performKeyAction() override;
    // The point the keys play at on a problem, drawn on the board; kNoKeyPoint: none.
    static constexpr int kNoKeyPoint = 381;
    int keyPoint() const { return m_keyPoint; }
    void setKeyPoint(int point);
    // The point the image shows nearest its centre; kNoKeyPoint when it shows none.
    int centralShownPoint() const;
    // While the key point shows and the diagram is its page's active one, the arrows move the
    // point (over the points shown) and Return or space play there; other keys go on.
    void keyDown(const KeyEvent& event) override;
    // "diagram" (problem=, size=, index= the move index shown, keypoint= (C3) while one
    // shows), then a "point" line with name= (C3) for each board point the image shows.
    void reportRects(ViewReport& report) const override;
    // Puts the diagram's SGF text on the clipboard (when there are UI hooks).
    void copy();
    // Passes to the delegate.
    void pass();
    static bool canPerformAction(EditAction action) {
        return action == EditAction::kCopy || action == EditAction::kPass;
    }

    double border() const { return m_border; }
    void setBorder(double border) { m_border = border; }
    bool zoomed() const { return m_zoomed; }
    void setZoomed(bool zoomed) { m_zoomed = zoomed; }
    bool compact() const { return m_compact; }
    void setCompact(bool compact) { m_compact = compact; }
    int atIndex() const { return m_atIndex; }
    DAvProblemStatus* probStatusView() const;
    void setProbStatusView(DAvProblemStatus* view);
    CgProblemTextView* probTextView() const;
    void setProbTextView(CgProblemTextView* view);
    std::shared_ptr<CgDiagramViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CgDiagramViewDelegate> d) { m_delegate = std::move(d); }

  protected:
    void layout() override;

  private:
    // Whether the image shows point.
    bool Shows(int point) const;
    // Hands the content to the board image.
    void ShowContent();
    // The content's board size for the diagram (19 without one).
    int BoardSize() const;

    const GoDiagram* m_diagram;                       // not owned; may be null
    TgBoardImage* m_boardImage = nullptr;             // subview, owned by the view tree
    std::shared_ptr<ViewData> m_viewData;             // what the image draws, while it lives
    PointRect m_partialView;                          // the diagram's region while zoomed
    bool m_zoomed = false;                            // the whole board is shown
    double m_border = 0;                              // inset of the image on every side
    int m_atIndex = -1;                               // index shown; -1 as printed
    int m_keyPoint = kNoKeyPoint;                     // point the keys play at
    bool m_compact = false;                           // compact width at the last content
    ViewRef m_probStatusView;                         // weak
    ViewRef m_probTextView;                           // weak
    std::weak_ptr<CgDiagramViewDelegate> m_delegate;  // weak
};
