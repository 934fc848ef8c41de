// CgBookView: the layout's life, the page format, background formatting and the page views.
#include "reader/CgBookView.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "book/FlowBook.h"
#include "book/FolianFormat.h"
#include "book/FolianLayout.h"
#include "foundation/MainQueue.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "platform/PlatformQueries.h"
#include "platform/ViewWindow.h"
#include "platform/WorkerPool.h"
#include "reader/TgBookPageView.h"
#include "shell/DocumentController.h"
#include "reader/TgGoPageLayout.h"

// The layout's owner as the layout and the workers see it: it lives as long as the view.
class CgBookView::Link : public PageLayoutOwner {
  public:
    explicit Link(CgBookView& view) : m_view(view) {}
    void updateView() override { m_view.updateView(); }
    void updatePageNumbers() override { m_view.updatePageNumbers(); }
    void updateBeforeRemovingBlock(BookBlock* block) override { m_view.updateBeforeRemovingBlock(block); }
    void invalidatePage(intptr_t handle) override { m_view.invalidatePage(handle); }
    void setNeedsDisplay() override { m_view.setNeedsDisplay(); }
    void forceLayoutAfterImageLoad(const String8& name) override { m_view.forceLayoutAfterImageLoad(name); }
    BookImage imageNamed(const String8& name) override { return m_view.imageNamed(name); }
    CgBookView& view() { return m_view; }

    // A worker finished the section of number: true when it is the first of a new batch, whose
    // merge the caller posts to the main thread. Any thread.
    bool addFinished(int number) {
        std::lock_guard<std::mutex> lock(m_finishedMutex);
        m_finished.push_back(number);
        return m_finished.size() == 1;
    }
    // The sections finished since the last call, in the order they finished. Main thread.
    std::vector<int> takeFinished() {
        std::lock_guard<std::mutex> lock(m_finishedMutex);
        return std::exchange(m_finished, {});
    }

  private:
    CgBookView& m_view;
    std::mutex m_finishedMutex;   // guards m_finished
    std::vector<int> m_finished;  // numbers of sections formatted and not yet merged
};

// The formatting of one section, handed to a worker. The layout is not owned: the view cancels
// its workers and waits for them before it deletes the layout. Section numbers are unique across
// layouts, so a result that ends after the layout was replaced names no section and changes
// nothing.
class CgBookView::FormatSectionOperation {
  public:
    FormatSectionOperation(FolianLayout* layout, int section, std::weak_ptr<Link> bookView)
        : m_layout(layout), m_section(section), m_bookView(std::move(bookView)) {}

    // Formats the section unless cancelled, then has the main thread merge it. Worker thread.
    void operator()(const std::atomic<bool>& cancelled) const {
        if (cancelled) return;
        // Cancelling (the book closes, the program quits) ends a long section's run at its
        // next block.
        try {
            if (!m_layout->FormatSection(m_section, &cancelled)) return;
        } catch (const std::bad_alloc&) {
            // The window says it once, and the section is formatted when shown.
            MainQueue::Post([weak = m_bookView] {
                if (const auto link = weak.lock()) link->view().tellNotEnoughMemory();
            });
            return;
        }
        // Results that finish while the main thread is busy are merged together, with one
        // update of the view and the page numbers for all of them.
        const auto link = m_bookView.lock();
        if (!link || !link->addFinished(m_section)) return;
        MainQueue::Post([weak = m_bookView] {
            if (const auto link = weak.lock()) link->view().afterFormatSections(link->takeFinished());
        });
    }

  private:
    FolianLayout* m_layout;         // not owned; outlives the operation
    int m_section;                  // the section's unique number, not its index
    std::weak_ptr<Link> m_bookView;  // the view's link; gone once the view is
};

class CgBookView::BookViewOptionsObserver : public OptionsObserver {
  public:
    explicit BookViewOptionsObserver(CgBookView& view) : m_view(view) {}
    void OptionChanged(int index) override {
        static constexpr int kWatched[] = {0, 2, 3, 19, 20, 21, 22, 34, 46, 167, 437};
        if (std::find(std::begin(kWatched), std::end(kWatched), index) != std::end(kWatched))
            m_view.updateViewAfterOptionChange(index);
    }

  private:
    CgBookView& m_view;
};

