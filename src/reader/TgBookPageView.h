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
#include "reader/CgDiagramReplayController.h"
#include "reader/TgBookReplayView.h"
#include "shell/NSUIView.h"

class BookBlock;
class BookFrame;
class CgHeaderView;
class CgNoteEditor;
class DAvProblemStatus;
class Flow;
class FlowPara;
class GoDiagram;
class LayoutPageTexts;
class FlowGoData;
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
    // The replay shown on the page (a problem being solved or solved, a diagram stepped), for
    // the page that shows its diagram once the book is laid out again.
    struct KeptReplay {
        CgDiagramReplayController::Replay replay;  // diagram null: nothing to keep
        bool toolbarShown = false;                 // the replay toolbar was shown
    };
    KeptReplay keptReplay() const;
    // Shows kept again when this page shows its diagram; false when it does not.
    bool resumeReplay(const KeptReplay& kept);

    TgGoPageLayout* folianLayout() const { return m_layout; }
    const FolianPosition& position() const { return m_position; }
    bool headerIsActive() const { return m_headerIsActive; }
    CgDiagramReplayController* diagramReplayController() const { return m_controller.get(); }
    // The book view of the layout; null when gone.
    std::shared_ptr<PageLayoutOwner> bookView() const;
    TgDiagramView* diagramWithUI() const;

    // Lookups; searches walk the subviews in order.
    BookBlock* bookBlockOfView(const View* view) const;
    // The game data whose information the active diagram shows, and that diagram's first
    // move; null when no diagram is active or its game has no information.
    const FlowGoData* activeGameInfo(int* atMove = nullptr) const;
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
    // The active diagram's game information exists: the information of the game data it
    // continues (its base, else its own) is not empty.
    bool shouldEnableGameInfo() override { return activeGameInfo() != nullptr; }
    void zoomAction() override {}
    void pinchDiagram(TgDiagramView&, float) override {}
    // BookReplayTarget
    // Shows the active diagram's game information at its first move, under the toolbar.
    void gameInfoAction() override;
    void autoReplayAction() override;
    void firstMoveAction() override;
    void prevMoveAction() override;
    void nextMoveAction() override;
    bool hasMovesToStep() override;

    // --- Taps, context menu and copy (TgBookPageViewTaps.cpp) ------------------------------
    // Context-menu titles (translated texts by id).
    static constexpr int kMenuCopy = 4922, kMenuHint = 3533, kMenuPass = 3064, kMenuEditNote = 444,
                         kMenuDeleteNote = 442, kMenuAddNote = 441;
    static constexpr int kCmdCopyDiagramSvg = 4908, kCmdCopyDiagramSgf = 4928;

    void mouseUp(const MouseEvent& event) override;
    // A secondary-button or control click opens the context menu of the view under it.
    void mouseDown(const MouseEvent& event) override;
    // Sets the menu target from the view under the event and shows its menu through the
    // desktop's context menus; the item chosen acts on that target (nothing once it is gone).
    void rightMouseDown(const MouseEvent& event);
    // The context menu of view (shown at location, page coordinates), as a secondary click
    // there opens it; false when view has none.
    bool showMenuForView(View* view, ViewPoint location);
    // The context menu of the first paragraph or diagram the page shows (the Menu key, Shift+F10);
    // false when the page shows none.
    bool showMenuOfFirstView();
    // The context menu of view, a paragraph or diagram of this page (the one Tab stopped at);
    // false for any other view.
    bool showMenuOfView(View* view);
    // Performs the context-menu item id (one of kMenuCopy .. kMenuAddNote) on the menu target;
    // false for other ids.
    bool performMenuItem(int id);
    // A click at p (page coordinates); whether the page handled it.
    bool handleTapAtLocation(ViewPoint p);
    // The tappable run under p with its rectangle and book position; null when none.
    TextRun* textRunAtPoint(ViewPoint p, KvRect* rectOfRun, FolianPosition* positionOfRun) const;
    bool tapOnDiagram(TgDiagramView* view);
    // Return or space on view: what a click on it does; a problem instead becomes the active
    // diagram with a key point the arrows move (view takes the keys), and a second press plays
    // at that point.
    void keyActionOnDiagram(TgDiagramView& view);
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
    // A pass in the target diagram, else in the active one.
    void pass();
    bool isEnabledUICmd(int id) const;
    void executeUICmd(int id);

    // --- The reader's notes (TgBookPageViewNotes.cpp) ---------------------------------------
    // Any of these may replace every page, this one included: callers hold a ViewRef.
    bool editingExistingNote() const { return viewIsNote(targetForMenu()); }
    // The text beside a note's bookmark image (the first other view of its block); null.
    View* viewOfNotesImage(const View* view) const;
    // The first note on the page still showing "NOTE"; null when none.
    FlowPara* findNotesFlowtoActivate() const;
    // The menu target gets a new note, or, when it is a note, loses it.
    void addNote();
    // Removes the target's note; nothing when the target is no note.
    void deleteNote();
    // Opens the note editor over the target note's text, right of its bookmark.
    void editNote();
    // Opens the editor of note when the page shows it; false when not.
    bool selectNote(FlowPara* note);
    // A new note with text ("EMPTY" when blank) under flow.
    void addNoteFromString(const String8& text, Flow* flow);
    // The clipboard: a notes book is merged into the book, any other text becomes a note of
    // the target; the menu target is cleared.
    void paste();
    // The menu target becomes the first paragraph the page shows; false (target unchanged)
    // when it shows none.
    bool targetFirstParagraph();
    void writeNotesToSettings();
    // Ends an open note edit, keeping what was typed; whether one was open.
    bool endEditingNotesView();
    // The book view asks this before notes are exported, the book is rebuilt or goes.
    void endNotesEditing() { (void)endEditingNotesView(); }
    // Performs a note item of the context menu (kMenuAddNote, kMenuDeleteNote,
    // kMenuEditNote); false for other ids.
    bool performNoteMenuItem(int id);
    // The notes' part of a mouse-down at p, before anything else the press does: ends an edit
    // or opens a note's editor; whether the press (and its release) was used up.
    bool noteMouseDown(ViewPoint p, uint32_t modifiers);
    // The note editor of the page; open while a note is edited.
    CgNoteEditor& noteEditor();

    // "page" with number=, then a "text" line per paragraph view (note= 1 for a note, the
    // paragraph's display text).
    void reportRects(ViewReport& report) const override;

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    // The editor's result for note (with id) of the page in bookView: applied now, or, while
    // the page's frames are being released (a layout change, the page going), on the next turn
    // of the main queue.
    void finishEditingNote(const FlowPara* note, const String8& id, const ViewRef& bookView,
                           const std::string& text, bool committed);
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
    std::unique_ptr<CgNoteEditor> m_noteEditor;      // made on first use
    bool m_releasingFrames = false;                  // releaseFrames is running
    bool m_noteTookMouseDown = false;                // the press's release is no tap
};
