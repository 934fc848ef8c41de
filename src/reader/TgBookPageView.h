// TgBookPageView: one laid-out page of a book: a subview per frame of the page (text,
// captions, images, boxes, diagrams with the status box and text of problems), the column
// rules, footer, history links and header, the replay toolbar and the replay controller of the
// page's diagrams. y grows downwards from the top of the page.
//
// A subview made for a frame carries the frame's address as its tag. Tags are only ever
// resolved against the frames the page holds now, and releaseFrames removes the frame views
// before the layout replaces the frames, so no view reaches a frame that is gone.
#pragma once

#include <memory>
#include <vector>

#include "book/FolianPosition.h"
#include "platform/CgDiagramReplayController.h"
#include "platform/NSUIView.h"
#include "platform/TgBookReplayView.h"

class BookBlock;
class BookFrame;
class CgHeaderView;
class DAvProblemStatus;
class Flow;
class GoDiagram;
class LayoutPageTexts;
class PageLayoutOwner;
class TgCaptionView;
class TgDiagramView;
class TgFooterView;
class TgGoPageLayout;
class TextRun;
struct KvRect;
struct PointRect;

class TgBookPageView : public NSUIView, public DiagramReplayPage, public BookReplayTarget {
  public:
    // The page's colours by the option BookSepia.
    static CanvasColor bookBackgroundColor();
    static CanvasColor normalBookTextColor();

    // An empty page: no layout, the hidden replay toolbar, the replay controller.
    explicit TgBookPageView(const ViewRect& frame);
    ~TgBookPageView() override;

    // Fills the page n (from 1) of layout (not owned; it outlives the view or calls
    // releaseFrames first): its frames' views, then the furniture of the format.
    void initForLayout(TgGoPageLayout* layout, int page, bool showStatusBar);
    // The view of one frame (added and tagged with it); null for a buy frame.
    View* createSubviewForBookFrame(BookFrame* frame);
    // The page's frames are about to go: ends replay and removes every view but the toolbar.
    void releaseFrames();

    TgGoPageLayout* folianLayout() const { return m_layout; }
    const FolianPosition& position() const { return m_position; }
    bool headerIsActive() const { return m_headerIsActive; }
    CgDiagramReplayController* diagramReplayController() const { return m_controller.get(); }
    // The book view of the layout; null when gone.
    std::shared_ptr<PageLayoutOwner> bookView() const;
    TgDiagramView* diagramWithUI() const;

    // Lookups; searches walk the subviews in order.
    BookBlock* bookBlockOfView(const View* view) const;
    Flow* flowOfView(const View* view) const;
    // The frame a view's tag names among the page's frames now; null otherwise.
    BookFrame* frameOfView(const View* view) const;
    View* viewOfBlock(const BookBlock* block) const;
    TgDiagramView* diagramViewForGoDiagram(const GoDiagram* diagram) const;
    TgCaptionView* captionForDiagram(const TgDiagramView* view) const;
    TgDiagramView* diagramOfProbStatus(const View* status) const;
    void refreshForTextBlock(const BookBlock* block);
    TgFooterView* footerView() const;
    CgHeaderView* headerView() const;

    // Hit tests in page coordinates; all but viewAtPoint take x as trunc(x) modulo the width.
    View* viewAtPoint(ViewPoint point) const;
    TgDiagramView* diagramAtPoint(ViewPoint point) const;
    TgFooterView* footerAtPoint(ViewPoint point) const;
    CgHeaderView* headerAtPoint(ViewPoint point) const;
    DAvProblemStatus* probStatusAtPoint(ViewPoint point) const;
    TgDiagramView* diagramNearPoint(ViewPoint point) const;

    int getPageNumber() const;
    void refreshPageNumber();
    void setActiveStatus(bool active);
    // Removes every subview showing block.
    void updateBeforeRemovingBlock(const BookBlock* block);
    // The 44-point strip at the right (next) or left edge that turns pages by a tap.
    ViewRect rectForPageTap(bool next) const;

