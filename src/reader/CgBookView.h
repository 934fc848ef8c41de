// CgBookView: one book as a horizontal strip of pages. It owns the book's page layout, derives
// the page format from the visible size, formats the layout's sections on a pool of workers
// (one per processor) and merges each result on the main thread, and keeps page views for the
// current page and two pages either side, created only for formatted pages.
//
// The layout is deleted only after its workers ended (deleteLayout cancels and waits). A result
// for a section of a replaced layout names no section and changes nothing. An image arriving on
// the network thread is handed to the main thread whole; a view gone by then is left alone.
//
// The host scrolls: it tells the view the visible size (setVisibleSize) and where the strip is
// scrolled to (boundsDidChange); the view asks the host to scroll through onScrollToX.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book/FolianPosition.h"
#include "foundation/Language.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "reader/PageLayoutOwner.h"
#include "reader/PrintPageNumber.h"
#include "reader/TgBookPageView.h"
#include "shell/NSUIView.h"

class FlowBook;
class GoDiagram;
namespace Kirvano {
class BoardViewData;
}
class TgBookPageView;
class TgGoPageLayout;
class WorkerPool;
class FlowPara;
class GameInfoView;
class PropertyList;

// What the book view asks of its document.
class TgBookViewDelegate {
  public:
    virtual ~TgBookViewDelegate() = default;
    virtual void setPageNumber(int page, int pages) = 0;
    // The status bars were shown or hidden; the page selection asked for from sender (null: a
    // tap on the page) or to be hidden (sender the book view). A document that shows no page
    // selection of its own leaves these alone.
    virtual void showOrHideStatusBars(bool shown) { (void)shown; }
    virtual void pageNumberAction(const View* sender) { (void)sender; }
    virtual bool pageSelectIsShown() const { return false; }
    // The book is to be shown in languages (a language link, a forced reformat): the document
    // builds the view again on the next turn of the main queue.
    virtual void switchToLanguage(LanguageSet languages) { (void)languages; }
    // The reader asked for the face and size of the book's text (the style icon of a page's
    // header): the document shows its font panel.
    virtual void showTextStyle() {}
    // The images of the open book's package; any thread.
    virtual BookImage imageNamed(const String8& name) = 0;

    // The window's content area is to become width x height, the window's origin kept.
    virtual void setContentSize(double width, double height) { (void)width, (void)height; }
    // The book is to be printed (the document owns the print operation).
    virtual void printBook() {}
};

class CgBookView : public NSUIView {
  public:
    // A view without a book; workers 0: one per processor.
    explicit CgBookView(const ViewRect& frame, int workers = 0);
    ~CgBookView() override;

    // Shows book (not owned; it outlives the layout or cleanupBeforeDelete runs first).
    void initViewForFlowBook(FlowBook* book, bool expandInline, bool showErrors,
                             bool showComments, LanguageSet languages);
    // initViewForFlowBook with the display options of books as they are now (inline
    // diagrams, format errors, book comments).
    void showFlowBook(FlowBook* book, LanguageSet languages);
    TgGoPageLayout* goPageLayout() const { return m_layout.get(); }
    // Books shown from now on get the blocks of their first pages only before the view is
    // first drawn; the later chapters' blocks are made after that draw, on a thread when they
    // are many (and at once when something needs the whole book). For views in a window on
    // screen.
    void setMakesLaterChaptersAfterDraw(bool later) { m_makesLaterChaptersAfterDraw = later; }
    // Makes the blocks the layout left for later, updates the view and queues the sections
    // not yet formatted; when they are many, a slice of them a call, posting itself again
    // until all are cut into sections.
    void makeLaterChapters();
    // Memory ran out while the book was laid out (its later chapters, a section on a worker):
    // the window says so once, naming the book's file ("not enough memory to read it").
    void tellNotEnoughMemory();
    // The later blocks cut into sections between two turns of the main loop: a few ms.
    static constexpr size_t kLaterBlocksPerSlice = size_t{1} << 15;
    // Right after the first draw: the later chapters' blocks made on a thread, then taken by
    // makeLaterChapters (a few are made at once).
    void startLaterChapters();

