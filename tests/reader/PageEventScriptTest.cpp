// Clicks on book pages as a window delivers them: presses and releases at window points go
// through the view tree (the deepest view first, passed up to the page), on a book view
// scrolled to its current page. Each script checks what the reader would see after each click:
// hint texts shown and hidden by their icon, links and the history link back, an inline
// diagram's popover opened and closed, the footer asking for the page selection, status bars,
// page turns at the edges, context menus from right and control clicks, and diagrams opened
// for replay or armed for solving, with the top strip over a diagram toggling the status bars.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ReaderTestEnvironment.h"
#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowBook.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "book/TextRun.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "reader/BookImageView.h"
#include "reader/BookTextView.h"
#include "reader/CgBookView.h"
#include "reader/CgDiagramReplayController.h"
#include "reader/PageRunningViews.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookPageView.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"
#include "shell/CgPopovers.h"
#include "support/FakeHooks.h"
#include "support/PageSection.h"
#include "support/RecordingPopoverHost.h"

namespace {

const char* const kTapBook = R"(::book(#taps) format=1
title="Taps"

::chapter(#one)
::h1 Taps on a page

::p hint=1
A hint that shows only when its icon is clicked.

Go to <a href="two">the second chapter</a> from here.

::go(#game) sz=19 ab=D4Q16 aw=D16Q4 pl=b mv="R14 C14 O3 E3"

A shape <dia vw=A1J9 mv=C3>seen inline</dia> in the text.

::chapter(#two)
::h1 The second chapter

Corners come first, then sides, and the centre last.

Corners come first, then sides, and the centre last, once more.
)";

// What the document hears from the book view.
class RecordingDelegate : public TgBookViewDelegate {
  public:
    void setPageNumber(int, int) override {}
    void switchToLanguage(LanguageSet languages) override {
        String8 codes;
        languages.ShortCodes(languages.First(), codes);
        calls.push_back(std::string("languages ") + codes.Text());
    }
    BookImage imageNamed(const String8&) override { return nullptr; }
    void showOrHideStatusBars(bool shown) override { calls.push_back(shown ? "bars shown" : "bars hidden"); }
    void pageNumberAction(const View* sender) override {
        calls.push_back(sender == nullptr                               ? "page select"
                        : dynamic_cast<const TgFooterView*>(sender) ? "page select from footer"
                                                                        : "page select hidden");
    }
    std::vector<std::string> calls;
};

// A window showing a book view in a 600 x 800 area that scrolls with it.
class WindowedBookView {
  public:
    WindowedBookView() {
        clip = window.setRootView(std::make_unique<View>(ViewRect{0, 0, 600, 800}));
        view = static_cast<CgBookView*>(clip->addSubview(std::make_unique<CgBookView>(ViewRect{0, 0, 600, 800})));
        view->onScrollToX = [this](double x) { (void)clip->setBoundsOrigin(ViewPoint{x, 0}); };
        view->bookViewDelegate = delegate;
        std::string error;
        surface = ImageSurface::Create(600, 800, error);
    }
    // Draws the window (text views record where their links were drawn).
    void Draw() {
        if (surface) (void)window.Display(surface->canvas(), true);
    }
    void Click(ViewPoint at, MouseButton button = MouseButton::kPrimary, uint32_t modifiers = 0) {
        window.MouseDown(at, modifiers, 1, button);
        window.MouseUp(at, modifiers);
        Draw();
    }
    // The window point of a point of page.
    ViewPoint OnWindow(const View& page, ViewPoint p) const { return page.convertPointToView(p, nullptr); }

    ViewWindow window;
    View* clip = nullptr;
    CgBookView* view = nullptr;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::unique_ptr<ImageSurface> surface;
};

// The centre of the first drawn piece of a tappable run of kind T on page, in page coordinates.
template <typename T>
bool CentreOfRun(TgBookPageView& page, ViewPoint* at) {
    for (View* v : page.subviews()) {
        auto* text = dynamic_cast<TgBookTextView*>(v);
        if (!text || !text->textFrame()) continue;
        for (const auto& record : text->textFrame()->tappableRuns) {
            if (!dynamic_cast<T*>(record->run)) continue;
            *at = ViewPoint{v->frame().x + record->rect.x + record->rect.w / 2.0,
                            v->frame().y + record->rect.y + record->rect.h / 2.0};
            return true;
        }
    }
    return false;
}

// The icon of the hint paragraph on page.
View* HintIcon(TgBookPageView& page) {
    for (View* v : page.subviews()) {
        const auto* bullet = dynamic_cast<const BookFrameImageBullet*>(page.frameOfView(v));
        const auto* para = bullet && bullet->block ? dynamic_cast<const FlowPara*>(bullet->block->flow) : nullptr;
        if (para && para->hint) return v;
    }
    return nullptr;
}

View* CentreOf(const View* v, ViewPoint* at) {
    if (v) *at = ViewPoint{v->frame().x + v->frame().width / 2, v->frame().y + v->frame().height / 2};
    return const_cast<View*>(v);
}

class PageEventScript : public BookViewTestBase {
  protected:
    void SetUp() override {
        BookViewTestBase::SetUp();
        if (IsSkipped()) return;
        book.reset(ReadFlowBookFromString(String8(kTapBook)));
        ASSERT_TRUE(book);
        Options::SetText(kOptBookPositions, String8());  // no reading position stored: page 1
        w.view->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        w.view->setVisibleSize(600, 800);
        w.view->forceLayoutAndFormatAll();
        w.Draw();
        ASSERT_NE(w.view->currentPage(), nullptr);
        ASSERT_GE(w.view->goPageLayout()->NumberOfPages(), 2);
    }
    void TearDown() override {
        (void)popovers.dismissPopoverAnimated(false);
        BookViewTestBase::TearDown();
    }
    TgBookPageView& Page() { return *w.view->currentPage(); }
    int PageNumber() { return w.view->goPageLayout()->CurrentPageNumber(); }

    RecordingPopoverHost host;
    CgPopovers popovers{&host};
    std::unique_ptr<FlowBook> book;
    WindowedBookView w;
};

TEST_F(PageEventScript, HintIconShowsAndHidesItsText) {
    View* icon = HintIcon(Page());
    ASSERT_NE(icon, nullptr);
    auto* block = dynamic_cast<BookBlockText*>(Page().bookBlockOfView(icon));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->hint) << "a hint starts hidden";
    ViewPoint at;
    CentreOf(icon, &at);
    w.Click(w.OnWindow(Page(), at));
    EXPECT_FALSE(block->hint) << "the first click shows the text";
    EXPECT_FALSE(w.view->statusBarIsActive());
    w.Click(w.OnWindow(Page(), at));
    EXPECT_TRUE(block->hint) << "the second click hides it again";
    EXPECT_EQ(PageNumber(), 1);
}

TEST_F(PageEventScript, LinkThenHistoryLinkBack) {
    ViewPoint link;
    ASSERT_TRUE(CentreOfRun<TextRunWithLink>(Page(), &link));
    w.Click(w.OnWindow(Page(), link));
    const int chapterTwo = PageNumber();
    EXPECT_GT(chapterTwo, 1);
    EXPECT_TRUE(w.view->goPageLayout()->showHistory);

    // The back link of the new page leads back through the history, though it lies in the
    // left edge strip.
    TgHistoryView* back = nullptr;
    for (View* v : Page().subviews())
        if (auto* h = dynamic_cast<TgHistoryView*>(v); h && !h->isNext()) back = h;
    ASSERT_NE(back, nullptr);
    ASSERT_FALSE(back->isHidden());
    w.Click(w.OnWindow(Page(), ViewPoint{back->frame().x + 2, back->frame().y + back->frame().height / 2}));
    EXPECT_EQ(PageNumber(), 1);
}

// A link of language codes asks for the book in those languages; one with a part that is no
// language code names a flow, and an unknown flow leads nowhere.
TEST_F(PageEventScript, LanguageLinksSwitchTheBook) {
    const struct {
        const char* link;
        bool followed;
        const char* heard;
    } cases[] = {
        {"ja", true, "languages ja"},
        {"en_ja", true, "languages en_ja"},
        {"ja_zz", false, ""},
        {"two", true, ""},  // a flow id: a jump
    };
    for (const auto& c : cases) {
        w.delegate->calls.clear();
        EXPECT_EQ(w.view->goToLink(String8(c.link)), c.followed) << c.link;
        std::string heard;
        for (const std::string& call : w.delegate->calls) heard += call;
        EXPECT_EQ(heard, c.heard) << c.link;
    }
    EXPECT_GT(PageNumber(), 1) << "the flow id jumped";
}

TEST_F(PageEventScript, InlineDiagramPopoverOpensClosesAndAClickOnlyClosesIt) {
    ViewPoint run;
    ASSERT_TRUE(CentreOfRun<TextRunWithDiagram>(Page(), &run));
    const ViewPoint at = w.OnWindow(Page(), run);
    w.Click(at);
    EXPECT_EQ(host.OpenCount(), 1);
    ASSERT_NE(Page().goDiagramInPopover(), nullptr);
    // It points at the run's place on the page.
    ASSERT_FALSE(host.shown.empty());
    EXPECT_TRUE(host.shown.back().rect.Contains(run)) << host.shown.back().rect.x << "," << host.shown.back().rect.y;
    w.Click(at);  // the same link again closes it
    EXPECT_EQ(host.OpenCount(), 0);

    w.Click(at);
    EXPECT_EQ(host.OpenCount(), 1);
    const bool bars = w.view->statusBarIsActive();
    w.Click(w.OnWindow(Page(), ViewPoint{300, 700}));  // empty area: only closes the popover
    EXPECT_EQ(host.OpenCount(), 0);
    EXPECT_EQ(w.view->statusBarIsActive(), bars);
    EXPECT_EQ(PageNumber(), 1);
}

TEST_F(PageEventScript, EdgesMiddleFooterAndContextMenus) {
    struct Step {
        const char* what;
        ViewPoint at;  // page coordinates of the current page
        MouseButton button;
        uint32_t modifiers;
        int page;            // the current page afterwards
        bool bars;           // the status bars shown afterwards
        const char* heard;   // what the document heard, "" nothing
    };
    const Step script[] = {
        {"next edge", {570, 400}, MouseButton::kPrimary, 0, 2, false, ""},
        {"previous edge", {30, 400}, MouseButton::kPrimary, 0, 1, false, ""},
        {"middle shows the bars", {300, 600}, MouseButton::kPrimary, 0, 1, true, "page select|bars shown"},
        {"middle hides them", {300, 600}, MouseButton::kPrimary, 0, 1, false, "bars hidden"},
        {"header toggles them", {300, 20}, MouseButton::kPrimary, 0, 1, true, "bars shown"},
        {"footer asks for the page selection", {300, 790}, MouseButton::kPrimary, 0, 1, false,
         "bars hidden|page select from footer"},
        {"a right click turns no page", {570, 400}, MouseButton::kSecondary, 0, 1, false, ""},
        {"nor does a control click", {30, 400}, MouseButton::kPrimary, kModifierControl, 1, false, ""},
    };
    for (const Step& s : script) {
        SCOPED_TRACE(s.what);
        w.delegate->calls.clear();
        w.Click(w.OnWindow(Page(), s.at), s.button, s.modifiers);
        EXPECT_EQ(PageNumber(), s.page);
        EXPECT_EQ(w.view->statusBarIsActive(), s.bars);
        std::string heard;
        for (const std::string& call : w.delegate->calls) heard += (heard.empty() ? "" : "|") + call;
        EXPECT_EQ(heard, s.heard);
    }
    // A page turn hides the history links that the footer showed.
    EXPECT_TRUE(w.view->goPageLayout()->showHistory);
    w.Click(w.OnWindow(Page(), ViewPoint{570, 400}));
    EXPECT_FALSE(w.view->goPageLayout()->showHistory);
    w.Click(w.OnWindow(Page(), ViewPoint{30, 400}));

    // Context menus: a right click on text targets it; on the header there is none.
    TgBookTextView* text = nullptr;
    for (View* v : Page().subviews())
        if (auto* t = dynamic_cast<TgBookTextView*>(v); t && !Page().viewIsNote(t) && !text) text = t;
    ASSERT_NE(text, nullptr);
    ViewPoint at;
    CentreOf(text, &at);
    w.Click(w.OnWindow(Page(), at), MouseButton::kSecondary);
    EXPECT_EQ(Page().targetForMenu(), text);
    EXPECT_EQ(Page().menuItems(), (std::vector<int>{TgBookPageView::kMenuCopy, TgBookPageView::kMenuAddNote}));
    CentreOf(Page().headerView(), &at);
    w.Click(w.OnWindow(Page(), at), MouseButton::kSecondary);
    EXPECT_EQ(Page().targetForMenu(), text) << "no menu over the header; the target stays";
    EXPECT_FALSE(w.view->statusBarIsActive()) << "a right click on the header toggles nothing";
}

// A page without a header whose diagrams sit in a book view shown in a window.
class DiagramEventScript : public BookViewTestBase {
  protected:
    void SetUp() override {
        BookViewTestBase::SetUp();
        if (IsSkipped()) return;
        plain = section.Diagram(19, 19, 19, kDiagramWidthDia, 3);
        problem = section.Diagram(19, 19, 19, kDiagramWidthDia, 3, "", true, "", "");
        format = MakePageFormat(PageFormatKind::OneColumn);
        format.showHeader = false;
        layout.SetFormat(format);
        page = static_cast<TgBookPageView*>(
            w.view->addSubview(std::make_unique<TgBookPageView>(ViewRect{0, 0, 600, 800})));
        page->initForLayout(&layout, 1, false);
        plainFrame = std::make_unique<BookFrameDiagram>(plain, format.fontName, false, KvRect{100, 0, 200, 200}, 12);
        problemFrame = std::make_unique<BookFrameDiagram>(problem, format.fontName, false, KvRect{100, 450, 200, 200}, 12);
        plainView = static_cast<TgDiagramView*>(page->createSubviewForBookFrame(plainFrame.get()));
        problemView = static_cast<TgDiagramView*>(page->createSubviewForBookFrame(problemFrame.get()));
        w.Draw();
    }
    void TearDown() override {
        if (page) page->removeFromSuperview();
        BookViewTestBase::TearDown();
    }

    PageSection section;
    BookBlockDiagram* plain = nullptr;
    BookBlockDiagram* problem = nullptr;
    FolianFormat format;
    TgGoPageLayout layout{std::weak_ptr<PageLayoutOwner>()};
    WindowedBookView w;
    TgBookPageView* page = nullptr;
    std::unique_ptr<BookFrameDiagram> plainFrame, problemFrame;
    TgDiagramView* plainView = nullptr;
    TgDiagramView* problemView = nullptr;
};

TEST_F(DiagramEventScript, ReplayToolbarTopStripAndProblems) {
    // The top strip over a diagram toggles the status bars and opens nothing.
    w.Click(ViewPoint{200, 10});
    EXPECT_TRUE(w.view->statusBarIsActive());
    EXPECT_TRUE(page->bookReplayView()->isHidden());
    // Below it, a click opens the diagram for replay; another on it keeps it open (the
    // active diagram takes its own clicks); a click away from diagrams and edges closes it.
    w.Click(ViewPoint{200, 100});
    EXPECT_FALSE(page->bookReplayView()->isHidden());
    EXPECT_EQ(page->diagramWithUI(), plainView);
    w.Click(ViewPoint{200, 100});
    EXPECT_EQ(page->diagramWithUI(), plainView);
    w.Click(ViewPoint{300, 400});
    EXPECT_TRUE(page->bookReplayView()->isHidden());
    EXPECT_EQ(page->diagramWithUI(), nullptr);

    // A click on a problem arms its move input and shows no toolbar.
    EXPECT_EQ(CgDiagramReplayController::moveInputControllerForDiagram(*problemView), nullptr);
    w.Click(ViewPoint{200, 550});
    EXPECT_NE(CgDiagramReplayController::moveInputControllerForDiagram(*problemView), nullptr);
    EXPECT_TRUE(page->bookReplayView()->isHidden());

    // A right click on the armed problem opens its menu and plays nothing.
    const int added = page->diagramReplayController()->addedMoves().Length();
    const int wrong = page->diagramReplayController()->wrongMoves().Length();
    w.Click(ViewPoint{200, 550}, MouseButton::kSecondary);
    EXPECT_EQ(page->targetForMenu(), problemView);
    EXPECT_EQ(page->menuItems(), (std::vector<int>{TgBookPageView::kMenuCopy, TgBookPageView::kMenuHint,
                                                   TgBookPageView::kMenuPass, TgBookPageView::kMenuAddNote}));
    EXPECT_EQ(page->diagramReplayController()->addedMoves().Length(), added);
    EXPECT_EQ(page->diagramReplayController()->wrongMoves().Length(), wrong);
    // The other views that stand for a diagram in the menu: the toolbar (each of its buttons,
    // none of which acts) for the active one, the status box for its problem; an empty area
    // has no menu.
    w.Click(ViewPoint{200, 100});
    ASSERT_EQ(page->diagramWithUI(), plainView);
    ViewPoint at;
    const View* toolbar = page->bookReplayView();
    for (const View* button : toolbar->subviews()) {
        CentreOf(button, &at);
        w.Click(ViewPoint{toolbar->frame().x + at.x, toolbar->frame().y + at.y}, MouseButton::kSecondary);
        EXPECT_EQ(page->targetForMenu(), plainView);
        EXPECT_EQ(page->diagramReplayController()->atIndexInDiagram(), 0) << "a button acted";
        EXPECT_FALSE(page->diagramReplayController()->holdsTimer()) << "a button acted";
    }
    CentreOf(problemView->probStatusView(), &at);
    w.Click(at, MouseButton::kSecondary);
    EXPECT_EQ(page->targetForMenu(), problemView);
    w.Click(ViewPoint{450, 400}, MouseButton::kSecondary);
    EXPECT_EQ(page->targetForMenu(), problemView) << "empty area: the target stays";
    EXPECT_EQ(page->diagramWithUI(), plainView) << "right clicks change nothing on the page";
    w.Click(ViewPoint{300, 400});

    // Its status box asks for a hint.
    ASSERT_NE(problemView->probStatusView(), nullptr);
    ViewPoint box;
    CentreOf(problemView->probStatusView(), &box);
    w.Click(box);
    EXPECT_EQ(page->diagramWithUI(), problemView);
}

// The window's copy commands act on the active diagram: its SGF text, or an SVG document of
// the printed diagram with its stones.
TEST_F(DiagramEventScript, CopyCommandsOfTheActiveDiagram) {
    FakeUIHooks ui;
    EXPECT_FALSE(page->isEnabledUICmd(TgBookPageView::kCmdCopyDiagramSvg));
    page->executeUICmd(TgBookPageView::kCmdCopyDiagramSvg);
    EXPECT_TRUE(ui.clipboard.IsEmpty()) << "nothing active, nothing copied";

    w.Click(ViewPoint{200, 100});
    ASSERT_EQ(page->diagramWithUI(), plainView);
    ASSERT_TRUE(page->isEnabledUICmd(TgBookPageView::kCmdCopyDiagramSvg));
    page->executeUICmd(TgBookPageView::kCmdCopyDiagramSvg);
    const std::string svg = ui.clipboard.Text();
    EXPECT_NE(svg.find("<svg"), std::string::npos) << svg.substr(0, 200);
    EXPECT_EQ(svg, CgBookView::diagramAsSVG(*plain->diagram));

    page->executeUICmd(TgBookPageView::kCmdCopyDiagramSgf);
    String8 sgf;
    plain->diagram->GetSGFText(sgf, 0);
    EXPECT_EQ(std::string(ui.clipboard.Text()), std::string(sgf.Text()));
}

}  // namespace