CgBookView::CgBookView(const ViewRect& frame, int workers)
    : NSUIView(frame),
      m_link(std::make_shared<Link>(*this)),
      m_optionsObserver(std::make_unique<BookViewOptionsObserver>(*this)),
      m_workers(workers),
      m_numColumns(Options::NumOptions() > kOptBookNumColumns ? Options::GetInt(kOptBookNumColumns) : 1) {}

CgBookView::~CgBookView() {
    m_optionsObserver.reset();
    cleanupBeforeDelete();
    deleteLayout();
    m_link.reset();
}

void CgBookView::showFlowBook(FlowBook* book, LanguageSet languages) {
    initViewForFlowBook(book, Options::GetInt(kOptShowInlineDiagrams) != 0,
                        Options::GetInt(kOptShowFormatErrors) != 0,
                        Options::GetInt(kOptShowBookComments) != 0, languages);
}

void CgBookView::initViewForFlowBook(FlowBook* book, bool expandInline, bool showErrors,
                                     bool showComments, LanguageSet languages) {
    cleanupBeforeDelete();
    m_expandInline = expandInline;
    m_showErrors = showErrors;
    m_showComments = showComments;
    m_languages = languages;
    m_layout = std::make_unique<TgGoPageLayout>(book, expandInline, showErrors, showComments,
                                                std::weak_ptr<PageLayoutOwner>(m_link), languages,
                                                m_makesLaterChaptersAfterDraw);
    m_laterChaptersAfterDraw = !m_layout->BlocksComplete();
    m_layout->RestoreReadingPosition();
    m_layout->showHistory = true;
    forceLayout();
    setNeedsDisplay();
}

void CgBookView::setVisibleSize(double width, double height) {
    m_visibleWidth = width;
    m_visibleHeight = height;
    layoutSubviews();
}

void CgBookView::layoutSubviews() {
    if (m_layout) reformatForWidth(m_visibleWidth, m_visibleHeight, 0, false);
}

int CgBookView::columnsForWidth(double width, bool forPrint) const {
    int count = m_numColumns;
    if (forPrint) return count;
    while (count > 0 && 288 > width / count) --count;
    return count;
}

int CgBookView::numColumnsAsShown() const {
    return m_layout ? m_layout->GetFormat().columns : m_numColumns;
}

void CgBookView::reformatForWidth(double W, double H, double top, bool forPrint) {
    if (!(W > 0) || !m_layout || !std::isfinite(W) || !std::isfinite(H) || W > 1e7 || H > 1e7) return;
    const bool compact = H <= 736 && W <= 414;
    const double units = (W - 6) / 19;
    double u = std::trunc(units);
    if (IsRetinaDisplay() && units < 17) u = std::floor(units * 2) / 2;
    const int centring = static_cast<int>((W - 19 * u) / 2);
    const int columns = columnsForWidth(W, forPrint);

    FolianFormat f;
    f.width = static_cast<int>(W);
    f.height = static_cast<int>(H);
    f.top = static_cast<int>(top);
    f.SetColumns(columns);
    f.fontSize = forPrint ? 11 : Options::GetInt(kOptBookFontSize);
    f.SetFontByMenuId(Options::GetText(kOptBookFontFace));
    f.languages = m_layout->GetBookLanguages();
    f.margin = compact ? centring : (columns == 1 || W > H ? 18 : 10);
    f.topMargin = compact ? f.margin : 16;
    f.textInset = compact && IsRetinaDisplay() ? 5 : 0;
    f.spacing = compact ? 4 : 8;
    f.figureSpacing = compact ? 4 : 8;
    f.smallScreen = compact;
    f.forPrint = forPrint;
    f.showHeader = f.showFooter = !forPrint;
    f.headerHeight = forPrint ? 0 : 36;
    f.footerHeight = forPrint ? 0 : 24;

    std::vector<int> list;
    if (!m_layout->SetFormatAndQueue(f, list)) {
        // While later chapters are made no section is queued: one a note changed is formatted
        // here for the pages shown.
        if (!forPrint && !m_layout->BlocksComplete()) updateSubviewsForPosition(m_layout->current);
        return;
    }
    if (forPrint) {
        m_layout->FormatAll();
        return;
    }
    FolianPosition current = m_layout->current;
    updateSubviewsForPosition(current);
    (void)m_layout->UnqueueSectionOfPosition(current, list);
    queueUnformattedSections(list);
}

void CgBookView::queueUnformattedSections(const std::vector<int>& numbers) {
    if (!m_layout || numbers.empty()) return;
    if (!m_queue) m_queue = std::make_unique<WorkerPool>(m_workers);
    for (int number : numbers)
        m_queue->Submit(FormatSectionOperation(m_layout.get(), number, m_link));
}