    // The visible area of the scroll view; reformats when a layout exists.
    void setVisibleSize(double width, double height);
    void layoutSubviews();
    void reformatForWidth(double width, double height, double top, bool forPrint);
    // The column rule: the asked count, lowered until every column is at least 288 wide on
    // screen (0 when even one is narrower; the format raises it to 1).
    int columnsForWidth(double width, bool forPrint) const;
    int numColumns() const { return m_numColumns; }
    void setNumColumns(int n) { m_numColumns = n; }
    int numColumnsAsShown() const;

    void queueUnformattedSections(const std::vector<int>& numbers);
    // The main-thread merge of a worker's result (number < 0: nothing to merge).
    void afterFormatSection(int number);
    // The main-thread merge of the results of several workers, in order, with one update of
    // the view.
    void afterFormatSections(const std::vector<int>& numbers);
    // Runs addPages; when the reader went to the last page (goToLastPage) and stayed there, the
    // view goes on to the new last page if the count of pages changed.
    void followLastPageThrough(const std::function<void()>& addPages);
    void forceLayout();
    // Formats everything queued and waits for it (tests, printing).
    void forceLayoutAndFormatAll();
    void updateSubviewsForPosition(const FolianPosition& position);
    void updateSubviewsForVisibleRectOnly(bool visibleOnly);
    void updateSubviewsForPageNumber(int n, bool visibleOnly);
    // When the window's keys went to a view of a page other than page n (the replay toolbar
    // of a problem the reader played on), they come back to the nearest view around the book
    // that takes keys, so the arrows turn pages again.
    void takeKeysBackFromPagesLeft(int n);
    void updatePageNumberOnExistingPages();
    void clearViews();
    void cleanupBeforeDelete();
    void deleteLayout();
    // The host scrolled the strip to x.
    void boundsDidChange(double x);
    void updateViewAfterOptionChange(int index);

    // The page views, in subview order.
    std::vector<TgBookPageView*> pageViews() const;
    TgBookPageView* currentPage() const;
    double scrollX() const { return m_scrollX; }
    bool statusBarIsActive() const { return m_statusBarIsActive; }

    // --- Positions and the book window's commands (CgBookViewCommands.cpp) -----------------
    // Each does nothing, or answers 0 or (-1, 0), without a layout.
    enum UICommand : int {
        kCmdPrint = 359,
        kCmdOneColumn = 318,
        kCmdTwoColumns = 319,
        kCmdThreeColumns = 322,
        kCmdFourColumns = 366,
        kCmdSaveNotes = 443,
        kCmdCopyAllNotes = 445,
        kCmdGameInfo = 4072,
        kCmdHistoryBack = 4331,
        kCmdHistoryForward = 4332,
        kCmdPreviousPage = 4817,
        kCmdNextPage = 4818,
        kCmdContents = 4819,
        kCmdCopyDiagramsSgf = 4820,
        kCmdCopyMarkdown = 4885,
        kCmdFirstScreenSize = 3955,  // 3955..3963 without 3961: the window as a device screen
        kCmdLastScreenSize = 3963,
    };
    FolianPosition currentPosition() const;
    // Formats around position, makes its page views and goes there (with a history entry when
    // saveHistory); the page is scrolled to.
    void goToPosition(FolianPosition position, bool saveHistory = false);
    // The current position without history, formatting or scrolling.
    void fakeCurrentPosition(const FolianPosition& position);
    void saveCurrentPosition();
    // goToPosition with the start of page n.
    void goToPageNumber(int n, bool saveHistory = true);
    // goToPageNumber with the last page laid out so far; while the reader stays on the last
    // page, the view follows to the new last page as the background runs add pages.
    void goToLastPage();
    int numberOfPages() const;
    int currentPageNumber() const;
    void goHistoryBack();
    void goHistoryForward();
    // Between the contents and the place the reader came from: the first press goes to the
    // contents, the next back to where the reader was; both jumps enter the history.
    void goToTableOfContents();
    bool inTableOfContents() const;
    // x lowered to the start of the page it falls in.
    double alignToPageBoundary(double x) const;

