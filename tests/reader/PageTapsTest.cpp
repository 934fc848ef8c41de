// Clicks on a book page: page turns at the edges, the status bars from the top strip and the
// middle, diagrams opened for replay or armed for solving, the context menu of each target and
// the copies of a paragraph and a diagram.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ReaderTestEnvironment.h"
#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowBook.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "foundation/MainQueue.h"
#include "foundation/TextModule.h"
#include "reader/BookTextView.h"
#include "reader/CgBookView.h"
#include "reader/PageRunningViews.h"
#include "reader/PangoTextLayout.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookPageView.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"
#include "shell/CgPopovers.h"
#include "support/FakeHooks.h"
#include "support/PageSection.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingPopoverHost.h"

namespace {

// Paragraphs of plain text only: a click anywhere lands on text or an empty area.
std::string TextBook() {
    std::string source = "::book id=taps\n\n::h1\nTaps\n\n";
    for (int i = 0; i < 60; ++i)
        source += "A paragraph of plain words that fills a good part of a line, number " +
                  std::to_string(i) + ", and then goes on to a second line of the page.\n\n";
    return source;
}

class PageTapsTest : public BookViewTestBase {};

// The text book shown 600 x 800, every section formatted.
class TextBookTapsTest : public PageTapsTest {
  protected:
    void SetUp() override {
        PageTapsTest::SetUp();
        if (IsSkipped() || !book) return;
        view.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        view.setVisibleSize(600, 800);
        view.forceLayoutAndFormatAll();
    }
    std::unique_ptr<FlowBook> book{ReadFlowBookFromString(String8(TextBook().c_str()))};
    CgBookView view{ViewRect{0, 0, 600, 800}};
};

TEST_F(TextBookTapsTest, EdgesTurnPagesAndTheMiddleTogglesTheStatusBars) {
    ASSERT_TRUE(book);
    TgGoPageLayout* layout = view.goPageLayout();
    ASSERT_GE(layout->NumberOfPages(), 3);
    layout->GoToPage(2, false);
    view.updateView();

    auto tap = [this](double x, double y) {
        TgBookPageView* page = view.currentPage();
        EXPECT_NE(page, nullptr);
        return page ? page->handleTapAtLocation(ViewPoint{x, y}) : false;
    };
    EXPECT_TRUE(tap(30, 400));  // previous edge
    EXPECT_EQ(layout->CurrentPageNumber(), 1);
    EXPECT_TRUE(tap(570, 400));  // next edge
    EXPECT_EQ(layout->CurrentPageNumber(), 2);

    const bool before = view.statusBarIsActive();
    (void)tap(300, 10);  // the top strip (under the header here)
    EXPECT_NE(view.statusBarIsActive(), before);
    EXPECT_FALSE(tap(300, 400));  // plain text in the middle
    EXPECT_EQ(view.statusBarIsActive(), before);
    EXPECT_EQ(layout->CurrentPageNumber(), 2);

    // The context menu of a paragraph, and its copy: the display text without markup.
    FakeUIHooks ui;
    TgBookPageView* page = view.currentPage();
    TgBookTextView* text = nullptr;
    for (View* v : page->subviews())
        if ((text = dynamic_cast<TgBookTextView*>(v))) break;
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(page->showMenuControllerForView(text));
    EXPECT_EQ(page->menuItems(), (std::vector<int>{TgBookPageView::kMenuCopy, TgBookPageView::kMenuAddNote}));
    page->copy();
    const auto* para = dynamic_cast<const FlowPara*>(page->flowOfView(text));
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(std::string(ui.clipboard.Text()), std::string(para->paragraph.Text().Text()));
    // A header or an empty area has no menu.
    EXPECT_FALSE(page->showMenuControllerForView(page->headerView()));
    EXPECT_FALSE(page->showMenuControllerForView(nullptr));
    EXPECT_EQ(page->targetForMenu(), text);
}

// After a jump, the back link leads back through the history, not to the previous page, and
// the page that was clicked goes away during its own click.
TEST_F(TextBookTapsTest, HistoryLinkGoesBackThroughTheHistory) {
    ASSERT_TRUE(book);
    TgGoPageLayout* layout = view.goPageLayout();
    const int last = layout->NumberOfPages();
    ASSERT_GE(last, 4);
    layout->GoToPage(1, false);
    layout->GoToPage(last, true);
    view.updateView();
    TgBookPageView* page = view.currentPage();
    ASSERT_NE(page, nullptr);
    page->refreshPageNumber();
    TgHistoryView* back = nullptr;
    for (View* v : page->subviews())
        if (auto* h = dynamic_cast<TgHistoryView*>(v); h && !h->isNext()) back = h;
    ASSERT_NE(back, nullptr);
    ASSERT_FALSE(back->isHidden());
    const ViewRect r = back->frame();
    EXPECT_TRUE(page->handleTapAtLocation(ViewPoint{r.x + 2, r.y + r.height / 2}));  // also an edge
    EXPECT_EQ(layout->CurrentPageNumber(), 1);
}

// A page of two 19-line diagrams, 200 points wide: a plain one at (100, 100) and a problem at
// (100, 450).
class TwoDiagramsTest : public PageTapsTest {
  protected:
    void SetUp() override {
        PageTapsTest::SetUp();
        layout.SetFormat(format);
        page.initForLayout(&layout, 1, false);
        plainView = static_cast<TgDiagramView*>(page.createSubviewForBookFrame(&plainFrame));
        problemView = static_cast<TgDiagramView*>(page.createSubviewForBookFrame(&problemFrame));
    }