void CgBookView::afterFormatSection(int number) {
    afterFormatSections(number >= 0 ? std::vector<int>{number} : std::vector<int>{});
}

void CgBookView::afterFormatSections(const std::vector<int>& numbers) {
    if (!m_layout) return;
    if (!numbers.empty()) {
        followLastPageThrough([&] {
            (void)m_layout->AfterFormatSections(numbers);
            updatePageNumbers();
        });
    }
    std::vector<int> list;
    if (m_layout->SetFormatAndQueue(m_layout->GetFormat(), list)) queueUnformattedSections(list);
}

void CgBookView::followLastPageThrough(const std::function<void()>& addPages) {
    // The reader who went to the last page and stayed there follows it.
    m_followsLastPage = m_followsLastPage && m_layout->current == m_lastPageShown;
    const int pages = numberOfPages();
    addPages();
    if (m_followsLastPage && numberOfPages() != pages) {
        goToPageNumber(numberOfPages(), false);
        m_lastPageShown = m_layout->current;
    }
}

void CgBookView::forceLayout() {
    setNeedsLayout();
    setNeedsDisplay();
    layoutSubviews();
}

void CgBookView::startLaterChapters() {
    m_laterChaptersAfterDraw = false;
    FlowBook* book = m_layout ? m_layout->GetBook() : nullptr;
    // Note changes that waited for a thread of an earlier layout are made before another
    // starts.
    if (book != nullptr) (void)book->RunWorkWaitingForChapters();
    if (book == nullptr || m_layout->BlocksComplete()) return;
    // Many chapters are made on a thread of the book's and taken once made: keys and frames
    // are not held meanwhile. A few are made now.
    const auto made = [weak = std::weak_ptr<Link>(m_link)] {
        MainQueue::Post([weak] {
            if (const auto link = weak.lock()) link->view().makeLaterChapters();
        });
    };
    const LanguageSet languages = FlowBook::LanguagesOfBlocks(book->ShownLanguages(m_languages));
    if (!book->MakeLaterChapterBlocksAhead(m_expandInline, m_showErrors, m_showComments,
                                           languages, made, m_layout->BlocksMadeSoFar())) {
        makeLaterChapters();
    }
}

void CgBookView::tellNotEnoughMemory() {
    FlowBook* book = m_layout ? m_layout->GetBook() : nullptr;
    if (!book || std::exchange(m_toldNotEnoughMemory, true)) return;
    const std::string file = book->notesFile.IsEmpty() ? book->element.id.Text() : book->notesFile.Text();
    DocumentController::RefuseFile(file, Translate(kStrNotEnoughMemory).Text());
}

void CgBookView::makeLaterChapters() {
    m_laterChaptersAfterDraw = false;
    if (!m_layout) return;
    // The book's thread has let go of the later chapters: the note changes that waited for
    // it are made now.
    FlowBook* book = m_layout->GetBook();
    if (book) (void)book->RunWorkWaitingForChapters();
    if (book && book->BlocksAheadFailed()) {
        // Memory ran out while the later chapters were made: the window goes on with the pages
        // made, and says why the rest is missing. The book and its notes are left whole.
        book->StopBlocksAhead();
        if (m_layout->DropLaterChapters()) {
            tellNotEnoughMemory();
            updateView();
        }
        afterFormatSection(-1);
        return;
    }
    // The blocks are cut into sections in slices, the keys and frames that came meanwhile
    // between them.
    const bool made = !m_layout->BlocksComplete();
    bool taken = true;
    // The blocks taken add pages: a reader on the last page (End while they were made) follows.
    if (made) {
        followLastPageThrough([&] {
            taken = m_layout->MakeRemainingBlocksSlice(kLaterBlocksPerSlice);
            if (taken) updateView();
        });
    }
    if (!taken) {
        MainQueue::Post([weak = std::weak_ptr<Link>(m_link)] {
            if (const auto link = weak.lock()) link->view().makeLaterChapters();
        });
        return;
    }
    afterFormatSection(-1);  // queues what is not formatted, the later chapters with it
}

void CgBookView::forceLayoutAndFormatAll() {
    forceLayout();
    if (m_layout) (void)m_layout->MakeRemainingBlocks();
    makeLaterChapters();
    layoutSubviews();
    // Merges run on the main thread: drain them while the workers end, until nothing is left.
    while (m_queue) {
        m_queue->WaitUntilDone();
        if (MainQueue::Drain() == 0) break;
    }
    afterFormatSection(-1);
}