    void executeUICmd(int id);
    bool isEnabledUICmd(int id) const;
    bool isCheckedUICmd(int id) const {
        (void)id;
        return false;
    }
    // The content size of screen-size command id (320 x 480 for an id without its own).
    static ViewSize screenSizeOfCommand(int id);
    void executeScreenSizeCmd(int id);
    // The whole book as Markdown on the clipboard (BookMarkdown.h); nothing without a book.
    void getAllAsMarkdown();

    // --- Printing and PDF (CgBookViewPrint.cpp) --------------------------------------------
    // The next setUpPrintInfo sets the print format up again (once per print operation).
    void initPrinting() { m_hasSetUpPrintInfo = false; }
    // Once per initPrinting: formats every section for the sheet's printable area at the
    // print format (the asked columns, 11 points, no header or footer); whether it did now.
    bool setUpPrintInfo(const PrintSheet& sheet);
    const PrintSheet& printSheet() const { return m_printSheet; }
    // setUpPrintInfo with the sheet, then pages 1 to numberOfPages.
    int knowsPageRange(const PrintSheet& sheet);
    // Page n of a view formatted for print on the canvas of a whole sheet: the page at the
    // sheet's margins and its number at the foot.
    void drawPrintPage(Canvas& canvas, int n);
    // Every page of the book, paginated as for print on sheet, as the PDF file path (written
    // atomically); false with error, the old file kept, when there is no book or it cannot
    // be written.
    [[nodiscard]] bool exportAsPDF(const std::string& path, const PrintSheet& sheet,
                                   std::string& error);

    // Asks for a file name ("Notes.folian") and writes the book's notes there as a notes book,
    // atomically, as they were when chosen (a note being typed with the text it has; the later
    // chapters' too while those are still made); a failed write is reported with the path.
    // Nothing without a book.
    void saveNotesToFile();
    // Puts the book's notes on the clipboard as a notes book at once: as they are now, the
    // later chapters' too while those are still made (a note being typed included). Nothing
    // without a book.
    void copyAllNotes();
    // Writes notes as a notes book file at path, replacing it only when written whole; false,
    // the old file kept, when it cannot be written.
    [[nodiscard]] static bool writeNotesBookFile(FlowBook& notes, const std::string& path);

    // The game-information panel of props (null: an empty root) at moveNumber, in a popover
    // pointing at anchor (null: the current page's header); pressed while that panel is open,
    // it only closes it. The popover owns the root node the panel reads until it is released.
    static constexpr const char* kGameInfoPopoverId = "game-info";
    void showGameInfo(View* anchor, bool animated, const PropertyList* props, int moveNumber);
    // The panel of the game-information popover shown; null when none is.
    static GameInfoView* gameInfoPanelShown();

    // When every "_"-separated part of link is a language code: the delegate shows the book in
    // those languages, true.
    bool switchToLanguageLink(const String8& link);

    std::weak_ptr<TgBookViewDelegate> bookViewDelegate;
    std::function<void(double)> onScrollToX;  // the host scrolls to x

    // --- Navigation the pages ask for (CgBookViewNavigation.cpp) ---------------------------
    // Web and mail links open outside ("http:", "https:", "mailto:", through the one rule of
    // OpenURL); "_"-joined language codes ("ja", "en_ja") show the book in those languages; any
    // other names a flow of the book ("#id" or "id"), gone to with a history entry. False when
    // it leads nowhere.
    bool goToLink(const String8& link);
    // Page turns close any popover and hide the history links first; nothing at either end.
    void goToPreviousPage();
    void goToNextPage();
    // Shows or hides the pages' status bars; showing them shows the history links too.
    void showOrHideStatusBars();
    void showStatusBars(bool show);
    void hideHistoryAndLinks();
    // The page selection (the document's): shown from sender with the history links and
    // without the status bars, or hidden.
    bool pageSelectIsShown() const;
    void showPageSelectFrom(const View* sender);
    void hidePageSelect();
    // The style icon of a page's header was chosen (clicked, or Return on it): the delegate
    // shows the face and size of the text.
    void showTextStyle();
    // Redraws the text of block on every page (a hint shown or hidden).
    void refreshForTextBlock(const BookBlock* block);
    // Closes the reader's popover; whether one was open.
    bool dismissPopoverAnimated(bool animated);
    void presentPopoverWith(std::unique_ptr<View> content, NSUIView* from, const ViewRect& rect,
                            bool animated);