    bool environment = (EnsureReaderEnvironment(), true);  // before the members below
    PageSection section;
    BookBlockDiagram* plain = section.Diagram(19, 19, 19, kDiagramWidthDia, 3);
    BookBlockDiagram* problem = section.Diagram(19, 19, 19, kDiagramWidthDia, 3, "", true, "", "");
    TgGoPageLayout layout{std::weak_ptr<PageLayoutOwner>()};
    FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    TgBookPageView page{ViewRect{0, 0, 600, 800}};
    BookFrameDiagram plainFrame{plain, format.fontName, false, KvRect{100, 100, 200, 200}, 12};
    BookFrameDiagram problemFrame{problem, format.fontName, false, KvRect{100, 450, 200, 200}, 12};
    TgDiagramView* plainView = nullptr;    // subviews of page
    TgDiagramView* problemView = nullptr;
};

TEST_F(TwoDiagramsTest, DiagramsOpenForReplayOrArmForSolving) {

    // A problem arms move input and shows no toolbar.
    EXPECT_FALSE(page.handleTapAtLocation(ViewPoint{200, 550}));
    EXPECT_TRUE(page.bookReplayView()->isHidden());
    // Another diagram shows the toolbar under it.
    EXPECT_TRUE(page.handleTapAtLocation(ViewPoint{200, 200}));
    EXPECT_FALSE(page.bookReplayView()->isHidden());
    EXPECT_EQ(page.diagramWithUI(), plainView);
    // A click away from diagrams and edges closes it.
    EXPECT_TRUE(page.handleTapAtLocation(ViewPoint{300, 420}));
    EXPECT_TRUE(page.bookReplayView()->isHidden());

    // Context menus: a problem offers hint and pass; a toolbar stands for the active diagram.
    ASSERT_TRUE(page.showMenuControllerForView(problemView));
    EXPECT_EQ(page.menuItems(), (std::vector<int>{TgBookPageView::kMenuCopy, TgBookPageView::kMenuHint,
                                                  TgBookPageView::kMenuPass, TgBookPageView::kMenuAddNote}));
    ASSERT_TRUE(page.showMenuControllerForView(plainView));
    EXPECT_EQ(page.menuItems(), (std::vector<int>{TgBookPageView::kMenuCopy, TgBookPageView::kMenuAddNote}));

    // Copy of a diagram: its SGF text; the window's copy commands need an active diagram.
    FakeUIHooks ui;
    page.copy();
    String8 sgf;
    plain->diagram->GetSGFText(sgf, 0);
    EXPECT_FALSE(sgf.IsEmpty());
    EXPECT_EQ(std::string(ui.clipboard.Text()), std::string(sgf.Text()));
    EXPECT_FALSE(page.isEnabledUICmd(TgBookPageView::kCmdCopyDiagramSgf));
    page.showBookReplayView(plainView);
    EXPECT_TRUE(page.isEnabledUICmd(TgBookPageView::kCmdCopyDiagramSgf));
    EXPECT_FALSE(page.isEnabledUICmd(1));
}

// A right click shows the target's items by their titles through the desktop's menus; the
// item chosen acts on the view the menu was opened for.
TEST_F(TwoDiagramsTest, RightClickShowsTheMenuAndTheChoiceActsOnItsTarget) {
    RecordingContextMenus menus;
    FakeUIHooks ui;
    auto rightClick = [this](double x, double y, MouseButton button, uint32_t modifiers) {
        MouseEvent event;
        event.location = event.windowLocation = ViewPoint{x, y};
        event.button = button;
        event.modifiers = modifiers;
        page.mouseDown(event);
        page.mouseUp(event);
    };
    struct Case {
        ViewPoint at;
        MouseButton button;
        uint32_t modifiers;
        std::vector<std::string> titles;  // empty: no menu
    };
    const Case cases[] = {
        {{200, 550}, MouseButton::kSecondary, 0, {"Copy", "Hint", "Pass", "Add Note"}},
        {{200, 200}, MouseButton::kPrimary, kModifierControl, {"Copy", "Add Note"}},
        {{300, 420}, MouseButton::kSecondary, 0, {}},  // empty page area
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const size_t before = menus.shown.size();
        rightClick(cases[i].at.x, cases[i].at.y, cases[i].button, cases[i].modifiers);
        if (cases[i].titles.empty()) {
            EXPECT_EQ(menus.shown.size(), before) << i;
            continue;
        }
        ASSERT_EQ(menus.shown.size(), before + 1) << i;
        EXPECT_EQ(menus.LastTitles(), cases[i].titles) << i;
        EXPECT_EQ(menus.at.x, cases[i].at.x) << i;
    }
    EXPECT_TRUE(page.bookReplayView()->isHidden()) << "a menu click is no tap";

    // Copy on the problem, chosen after the target moved to the other diagram: the problem's
    // SGF goes to the clipboard.
    rightClick(200, 550, MouseButton::kSecondary, 0);
    ASSERT_TRUE(page.showMenuControllerForView(page.viewAtPoint(ViewPoint{200, 200})));
    ASSERT_TRUE(menus.Choose("Copy"));
    String8 sgf;
    problem->diagram->GetSGFText(sgf, 0);
    EXPECT_EQ(std::string(ui.clipboard.Text()), std::string(sgf.Text()));
    EXPECT_FALSE(menus.Choose("Copy")) << "a menu chooses once";

    // Hint makes the problem the active diagram of the replay.
    rightClick(200, 550, MouseButton::kSecondary, 0);
    ASSERT_TRUE(menus.Choose("Hint"));
    EXPECT_EQ(page.diagramWithUI(), problemView);
    // Pass goes to the diagram of the menu, not to the one active before (the book view arms
    // the diagrams of the page it shows).
    page.diagramReplayController()->activateMoveInputs();
    page.showBookReplayView(plainView);
    ASSERT_EQ(page.diagramWithUI(), plainView);
    rightClick(200, 550, MouseButton::kSecondary, 0);
    ASSERT_TRUE(menus.Choose("Pass"));
    EXPECT_EQ(page.diagramWithUI(), problemView);
    EXPECT_EQ(problemView->probStatusView()->status(), DAvProblemStatus::kWrong) << "a pass is no answer";

    // A disabled or missing item, and a choice whose target went, do nothing.
    rightClick(200, 550, MouseButton::kSecondary, 0);
    EXPECT_FALSE(menus.Choose("Edit Note"));
    for (View* v : std::vector<View*>(page.subviews()))
        if (v == problemView) (void)v->removeFromSuperview();
    EXPECT_TRUE(menus.Choose("Copy"));
    EXPECT_EQ(std::string(ui.clipboard.Text()), std::string(sgf.Text()));
    EXPECT_EQ(page.targetForMenu(), nullptr);
}

TEST_F(PageTapsTest, InlineDiagramPopoverOpensAndASecondTapClosesIt) {
    RecordingPopoverHost host;
    CgPopovers popovers(&host);
    PageSection section;
    BookBlockDiagram* block = section.Diagram(19, 10, 7, kDiagramWidthDia, 3);
    TgGoPageLayout layout{std::weak_ptr<PageLayoutOwner>()};
    layout.SetFormat(MakePageFormat(PageFormatKind::OneColumn));
    CgBookView bookView(ViewRect{0, 0, 600, 800});
    auto* page = static_cast<TgBookPageView*>(
        bookView.addSubview(std::make_unique<TgBookPageView>(ViewRect{0, 0, 600, 800})));
    page->initForLayout(&layout, 1, false);

    const PointRect region = PointRect::FromSides(1, 10, 1, 7);
    page->showInlineDiagram(*block->diagram, ViewRect{50, 60, 40, 14}, region);
    EXPECT_EQ(host.OpenCount(), 1);
    EXPECT_EQ(page->goDiagramInPopover(), block->diagram);
    page->showInlineDiagram(*block->diagram, ViewRect{50, 60, 40, 14}, region);
    EXPECT_EQ(host.OpenCount(), 0);
    EXPECT_EQ(page->goDiagramInPopover(), nullptr);

    // With a popover open, a click on an empty area only closes it.
    page->showInlineDiagram(*block->diagram, ViewRect{50, 60, 40, 14}, region);
    const bool status = bookView.statusBarIsActive();
    EXPECT_TRUE(page->handleTapAtLocation(ViewPoint{300, 400}));
    EXPECT_EQ(host.OpenCount(), 0);
    EXPECT_EQ(bookView.statusBarIsActive(), status);
    page->removeFromSuperview();
}

TEST_F(PageTapsTest, MenuTitlesHaveEnglishTexts) {
    for (int id : {TgBookPageView::kMenuCopy, TgBookPageView::kMenuHint, TgBookPageView::kMenuPass,
                   TgBookPageView::kMenuEditNote, TgBookPageView::kMenuDeleteNote,
                   TgBookPageView::kMenuAddNote})
        EXPECT_FALSE(Translate(id).IsEmpty()) << id;
    EXPECT_EQ(std::string(Translate(TgBookPageView::kMenuAddNote).Text()), "Add Note");
}

}  // namespace