void CgBookView::updatePageNumbers() {
    if (!m_layout || m_layout->GetFormat().width == 0) return;
    const int current = m_layout->CurrentPageNumber();
    const int pages = m_layout->NumberOfPages();
    const FolianFormat& f = m_layout->GetFormat();
    (void)setFrame(ViewRect{0, 0, static_cast<double>(pages) * f.width, static_cast<double>(f.height)});
    scrollToX(m_layout->PageRect(current, false).x);
    updatePageNumberOnExistingPages();
    if (const auto delegate = bookViewDelegate.lock()) delegate->setPageNumber(current, pages);
}

void CgBookView::updateView() {
    if (!m_layout || m_layout->GetFormat().width == 0) return;
    updatePageNumbers();
    updateSubviewsForVisibleRectOnly(false);
}

void CgBookView::updateSubviewsForPosition(const FolianPosition& position) {
    if (!m_layout) return;
    const bool formatted = m_layout->FormatAround(position, false, false);
    const int p = m_layout->PageNumberOfPosition(position);
    if (formatted) {
        FolianPosition start = m_layout->PositionOfPage(p);
        (void)m_layout->FormatAround(start, false, false);
    }
    updateSubviewsForPageNumber(p, true);
}

void CgBookView::updateSubviewsForVisibleRectOnly(bool visibleOnly) {
    if (m_layout) updateSubviewsForPageNumber(m_layout->CurrentPageNumber(), visibleOnly);
}

void CgBookView::updateSubviewsForPageNumber(int n, bool visibleOnly) {
    if (!m_layout) return;
    const int pages = m_layout->NumberOfPages();
    std::vector<int> wanted;
    auto want = [&wanted](int k) {
        if (std::find(wanted.begin(), wanted.end(), k) == wanted.end()) wanted.push_back(k);
    };
    if (m_layout->GetFormat().forPrint) {
        for (int k = 1; k <= pages; ++k) want(k);
    } else {
        want(n);
        if (n < pages) want(n + 1);
        if (n >= 2) want(n - 1);
        if (n < pages - 1) want(n + 2);
        if (n >= 3) want(n - 2);
    }
    takeKeysBackFromPagesLeft(n);
    std::vector<TgBookPageView*> doomed;
    for (TgBookPageView* page : pageViews()) {
        const auto it = std::find(wanted.begin(), wanted.end(), page->getPageNumber());
        if (it != wanted.end())
            wanted.erase(it);
        else
            doomed.push_back(page);
    }
    for (TgBookPageView* page : doomed) page->removeFromSuperview();
    updatePageNumberOnExistingPages();
    for (int k : wanted) {
        if (visibleOnly && k != n) continue;
        if (!m_layout->IsPageFormatted(k)) continue;
        const KvRect r = m_layout->PageRect(k, false);
        auto page = std::make_unique<TgBookPageView>(ViewRect{static_cast<double>(r.x), static_cast<double>(r.y),
                                                              static_cast<double>(r.w), static_cast<double>(r.h)});
        page->initForLayout(m_layout.get(), k, m_statusBarIsActive);
        auto* added = static_cast<TgBookPageView*>(addSubview(std::move(page)));
        // A replay on a page the new layout replaced goes on where its diagram is now.
        if (m_keptReplay.replay.diagram != nullptr && added->resumeReplay(m_keptReplay))
            m_keptReplay = TgBookPageView::KeptReplay();
    }
    if (TgBookPageView* page = currentPage()) {
        if (page->diagramReplayController()) page->diagramReplayController()->activateMoveInputs();
        page->setActiveStatus(m_statusBarIsActive);
    }
    openNoteToActivate();
}

void CgBookView::takeKeysBackFromPagesLeft(int n) {
    ViewWindow* keyWindow = window();
    if (keyWindow == nullptr) return;
    const TgBookPageView* page = nullptr;
    for (View* v = keyWindow->firstResponder(); v != nullptr && page == nullptr; v = v->superview())
        page = dynamic_cast<const TgBookPageView*>(v);
    if (page == nullptr || page->superview() != this || page->getPageNumber() == n) return;
    keyWindow->takeKeysFrom(*page);
}