    // The replay toolbar under a diagram.
    void showBookReplayView(TgDiagramView* view);
    void hideBookReplayView();
    void toggleBookReplayView(TgDiagramView* view);
    void setDiagramWithUI(TgDiagramView* view);
    TgBookReplayView* bookReplayView() override { return m_toolbar; }

    // DiagramReplayPage
    NSUIView& pageView() override { return *this; }
    bool isCompactWidth() override { return NSUIView::isCompactWidth(); }
    bool shouldEnableGameInfo() override { return true; }
    void zoomAction() override {}
    void pinchDiagram(TgDiagramView&, float) override {}
    // BookReplayTarget
    void gameInfoAction() override {}
    void autoReplayAction() override;
    void firstMoveAction() override;
    void prevMoveAction() override;
    void nextMoveAction() override;

    // --- Taps, context menu and copy (TgBookPageViewTaps.cpp) ------------------------------
    // Context-menu titles (translated texts by id).
    static constexpr int kMenuCopy = 4922, kMenuHint = 3533, kMenuPass = 3064, kMenuEditNote = 444,
                         kMenuDeleteNote = 442, kMenuAddNote = 441;
    static constexpr int kCmdCopyDiagramSvg = 4908, kCmdCopyDiagramSgf = 4928;

    void mouseUp(const MouseEvent& event) override;
    // A secondary-button or control click opens the context menu of the view under it.
    void mouseDown(const MouseEvent& event) override;
    void rightMouseDown(const MouseEvent& event);
    // A click at p (page coordinates); whether the page handled it.
    bool handleTapAtLocation(ViewPoint p);
    // The tappable run under p with its rectangle and book position; null when none.
    TextRun* textRunAtPoint(ViewPoint p, KvRect* rectOfRun, FolianPosition* positionOfRun) const;
    bool tapOnDiagram(TgDiagramView* view);
    void tapOutsideDiagram();
    // Shows diagram's region in a popover at rect; a second tap on the one shown closes it.
    void showInlineDiagram(const GoDiagram& diagram, const ViewRect& rect, const PointRect& region);
    bool dismissPopoverIfVisibleAnimated(bool animated);
    // The book view's page selection, asked for from sender.
    void showPageSelectInPopoverFrom(const View* sender);
    const GoDiagram* goDiagramInPopover() const { return m_goDiagramInPopover; }
    // Sets the menu target from the view under the mouse; false (target unchanged) for views
    // that have no menu.
    bool showMenuControllerForView(View* view);
    View* targetForMenu() const { return m_targetForMenu.Get(); }
    // The string ids of the context menu of the target, in order; empty without a target.
    std::vector<int> menuItems() const;
    // Whether the target is a note (its flow is a note paragraph).
    bool viewIsNote(const View* view) const;
    // Copies the target: a paragraph's display text, a diagram's SGF text.
    void copy();
    // Copies the target diagram as an SVG document.
    void copyAsSVG();
    void hint();
    void pass();
    bool isEnabledUICmd(int id) const;
    void executeUICmd(int id);

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    // x as trunc(x) modulo the page width.
    ViewPoint OnPage(ViewPoint point) const;
    // A tap that is no page turn: hides the status bars (and the page selection) when shown,
    // else asks for the page selection and shows them.
    void StatusBarToggle();
    // A tap on the icon of a hint paragraph shows or hides its text; false for any other view.
    bool ToggleHintOfIcon(const View* icon);
    int PageWidth() const;

    TgGoPageLayout* m_layout = nullptr;              // not owned
    FolianPosition m_position;                       // where the page begins
    std::unique_ptr<LayoutPageTexts> m_texts;        // the running views read through it
    std::vector<BookFrame*> m_frames;                // the page's frames now; not owned
    TgBookReplayView* m_toolbar = nullptr;           // subview
    std::shared_ptr<CgDiagramReplayController> m_controller;
    ViewRef m_hiddenCaption;                         // weak
    ViewRef m_targetForMenu;                         // weak: what a menu or copy acts on
    const GoDiagram* m_goDiagramInPopover = nullptr; // compared only, never read
    bool m_headerIsActive = false;
};
