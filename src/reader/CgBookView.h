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
#include "foundation/Options.h"
#include "platform/NSUIView.h"
#include "reader/PageLayoutOwner.h"

class FlowBook;
class GoDiagram;
namespace Kirvano {
class BoardViewData;
}
class TgBookPageView;
class TgGoPageLayout;
class WorkerPool;
class FlowPara;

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
    // A link asked for the book in these languages.
    virtual void switchToLanguage(LanguageSet languages) { (void)languages; }
    // The images of the open book's package; any thread.
    virtual BookImage imageNamed(const String8& name) = 0;
};

class CgBookView : public NSUIView {
  public:
    // Options the view reacts to.
    static constexpr int kOptShowCoordSystem = 0, kOptStoneQuality = 2, kOptBoardQuality = 3,
                         kOptBookFontSize = 19, kOptBookFontFace = 20, kOptBookNumColumns = 21,
                         kOptBookSepia = 22, kOptBookUnderlineInline = 34,
                         kOptBlackWhiteDiagrams = 46, kOptBoardCoordType = 167,
                         kOptUpdateAfterPriceChange = 437;

    // A view without a book; workers 0: one per processor.
    explicit CgBookView(const ViewRect& frame, int workers = 0);
    ~CgBookView() override;

    // Shows book (not owned; it outlives the layout or cleanupBeforeDelete runs first).
    void initViewForFlowBook(FlowBook* book, bool expandInline, bool showErrors,
                             bool showComments, LanguageSet languages);
    TgGoPageLayout* goPageLayout() const { return m_layout.get(); }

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
    void forceLayout();
    // Formats everything queued and waits for it (tests, printing).
    void forceLayoutAndFormatAll();
    void updateSubviewsForPosition(const FolianPosition& position);
    void updateSubviewsForVisibleRectOnly(bool visibleOnly);
    void updateSubviewsForPageNumber(int n, bool visibleOnly);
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

    std::weak_ptr<TgBookViewDelegate> bookViewDelegate;
    std::function<void(double)> onScrollToX;  // the host scrolls to x

    // --- Navigation the pages ask for (CgBookViewNavigation.cpp) ---------------------------
    // Web and mail links open outside ("http", "https", "mailto"); a text of "_"-separated
    // two-letter language codes asks the delegate for the book in those languages; any other
    // names a flow of the book ("#id" or "id"), gone to with a history entry. False when it
    // leads nowhere.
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
    // Builds the layout of the book again on the next turn of the main queue, at the stored
    // reading position (after notes were merged into the book).
    void forceReformat();

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    class Link;
    class OptionsLink;
    void scrollToX(double x);

    std::unique_ptr<TgGoPageLayout> m_layout;
    std::unique_ptr<WorkerPool> m_queue;  // made on first use, dropped with the layout
    std::shared_ptr<Link> m_link;         // what the layout and workers hold weakly
    std::unique_ptr<OptionsLink> m_optionsObserver;
    int m_workers;
    int m_numColumns;
    bool m_statusBarIsActive = false;
    double m_visibleWidth = 0, m_visibleHeight = 0;
    double m_scrollX = 0;
    // How the book was shown (initViewForFlowBook), for building its layout again.
    bool m_expandInline = false, m_showErrors = false, m_showComments = false;
    LanguageSet m_languages;
    const FlowPara* m_noteToActivate = nullptr;  // compared only; see setNotesFlowToActivate
    String8 m_noteToActivateId;
};