    // --- Copies (CgBookViewCopies.cpp) -------------------------------------------------------
    // The printed diagram as board data for the SVG writer: its size, shown rectangle, and each
    // point's flag word and label; null for a board size the writer does not take.
    static std::unique_ptr<Kirvano::BoardViewData> getCopyOfDiagram(const GoDiagram& diagram);
    // The diagram as an SVG document; empty when it cannot be written.
    static std::string diagramAsSVG(const GoDiagram& diagram);

    // The layout's notices (through a weakly held link).
    void updateView();
    void updatePageNumbers();
    void updateBeforeRemovingBlock(BookBlock* block);
    void invalidatePage(intptr_t handle);
    void forceLayoutAfterImageLoad(const String8& name);
    BookImage imageNamed(const String8& name);

    // --- The reader's notes (CgBookViewNotes.cpp) -------------------------------------------
    // Ends the note editors of the pages, keeping what was typed (before notes are exported,
    // the book is rebuilt or the view goes).
    void endNotesEditing();
    // The first page's note still showing "NOTE"; null when none.
    FlowPara* findNotesFlowtoActivate() const;
    // The note a page should open its editor for; kept by address and id, so a note deleted
    // meanwhile is never reached.
    void setNotesFlowToActivate(FlowPara* note);
    FlowPara* notesFlowToActivate() const;
    // Opens the editor of the note to activate once a page shows it, so a note just added is
    // typed into at once; the note is then no longer to activate. Nothing while none is due.
    void openNoteToActivate();
    // Builds the layout of the book again on the next turn of the main queue, at the stored
    // reading position (after notes were merged into the book).
    void forceReformat();
    // The book window's Paste: the clipboard goes to the page (TgBookPageView::paste) at the
    // paragraph or diagram right-clicked last, on the page shown or else on another page the
    // view keeps; without one, at the first paragraph of the page shown. Nothing without a
    // page.
    void pasteNotes();

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    class Link;
    class FormatSectionOperation;
    class BookViewOptionsObserver;
    void scrollToX(double x);

    std::unique_ptr<TgGoPageLayout> m_layout;
    std::unique_ptr<WorkerPool> m_queue;  // made on first use, dropped with the layout
    std::shared_ptr<Link> m_link;         // what the layout and workers hold weakly
    std::unique_ptr<BookViewOptionsObserver> m_optionsObserver;
    int m_workers;
    FolianPosition m_positionForResume;  // where the reader left for the contents
    bool m_hasSetUpPrintInfo = false;    // the print format is set up for this print operation
    PrintSheet m_printSheet;             // the sheet of the last setUpPrintInfo
    int m_numColumns;
    bool m_statusBarIsActive = false;
    double m_visibleWidth = 0, m_visibleHeight = 0;
    double m_scrollX = 0;
    // How the book was shown (initViewForFlowBook), for building its layout again.
    bool m_expandInline = false, m_showErrors = false, m_showComments = false;
    bool m_makesLaterChaptersAfterDraw = false;  // see setMakesLaterChaptersAfterDraw
    bool m_laterChaptersAfterDraw = false;       // the next draw posts makeLaterChapters
    bool m_toldNotEnoughMemory = false;          // tellNotEnoughMemory said it
    bool m_followsLastPage = false;  // see goToLastPage
    FolianPosition m_lastPageShown;  // where goToLastPage went last
    LanguageSet m_languages;
    const FlowPara* m_noteToActivate = nullptr;  // compared only; see setNotesFlowToActivate
    // The replay of a page laid out again, until a new page shows its diagram; cleared with
    // the views (its diagram is compared only, and may go with the book).
    TgBookPageView::KeptReplay m_keptReplay;
    String8 m_noteToActivateId;
};