void CgBookView::updatePageNumberOnExistingPages() {
    if (!m_layout) return;
    for (TgBookPageView* page : pageViews()) {
        const KvRect r = m_layout->PageRect(page->getPageNumber(), false);
        (void)page->setFrame(ViewRect{static_cast<double>(r.x), static_cast<double>(r.y),
                                      static_cast<double>(r.w), static_cast<double>(r.h)});
        page->refreshPageNumber();
    }
}

std::vector<TgBookPageView*> CgBookView::pageViews() const {
    std::vector<TgBookPageView*> out;
    for (View* v : subviews())
        if (auto* page = dynamic_cast<TgBookPageView*>(v)) out.push_back(page);
    return out;
}

TgBookPageView* CgBookView::currentPage() const {
    if (!m_layout) return nullptr;
    const int current = m_layout->CurrentPageNumber();
    for (TgBookPageView* page : pageViews())
        if (page->getPageNumber() == current) return page;
    return nullptr;
}

void CgBookView::updateBeforeRemovingBlock(BookBlock* block) {
    for (TgBookPageView* page : pageViews()) page->updateBeforeRemovingBlock(block);
}

void CgBookView::invalidatePage(intptr_t handle) {
    // The page's views go before its frames do.
    for (TgBookPageView* page : pageViews()) {
        if (handle != -1 && reinterpret_cast<intptr_t>(page) != handle) continue;
        // Laid out again (a note added, say), the page's replay is not lost: the page that
        // shows its diagram next takes it over.
        if (TgBookPageView::KeptReplay kept = page->keptReplay(); kept.replay.diagram != nullptr)
            m_keptReplay = std::move(kept);
        page->releaseFrames();
        page->removeFromSuperview();
    }
}

void CgBookView::clearViews() {
    m_keptReplay = TgBookPageView::KeptReplay();  // its diagram may go with the book
    for (TgBookPageView* page : pageViews()) {
        if (page->diagramReplayController()) page->diagramReplayController()->stopInDiagramReplay();
        page->releaseFrames();
        page->removeFromSuperview();
    }
}

void CgBookView::cleanupBeforeDelete() {
    if (!m_layout) return;
    endNotesEditing();
    clearViews();
    deleteLayout();
}

void CgBookView::deleteLayout() {
    if (m_queue) m_queue->CancelAllAndWait();
    m_queue.reset();
    m_layout.reset();
}

void CgBookView::forceLayoutAfterImageLoad(const String8& name) {
    // Called from the image loader's thread too: the layout is touched on the main thread
    // only, and only while this view lives.
    std::weak_ptr<Link> weak = m_link;
    MainQueue::Post([weak, name] {
        const auto link = weak.lock();
        if (!link || !link->view().m_layout) return;
        link->view().m_layout->ImageLoaded(name);
        link->view().forceLayout();
    });
}

BookImage CgBookView::imageNamed(const String8& name) {
    const auto delegate = bookViewDelegate.lock();
    return delegate ? delegate->imageNamed(name) : nullptr;
}

void CgBookView::boundsDidChange(double x) {
    if (!m_layout || m_layout->GetFormat().width == 0 || m_layout->GetFormat().forPrint) return;
    if (!std::isfinite(x)) return;
    m_scrollX = x;
    m_layout->ScrolledTo(static_cast<int>(std::clamp(x, -1e9, 1e9)));
    updateSubviewsForVisibleRectOnly(false);
}

void CgBookView::scrollToX(double x) {
    m_scrollX = x;
    if (onScrollToX) onScrollToX(x);
}

void CgBookView::updateViewAfterOptionChange(int index) {
    switch (index) {
        case kOptBookSepia:
            clearViews();
            updateView();
            break;
        case kOptBookFontSize:
        case kOptBookFontFace:
            forceLayout();
            break;
        case kOptBookNumColumns:
            break;
        default:
            clearViews();
            updateView();
            break;
    }
}

void CgBookView::drawRect(Canvas& canvas, const ViewRect& dirty) {
    if (!m_layout) return;
    if (std::exchange(m_laterChaptersAfterDraw, false)) {
        // The first pages are on screen with this draw: the rest of the book follows.
        MainQueue::Post([weak = std::weak_ptr<Link>(m_link)] {
            if (const auto link = weak.lock()) link->view().startLaterChapters();
        });
    }
    canvas.SetColor(m_layout->GetFormat().forPrint ? CanvasColor{1, 1, 1, 1}
                                                  : TgBookPageView::bookBackgroundColor());
    canvas.AddRect(dirty);
    canvas.Fill();
}
