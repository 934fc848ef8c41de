// The reader's notes on a shown book: adding, editing (through the note editor's model),
// deleting, pasting and copying them; what is stored after each change, read back into a fresh
// copy of the book; clipboard texts from outside; note editors open while pages are replaced;
// a random storm of changes; and the real settings store across processes, with a failing
// folder and a writer killed while it saves.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ReaderTestEnvironment.h"
#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/BookNotes.h"
#include "book/FlowBook.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "platform/SettingsStore.h"
#include "platform/SystemHooksLinux.h"
#include "platform/ViewEvents.h"
#include "platform/ViewRectReport.h"
#include "platform/XdgFolders.h"
#include "reader/BookImageView.h"
#include "reader/BookNotesStore.h"
#include "reader/BookTextView.h"
#include "reader/CgBookView.h"
#include "reader/CgDiagramReplayController.h"
#include "reader/CgNoteEditor.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookPageView.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"
#include "support/ChildRun.h"
#include "support/FakeHooks.h"
#include "support/RecordingDialogs.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

namespace {

constexpr const char* kKey = "nb_notes";
constexpr const char* kChildModeVar = "FOLIANS_TEST_NOTES_RUN";

// Two chapters of short paragraphs with ids, each on a page, and a long third one.
std::string Source() {
    std::string s = "::book(#nb) format=1\ntitle=\"Notes\"\n\n::chapter(#one)\n::h1 One\n\n";
    for (int i = 1; i <= 6; ++i)
        s += "::p(#p" + std::to_string(i) + ") Paragraph " + std::to_string(i) + " of the first chapter.\n\n";
    s += "::go(#game) sz=9 ab=C3D3 aw=C4E4 pl=b\n\n::dia(#d1) at=0 ca=\"A shape\"\n\n";
    s += "::chapter(#two)\n::h1 Two\n\n";
    for (int i = 7; i <= 12; ++i)
        s += "::p(#p" + std::to_string(i) + ") Paragraph " + std::to_string(i) + " of the second chapter.\n\n";
    // Pages enough that a page can go out of reach of the current one.
    s += "::chapter(#three)\n::h1 Three\n\n";
    for (int i = 13; i <= 60; ++i)
        s += "::p(#p" + std::to_string(i) + ") A longer paragraph of the third chapter, number " + std::to_string(i) +
             ", that goes on over two lines or three of the page, so that the chapter takes pages.\n\n";
    return s;
}

std::unique_ptr<FlowBook> ReadSource() {
    return std::unique_ptr<FlowBook>(ReadFlowBookFromString(String8(Source().c_str())));
}

std::string S(const String8& text) {
    return std::string(text.Text(), static_cast<size_t>(text.Length()));
}

// The notes of book as they are stored: the written notes book.
std::string NotesText(const FlowBook& book) {
    std::unique_ptr<FlowBook> notes(book.ExtractNotes());
    String8 text;
    EXPECT_TRUE(WriteFlowToString(*notes, text));
    return S(text);
}

// The notes of book as the settings keep them.
std::string StoredText(const FlowBook& book) {
    String8 text;
    StoredNotesText(book, text);
    return S(text);
}

void CollectNotes(Flow& flow, std::vector<FlowPara*>& out) {
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it) {
        if (auto* para = dynamic_cast<FlowPara*>(*it); para && para->note) out.push_back(para);
        CollectNotes(**it, out);
    }
}

std::vector<FlowPara*> NotesOf(FlowBook& book) {
    std::vector<FlowPara*> out;
    CollectNotes(book, out);
    return out;
}

// The stored notes are the book's, and read back into a fresh copy of the book they give the
// same notes again.
void ExpectStoredNotesAreTheBooks(FlowBook& book, const std::string& stored) {
    const std::string expected = StoredText(book);
    ASSERT_EQ(stored, expected);
    auto fresh = ReadSource();
    ASSERT_TRUE(fresh);
    std::unique_ptr<FlowBook> notes(ReadFlowBookFromString(String8(stored.c_str())));
    ASSERT_TRUE(notes);
    bool notFound = true;
    EXPECT_EQ(fresh->MergeNotes(*notes, &notFound), static_cast<int>(NotesOf(book).size()));
    EXPECT_FALSE(notFound);
    EXPECT_EQ(StoredText(*fresh), expected);
}

// A book shown 600 x 800 in a book view, every section formatted; the fake settings and
// clipboard of the reader tests.
class NotesTest : public BookViewTestBase {
  protected:
    void SetUp() override {
        BookViewTestBase::SetUp();
        if (IsSkipped()) return;
        AlertQueue::Clear();
        ReaderSystemHooks().textSettings.erase(kKey);
        book = ReadSource();
        ASSERT_TRUE(book);
        Show();
    }
    void TearDown() override {
        view.reset();
        ReaderSystemHooks().textSettings.erase(kKey);
        AlertQueue::Clear();
        BookViewTestBase::TearDown();
    }

    void Show() {
        view = std::make_unique<CgBookView>(ViewRect{0, 0, 600, 800});
        view->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
        view->setVisibleSize(600, 800);
        Settle();
    }
    // Posted work done and every section formatted again.
    void Settle() {
        MainQueue::Drain();
        view->forceLayoutAndFormatAll();
    }
    TgBookPageView* Page() {
        TgBookPageView* page = view->currentPage();
        EXPECT_NE(page, nullptr);
        return page;
    }
    Flow* Find(const char* id) { return book->FindById(String8(id)); }
    // The text view of flow, after going to its page; null when it shows no block.
    View* ViewOf(const Flow* flow) {
        TgGoPageLayout* layout = view->goPageLayout();
        const BookBlock* block = flow && layout ? layout->BlockOfFlow(flow) : nullptr;
        if (!block) return nullptr;
        FolianPosition at = layout->PositionOfBlock(block);
        if (layout->PageNumberOfPosition(at) != layout->CurrentPageNumber()) {
            layout->GoToPosition(at, false);
            view->updateView();
        }
        TgBookPageView* page = Page();
        if (!page || !flow) return nullptr;
        for (View* v : page->subviews())
            if (dynamic_cast<TgBookTextView*>(v) && page->flowOfView(v) == flow) return v;
        return nullptr;
    }
    // flow's view becomes the menu target.
    TgBookPageView* Target(const Flow* flow) {
        View* v = ViewOf(flow);
        TgBookPageView* page = Page();
        EXPECT_NE(v, nullptr);
        if (page && v) {
            EXPECT_TRUE(page->showMenuControllerForView(v));
        }
        return page;
    }
    // A new note under flow through the menu; the note.
    FlowPara* AddNoteTo(const Flow* flow) {
        const size_t before = NotesOf(*book).size();
        if (TgBookPageView* page = Target(flow)) {
            EXPECT_TRUE(page->performNoteMenuItem(TgBookPageView::kMenuAddNote));
        }
        Settle();
        // The new note's editor is open; Return keeps its text.
        view->endNotesEditing();
        Settle();
        std::vector<FlowPara*> notes = NotesOf(*book);
        EXPECT_EQ(notes.size(), before + 1);
        for (FlowPara* note : notes)
            if (note->parent == flow && note->text == CgNoteEditor::kNewNoteText) return note;
        return nullptr;
    }
    // A mouse-down in the middle of note's view; the page's note editor.
    CgNoteEditor* ClickOn(const Flow* note) {
        View* v = ViewOf(note);
        EXPECT_NE(v, nullptr);
        if (!v) return nullptr;
        TgBookPageView* page = Page();
        const ViewRect r = v->frame();
        EXPECT_TRUE(page->noteMouseDown(ViewPoint{r.midX(), r.y + r.height / 2}, 0));
        return &page->noteEditor();
    }
    std::string Stored() { return ReaderSystemHooks().textSettings[kKey]; }
    // Random adds, edits, deletes and pastes, each made through the page as a user would; after
    // makes the checks of each step. With settle, each step waits for the workers to format
    // everything; without, the next change comes while they still run.
    void Storm(uint32_t seed, int steps, const std::function<void(int step)>& after,
               bool settle = true);

    FakeUIHooks ui;
    std::unique_ptr<FlowBook> book;
    std::unique_ptr<CgBookView> view;
};

TEST_F(NotesTest, AddingOnANoteRemovesItAndEveryChangeIsStored) {
    Flow* p2 = Find("p2");
    FlowPara* note = AddNoteTo(p2);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->element.id.Length(), 6);
    EXPECT_EQ(S(note->paragraph.Text()), "NOTE");
    ASSERT_NE(ViewOf(note), nullptr) << "the note's block is on the page";
    EXPECT_EQ(view->findNotesFlowtoActivate(), note);
    EXPECT_EQ(view->notesFlowToActivate(), nullptr) << "its editor was opened once";
    ExpectStoredNotesAreTheBooks(*book, Stored());
    EXPECT_NE(Stored().find("loc=\"one+3\""), std::string::npos) << Stored();

    // The note's menu offers edit and delete; the add command on it takes it away.
    TgBookPageView* page = Target(note);
    EXPECT_TRUE(page->editingExistingNote());
    EXPECT_EQ(page->menuItems(), (std::vector<int>{TgBookPageView::kMenuCopy, TgBookPageView::kMenuEditNote,
                                                   TgBookPageView::kMenuDeleteNote}));
    const String8 id = note->element.id;
    page->addNote();
    Settle();
    EXPECT_EQ(book->FindById(id), nullptr);
    EXPECT_EQ(ViewOf(p2) != nullptr, true);
    EXPECT_EQ(view->notesFlowToActivate(), nullptr) << "a deleted note is never reached";
    // No notes left: a notes book without notes is stored, not the setting removed.
    EXPECT_EQ(Stored(), "\n\n::book(#nb) format=2 notes=1\n\n::c 0 notes");
    ExpectStoredNotesAreTheBooks(*book, Stored());
}

// A book whose id already ends in "_notes" stores under that id, without a second "_notes".
TEST_F(NotesTest, AnIdEndingInNotesIsItsOwnKey) {
    book->element.id = String8("kept_notes");
    ASSERT_NE(AddNoteTo(Find("p1")), nullptr);
    auto& settings = ReaderSystemHooks().textSettings;
    EXPECT_EQ(settings.count("kept_notes_notes"), 0u);
    ASSERT_EQ(settings.count("kept_notes"), 1u);
    EXPECT_EQ(settings["kept_notes"], StoredText(*book));
    settings.erase("kept_notes");
}

// A diagram takes notes too: shown after it, stored with its anchor, edited like any note.
TEST_F(NotesTest, NotesOnADiagram) {
    Flow* diagram = Find("d1");
    ASSERT_NE(diagram, nullptr);
    (void)ViewOf(Find("p6"));  // the page of the diagram's chapter
    TgBookPageView* page = Page();
    View* diagramView = nullptr;
    for (View* v : page->subviews())
        if (dynamic_cast<TgDiagramView*>(v) && page->flowOfView(v) == diagram) diagramView = v;
    ASSERT_NE(diagramView, nullptr);
    ASSERT_TRUE(page->showMenuControllerForView(diagramView));
    EXPECT_EQ(page->menuItems().back(), TgBookPageView::kMenuAddNote);
    page->addNote();
    Settle();
    std::vector<FlowPara*> notes = NotesOf(*book);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->parent, diagram);
    View* noteView = ViewOf(notes[0]);
    ASSERT_NE(noteView, nullptr);
    for (View* v : Page()->subviews()) {
        if (dynamic_cast<TgDiagramView*>(v) && Page()->flowOfView(v) == diagram) {
            EXPECT_GE(noteView->frame().y, v->frame().maxY()) << "the note follows its diagram";
        }
    }
    CgNoteEditor* editor = ClickOn(notes[0]);
    ASSERT_TRUE(editor);
    editor->type("Bad shape.");
    editor->pressReturn();
    Settle();
    EXPECT_EQ(S(notes[0]->text), "Bad shape.");
    ExpectStoredNotesAreTheBooks(*book, Stored());
}

// A note added next to a solved problem lays the page out again: the problem stays solved,
// with the reader's moves on its board.
TEST_F(NotesTest, ANoteNextToASolvedProblemKeepsItSolved) {
    view.reset();
    book.reset(ReadFlowBookFromString(String8(
        "::book(#nq) format=1\ntitle=\"Problems\"\n\n::chapter(#one)\n::h1 One\n\n"
        "::go(#g) sz=9 ab=C3D3 aw=C4E4 pl=b\n\n::p(#before) Black to play.\n\n"
        "::prb(#q) base=g at=0 correct=E3 wrong=B4 ca=\"Problem\"\n\n"
        "::p(#after) The end.\n\n")));
    ASSERT_TRUE(book);
    Show();
    const Flow* problem = Find("q");
    // The problem's view on the current page; null when there is none.
    const auto problemView = [&]() -> TgDiagramView* {
        for (View* v : Page()->subviews())
            if (auto* d = dynamic_cast<TgDiagramView*>(v); d && Page()->flowOfView(v) == problem)
                return d;
        return nullptr;
    };
    TgDiagramView* shown = problemView();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->goDiagram(), nullptr);
    List none, correct;
    ASSERT_TRUE(shown->goDiagram()->CorrectContinuations(&none, correct));
    Page()->diagramReplayController()->playMoveInDiagram(*shown, int(correct.First()));
    ASSERT_NE(shown->probStatusView(), nullptr);
    ASSERT_EQ(shown->probStatusView()->status(), CgDiagramReplayController::kStatusSolved);

    ASSERT_NE(AddNoteTo(Find("after")), nullptr);
    TgDiagramView* again = problemView();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->probStatusView(), nullptr);
    EXPECT_EQ(again->probStatusView()->status(), CgDiagramReplayController::kStatusSolved);
    EXPECT_EQ(Page()->diagramWithUI(), again);
    EXPECT_EQ(Page()->diagramReplayController()->addedMoves().Length(), 1);
}

TEST_F(NotesTest, ANewNoteIsEditedWithItsWordSelectedAndABlankTextRemovesIt) {
    FlowPara* note = AddNoteTo(Find("p3"));
    ASSERT_NE(note, nullptr);
    const ViewRect textFrame = ViewOf(note)->frame();
    CgNoteEditor* editor = ClickOn(note);
    ASSERT_TRUE(editor && editor->isEditing());
    EXPECT_EQ(editor->text(), "NOTE");
    EXPECT_EQ(editor->selectionStart(), 0u);
    EXPECT_EQ(editor->selectionLength(), 4u);
    EXPECT_EQ(editor->frame().x, textFrame.x + 38);
    EXPECT_EQ(editor->frame().width, textFrame.width - 38);
    EXPECT_EQ(editor->containerWidth(), textFrame.width - 38);
    EXPECT_EQ(editor->appearance().fontSize, 12);
    EXPECT_EQ(editor->appearance().background, TgBookPageView::bookBackgroundColor());
    EXPECT_EQ(editor->appearance().insetX, 4);
    editor->type("My **own** note.");
    editor->pressReturn();
    Settle();
    EXPECT_EQ(S(note->text), "My **own** note.");
    EXPECT_EQ(S(note->paragraph.Text()), "My own note.");
    ExpectStoredNotesAreTheBooks(*book, Stored());

    // Editing it again starts with its source text, the caret at the end: the markup stays.
    editor = ClickOn(note);
    ASSERT_TRUE(editor && editor->isEditing());
    EXPECT_EQ(editor->text(), "My **own** note.");
    EXPECT_EQ(editor->selectionLength(), 0u);
    editor->type(" More.");
    editor->pressEscape();  // cancelled: nothing changes
    Settle();
    EXPECT_EQ(S(note->text), "My **own** note.");

    // Only white space (line breaks too): the note and its block go.
    editor = ClickOn(note);
    ASSERT_TRUE(editor);
    editor->select(0, 100);
    editor->type(" \t\n ");
    editor->pressReturn();
    Settle();
    EXPECT_TRUE(NotesOf(*book).empty());
    for (View* v : Page()->subviews()) EXPECT_FALSE(Page()->viewIsNote(v));
    ExpectStoredNotesAreTheBooks(*book, Stored());
}

// The context menu of a paragraph adds a note and opens the desktop's field on it with its
// word selected, so what the user types replaces it; Return stores it. The note's own menu
// edits and deletes it.
TEST_F(NotesTest, NotesThroughTheContextMenuAndTheDesktopField) {
    RecordingContextMenus menus;
    RecordingTextEditor field;
    auto rightClick = [this](const Flow* flow) {
        View* v = ViewOf(flow);
        ASSERT_NE(v, nullptr);
        MouseEvent press;
        press.location = ViewPoint{v->frame().midX(), v->frame().midY()};
        press.button = MouseButton::kSecondary;
        Page()->mouseDown(press);
        Page()->mouseUp(press);
    };
    rightClick(Find("p2"));
    EXPECT_EQ(menus.LastTitles(), (std::vector<std::string>{"Copy", "Add Note"}));
    ASSERT_TRUE(menus.Choose("Add Note"));
    Settle();
    std::vector<FlowPara*> notes = NotesOf(*book);
    ASSERT_EQ(notes.size(), 1u);
    FlowPara* note = notes[0];
    EXPECT_EQ(note->parent, Find("p2"));
    ASSERT_TRUE(field.IsEditing()) << "the new note's editor opens by itself";
    EXPECT_EQ(field.begun, 1);
    EXPECT_EQ(field.text, "NOTE");
    EXPECT_EQ(field.start, TextEditor::Start::kAllSelected);
    // The field shows the note in the book's font and size.
    EXPECT_EQ(field.look.fontFace, std::string(Options::GetText(kOptBookFontFace).Text()));
    EXPECT_EQ(field.look.fontSize, Options::GetInt(kOptBookFontSize));
    ASSERT_NE(ViewOf(note), nullptr);
    EXPECT_EQ(field.rect.x, ViewOf(note)->frame().x + 38);
    field.text = "Seen in the window.";
    field.End(true);  // Return
    Settle();
    EXPECT_EQ(S(note->text), "Seen in the window.");
    ExpectStoredNotesAreTheBooks(*book, Stored());
    EXPECT_FALSE(field.IsEditing()) << "an edited note is not opened again";
    // The view report tells the page and where the note and its paragraph are.
    const std::string report = viewrectreport::Describe(*view, view->bounds(), "book");
    const ViewRect at = ViewOf(note)->convertRectToView(ViewOf(note)->bounds(), nullptr);
    EXPECT_NE(report.find("\npage 0 0 600 800 number=" + std::to_string(Page()->getPageNumber()) + "\n"),
              std::string::npos) << report;
    EXPECT_NE(report.find("\ntext " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " " +
                          std::to_string(int(at.width)) + " " + std::to_string(int(at.height)) +
                          " note=1 \"Seen in the window.\"\n"),
              std::string::npos) << report;
    EXPECT_NE(report.find(" note=0 \"Paragraph 2 of the first chapter.\"\n"), std::string::npos) << report;

    rightClick(note);
    EXPECT_EQ(menus.LastTitles(), (std::vector<std::string>{"Copy", "Edit Note", "Delete Note"}));
    ASSERT_TRUE(menus.Choose("Edit Note"));
    ASSERT_TRUE(field.IsEditing());
    EXPECT_EQ(field.text, "Seen in the window.");
    EXPECT_EQ(field.start, TextEditor::Start::kCaretAtEnd);
    field.text = "Changed, then Escape.";
    field.End(false);
    Settle();
    EXPECT_EQ(S(note->text), "Seen in the window.");

    rightClick(note);
    ASSERT_TRUE(menus.Choose("Delete Note"));
    Settle();
    EXPECT_TRUE(NotesOf(*book).empty());
    ExpectStoredNotesAreTheBooks(*book, Stored());
}

TEST_F(NotesTest, ClicksOnNotesOpenAndEndTheEditor) {
    FlowPara* a = AddNoteTo(Find("p1"));
    FlowPara* b = AddNoteTo(Find("p4"));
    ASSERT_TRUE(a && b);
    // A click on a note's bookmark opens the editor of its text.
    TgBookPageView* page = Page();
    View* icon = nullptr;
    for (View* v : page->subviews())
        if (dynamic_cast<BookImageView*>(v) && page->flowOfView(v) == a) icon = v;
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(page->viewOfNotesImage(icon), ViewOf(a));
    const ViewRect r = icon->frame();
    EXPECT_TRUE(page->noteMouseDown(ViewPoint{r.midX(), r.y + r.height / 2}, 0));
    ASSERT_TRUE(page->noteEditor().isEditing());
    EXPECT_EQ(page->targetForMenu(), ViewOf(a));
    page->noteEditor().type("First.");
    // A click on another note ends this edit (kept) and does nothing more.
    const ViewRect rb = ViewOf(b)->frame();
    EXPECT_TRUE(page->noteMouseDown(ViewPoint{rb.midX(), rb.y + 2}, 0));
    Settle();
    EXPECT_EQ(S(a->text), "First.");
    page = Page();
    EXPECT_FALSE(page->noteEditor().isEditing());
    // A control click on a note opens no editor; a click on plain text neither.
    const ViewRect rb2 = ViewOf(b)->frame();
    EXPECT_FALSE(page->noteMouseDown(ViewPoint{rb2.midX(), rb2.y + 2}, kModifierControl));
    const ViewRect plain = ViewOf(Find("p5"))->frame();
    EXPECT_FALSE(page->noteMouseDown(ViewPoint{plain.midX(), plain.y + 2}, 0));
    EXPECT_FALSE(page->noteEditor().isEditing());
    // Through the page's mouse events: the press on a note opens its editor and its release is
    // no tap (which would show or hide the status bars); a right press ends the edit and opens
    // no editor.
    const bool bars = view->statusBarIsActive();
    MouseEvent press;
    press.location = ViewPoint{rb2.midX(), rb2.y + 2};
    press.button = MouseButton::kSecondary;
    page->mouseDown(press);
    EXPECT_FALSE(page->noteEditor().isEditing());
    EXPECT_EQ(page->targetForMenu(), ViewOf(b)) << "the note's context menu";
    page->mouseUp(press);
    press.button = MouseButton::kPrimary;
    page->mouseDown(press);
    EXPECT_TRUE(page->noteEditor().isEditing());
    page->mouseUp(press);
    EXPECT_EQ(view->statusBarIsActive(), bars);
    // Copying all notes ends the edit first: the copy holds what was typed.
    page->noteEditor().select(0, 100);
    page->noteEditor().type("Typed before the copy.");
    view->executeUICmd(CgBookView::kCmdCopyAllNotes);
    EXPECT_NE(S(ui.clipboard).find("Typed before the copy."), std::string::npos) << S(ui.clipboard);
    Settle();
    page = Page();
    // So does saving the notes to a file.
    ASSERT_TRUE(page->selectNote(b));
    page->noteEditor().select(0, 100);
    page->noteEditor().type("Typed before the save.");
    {
        ScratchFolder folder;
        RecordingFileChooser chooser;
        chooser.answers = {folder.Path("notes.folian")};
        view->executeUICmd(443);
        EXPECT_NE(ReadWholeFile(folder.Path("notes.folian")).find("Typed before the save."),
                  std::string::npos);
    }
    Settle();
    page = Page();
    Settle();
    page = Page();
    // The book view's selectNote path and its ending before the book is rebuilt.
    ASSERT_TRUE(page->selectNote(b));
    page->noteEditor().select(0, 100);
    page->noteEditor().type("Ended by the rebuild.");
    view->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    Settle();
    EXPECT_EQ(S(b->text), "Ended by the rebuild.");
    ExpectStoredNotesAreTheBooks(*book, Stored());
}

TEST_F(NotesTest, DeleteCopyAndPasteOfNotes) {
    FlowPara* a = AddNoteTo(Find("p2"));
    FlowPara* b = AddNoteTo(Find("p8"));
    ASSERT_TRUE(a && b);
    Target(a)->performNoteMenuItem(TgBookPageView::kMenuDeleteNote);
    Settle();
    ASSERT_EQ(NotesOf(*book).size(), 1u);
    // Delete on a paragraph that is no note does nothing.
    Target(Find("p1"))->deleteNote();
    Settle();
    EXPECT_EQ(NotesOf(*book).size(), 1u);

    // Copy all notes; pasted into a fresh view of a fresh copy, every anchor is found: the
    // notes are merged and the book is formatted again with them.
    view->executeUICmd(CgBookView::kCmdCopyAllNotes);
    const std::string copied = S(ui.clipboard);
    EXPECT_EQ(copied, NotesText(*book));
    book = ReadSource();
    Show();
    Target(Find("p1"))->paste();
    EXPECT_EQ(Page()->targetForMenu(), nullptr);
    Settle();
    ASSERT_EQ(NotesOf(*book).size(), 1u);
    EXPECT_EQ(NotesOf(*book)[0]->parent, Find("p8"));
    EXPECT_NE(view->goPageLayout()->BlockOfFlow(NotesOf(*book)[0]), nullptr);
    ExpectStoredNotesAreTheBooks(*book, Stored());
    // Pasting the same notes again adds nothing.
    Target(Find("p1"))->paste();
    Settle();
    EXPECT_EQ(NotesOf(*book).size(), 1u);
}

TEST_F(NotesTest, PastedNotesWithAMissingAnchorBecomeOneNoteAtTheTarget) {
    ui.clipboard = "::book(#nb) notes=1\n\n::p(#aaaaaa) loc=\"one+3\"\nFound.\n\n"
                   "::p(#bbbbbb) loc=\"gone+1\"\nLost one.\n\n::p(#cccccc) loc=\"gone+2\"\nLost two.";
    Target(Find("p5"))->paste();
    Settle();
    std::vector<FlowPara*> notes = NotesOf(*book);
    ASSERT_EQ(notes.size(), 2u);
    FlowPara* found = dynamic_cast<FlowPara*>(Find("aaaaaa"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->parent, Find("p2"));
    // Only the notes that found no place, once each.
    const FlowPara* joined = notes[0] == found ? notes[1] : notes[0];
    EXPECT_EQ(joined->parent, Find("p5"));
    EXPECT_EQ(S(joined->text), "Lost one.\nLost two.");
    ExpectStoredNotesAreTheBooks(*book, Stored());
}

// Only paragraphs become notes: another element of a pasted notes book is left out, so it
// never turns up in the book's own text.
TEST_F(NotesTest, PastedNotesBooksGiveParagraphNotesOnly) {
    String8 before;
    ASSERT_TRUE(WriteFlowToString(*book, before));
    ui.clipboard = "::book(#nb) notes=1\n\n::img(#im) loc=\"one+2\" src=\"x.png\"\n\n"
                   "::c(#cm) loc=\"one+2\"\nA comment.\n\n::p(#nn) loc=\"one+2\"\nA note.\n\n"
                   "::p loc=\"one+3\"";
    // Pasted twice: the empty note without an id (marked, its text changes) is not doubled.
    for (int twice = 0; twice < 2; ++twice) {
        Target(Find("p4"))->paste();
        Settle();
    }
    std::vector<FlowPara*> notes = NotesOf(*book);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(S(notes[0]->element.id), "nn");
    EXPECT_EQ(Find("p1")->ChildCount(), 1);
    EXPECT_EQ(Find("p2")->ChildCount(), 1);
    String8 after;
    ASSERT_TRUE(WriteFlowToString(*book, after));
    EXPECT_EQ(S(after), S(before));
    ExpectStoredNotesAreTheBooks(*book, Stored());
}

// Text pasted on a note goes to the note's own place: a note under a note would never be
// stored.
TEST_F(NotesTest, PastedOnANoteGoesToItsParagraph) {
    FlowPara* note = AddNoteTo(Find("p5"));
    ASSERT_NE(note, nullptr);
    ui.clipboard = "Second thoughts.";
    Target(note)->paste();
    Settle();
    EXPECT_EQ(note->ChildCount(), 0);
    EXPECT_EQ(Find("p5")->ChildCount(), 2);
    ExpectStoredNotesAreTheBooks(*book, Stored());
}

// Plain texts: with no paragraph under the menu nothing is added but the notes are stored
// again; otherwise the text becomes a note (a blank one "EMPTY").
TEST_F(NotesTest, PastedPlainText) {
    ReaderSystemHooks().textSettings[kKey] = "stale";
    ui.clipboard = "Pasted words.";
    Page()->paste();
    Settle();
    EXPECT_TRUE(NotesOf(*book).empty());
    EXPECT_EQ(Stored(), "\n\n::book(#nb) format=2 notes=1\n\n::c 0 notes");

    struct Case {
        std::string clipboard;
        std::string text;  // of the new note
    };
    const Case cases[] = {
        {"Pasted words.", "Pasted words."},
        {" \t ", "EMPTY"},
        {std::string("NUL\0bytes\0dropped", 17), "NULbytesdropped"},
        {"bad \xff\xfe UTF-8", "bad \xEF\xBF\xBD\xEF\xBF\xBD UTF-8"},
        {"::book(#x)\n\n::p A book, not a notes book.", "::book(#x)\n\n::p A book, not a notes book."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (FlowPara* note : NotesOf(*book)) {
            Target(note)->deleteNote();
            Settle();
        }
        ui.clipboard.AssignBytes(c.clipboard.data(), static_cast<int>(c.clipboard.size()));
        Target(Find("p6"))->paste();
        Settle();
        std::vector<FlowPara*> notes = NotesOf(*book);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0]->parent, Find("p6"));
        EXPECT_EQ(S(notes[0]->text), c.text);
        EXPECT_TRUE(notes[0]->text.IsValidUTF8());
        ExpectStoredNotesAreTheBooks(*book, Stored());
    }
}

// Clipboard texts too large for a note or for the settings are refused with one message, and
// nothing changes.
TEST_F(NotesTest, OversizedClipboardTextsAreRefused) {
    ASSERT_NE(AddNoteTo(Find("p1")), nullptr);
    const std::string before = Stored();
    const std::string bookBefore = NotesText(*book);
    for (const int64_t size : {inputlimits::kMaxNoteBytes + 1, int64_t{10} << 20}) {
        SCOPED_TRACE(size);
        AlertQueue::Clear();
        const std::string text(static_cast<size_t>(size), 'w');
        ui.clipboard.AssignBytes(text.data(), static_cast<int>(text.size()));
        Target(Find("p2"))->paste();
        Settle();
        EXPECT_EQ(AlertQueue::Count(), 1);
        AlertRecord shown;
        ASSERT_TRUE(AlertQueue::TakeNext(shown));
        EXPECT_EQ(shown.stringId, kStrPasteTooLarge);
        EXPECT_NE(S(shown.text).find(std::to_string(size)), std::string::npos) << S(shown.text);
        EXPECT_EQ(NotesText(*book), bookBefore);
        EXPECT_EQ(Stored(), before);
    }
}

// Notes larger than the settings keep for them are refused and told once; they stay in the
// book, and are stored again once they fit.
TEST(NotesStoreTest, NotesTooLargeForTheSettingsAreToldOnceAndKept) {
    EnsureReaderEnvironment();
    AlertQueue::Clear();
    auto book = ReadSource();
    ASSERT_TRUE(book);
    Flow* anchor = book->FindById(String8("p3"));
    const std::string big(60000, 'n');
    std::vector<FlowPara*> hung;
    for (int64_t total = 0; total <= inputlimits::kMaxNotesBytes; total += static_cast<int64_t>(big.size())) {
        auto* note = new FlowPara();
        MakeRandomNoteId(note->element.id.Edit(), book.get());
        note->SetText(String8(big.c_str()));
        note->SetNote(true);
        anchor->AddChild(note);
        hung.push_back(note);
    }
    auto& settings = ReaderSystemHooks().textSettings;
    settings[kKey] = "before";
    EXPECT_FALSE(WriteNotesToSettings(*book));
    EXPECT_FALSE(WriteNotesToSettings(*book));
    EXPECT_EQ(AlertQueue::Count(), 1);
    AlertRecord told;
    ASSERT_TRUE(AlertQueue::TakeNext(told));
    EXPECT_EQ(told.stringId, kStrNotesTooLarge);
    EXPECT_EQ(settings[kKey], "before");
    EXPECT_EQ(NotesOf(*book).size(), hung.size());
    for (size_t i = 1; i < hung.size(); ++i) anchor->DeleteChild(hung[i]);
    EXPECT_TRUE(WriteNotesToSettings(*book));
    EXPECT_EQ(settings[kKey], StoredText(*book));
    settings.erase(kKey);
    AlertQueue::Clear();
}

// A notes book of 100,000 notes on one paragraph: merged once each, stored, no hang.
TEST_F(NotesTest, APastedNotesBookWithAHundredThousandNotes) {
    std::string notes = "::book(#nb) notes=1\n\n";
    notes.reserve(4 << 20);
    for (int i = 0; i < 100000; ++i)
        notes += "::p(#n" + std::to_string(i) + ") loc=\"two+3\"\nN" + std::to_string(i) + "\n\n";
    ASSERT_LT(static_cast<int64_t>(notes.size()), inputlimits::kMaxNotesBytes);
    ui.clipboard = String8(notes.c_str());
    Target(Find("p7"))->paste();
    // The view is built again on the next turn of the main queue; it is not waited for here.
    view.reset();
    MainQueue::Drain();
    EXPECT_EQ(Find("p8")->ChildCount(), 100000);
    EXPECT_EQ(Stored(), StoredText(*book));
}

// A note editor open while its page is replaced ends, and what was typed reaches the note once
// the layout change is over; no view or editor reaches the old frames.
TEST_F(NotesTest, AnOpenEditorSurvivesItsPageBeingReplaced) {
    struct Case {
        const char* name;
        std::function<void(CgBookView&)> replace;
    };
    const Case cases[] = {
        {"a new font size", [](CgBookView&) { Options::SetInt(kOptBookFontSize, 14); }},
        {"a narrower view", [](CgBookView& v) { v.setVisibleSize(500, 700); }},
        {"the sepia option", [](CgBookView&) { Options::SetInt(kOptBookSepia, 1); }},
        {"the book built again", [](CgBookView& v) { v.forceReformat(); MainQueue::Drain(); }},
        {"another note added",
         [](CgBookView& v) {
             TgBookPageView* page = v.currentPage();
             for (View* s : page->subviews())
                 if (dynamic_cast<TgBookTextView*>(s) && !page->viewIsNote(s)) {
                     ASSERT_TRUE(page->showMenuControllerForView(s));
                     page->addNote();
                     return;
                 }
         }},
        {"the page scrolled out of reach",
         [](CgBookView& v) {
             v.goPageLayout()->GoToPage(v.goPageLayout()->NumberOfPages(), false);
             v.updateView();
         }},
        {"the view going", [](CgBookView& v) { v.cleanupBeforeDelete(); }},
    };
    RecordingTextEditor field;  // the desktop's field, as a window would show it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case of its own: the notes stored by the case before would stay in the store.
        ReaderSystemHooks().textSettings.erase(kKey);
        book = ReadSource();
        Show();
        FlowPara* note = AddNoteTo(Find("p2"));
        ASSERT_NE(note, nullptr);
        CgNoteEditor* editor = ClickOn(note);
        ASSERT_TRUE(editor && editor->isEditing());
        ASSERT_TRUE(field.IsEditing());
        const std::string typed = std::string("Typed before ") + c.name + ".";
        field.text = typed;
        const ViewRef page(Page());
        c.replace(*view);
        EXPECT_EQ(page.Get(), nullptr) << "the page was replaced";
        // The edit ended; only a note added meanwhile has its own editor open.
        EXPECT_TRUE(!field.IsEditing() || field.text == "NOTE") << field.text;
        MainQueue::Drain();
        EXPECT_EQ(S(note->text), typed);
        ExpectStoredNotesAreTheBooks(*book, Stored());
        view.reset();  // its workers end before the options change back
        MainQueue::Drain();
        Options::SetInt(kOptBookFontSize, 12);
        Options::SetInt(kOptBookSepia, 0);
    }
}

// --- The storm --------------------------------------------------------------------------------

void NotesTest::Storm(uint32_t seed, int steps, const std::function<void(int step)>& after,
                      bool settle) {
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    static const char* const kWords[] = {"ko", "atari", "**tesuji**", "sente", "gote", "ladder", " ", "\n", "::p"};
    auto words = [&] {
        std::string text;
        for (int i = pick(6); i >= 0; --i) text += std::string(kWords[pick(9)]) + (pick(4) ? " " : "");
        return text;
    };
    for (int step = 0; step < steps; ++step) {
        // A note added opens its editor once a page shows it: the user types into it or keeps
        // its word, and presses Return.
        for (TgBookPageView* shown : view->pageViews()) {
            if (!shown->noteEditor().isEditing()) continue;
            if (pick(2) == 0) shown->noteEditor().type(words());
            shown->noteEditor().pressReturn();
            break;  // the pages may have been replaced
        }
        // Without settling, the current page may wait for its section's merge.
        if (!view->currentPage()) MainQueue::Drain();
        if (!view->currentPage()) view->forceLayoutAndFormatAll();
        TgBookPageView* page = Page();
        ASSERT_NE(page, nullptr) << step;
        std::vector<View*> notes, others;
        for (View* v : page->subviews()) {
            if (dynamic_cast<TgBookTextView*>(v)) (page->viewIsNote(v) ? notes : others).push_back(v);
            if (dynamic_cast<TgDiagramView*>(v)) others.push_back(v);
        }
        const int op = others.empty() ? 9 : pick(10);  // a page of notes alone is turned
        if (op < 3 || (notes.empty() && op < 8)) {  // add
            ASSERT_TRUE(page->showMenuControllerForView(others[pick(static_cast<int>(others.size()))]));
            page->addNote();
        } else if (op < 5) {  // edit: typed over, kept, cancelled or emptied
            View* v = notes[pick(static_cast<int>(notes.size()))];
            const ViewRect r = v->frame();
            ASSERT_TRUE(page->noteMouseDown(ViewPoint{r.midX(), r.y + 1}, 0)) << step;
            CgNoteEditor& editor = page->noteEditor();
            ASSERT_TRUE(editor.isEditing()) << step;
            if (pick(5) == 0) editor.select(0, 1000);
            editor.type(pick(8) == 0 ? std::string(" ") : words());
            if (pick(6) == 0)
                editor.pressEscape();
            else
                editor.pressReturn();
        } else if (op < 7) {  // delete
            ASSERT_TRUE(page->showMenuControllerForView(notes[pick(static_cast<int>(notes.size()))]));
            page->deleteNote();
        } else if (op < 9) {  // paste a text, the book's own notes or notes of other places
            const int kind = pick(3);
            if (kind == 0) {
                ui.clipboard = String8(words().c_str());
            } else if (kind == 1) {
                ui.clipboard = String8(NotesText(*book).c_str());
            } else {
                String8 id;
                MakeRandomNoteId(id);
                const std::string loc = pick(4) ? (pick(2) ? "one+" : "two+") + std::to_string(pick(8)) : "elsewhere+1";
                ui.clipboard = String8(("::book(#nb) notes=1\n\n::p(#" + S(id) + ") loc=\"" + loc + "\"\n" + words() + ".").c_str());
            }
            if (pick(5) != 0) {
                ASSERT_TRUE(page->showMenuControllerForView(others[pick(static_cast<int>(others.size()))]));
            }
            page->paste();
        } else {  // turn the page
            if (pick(2) && !others.empty())
                view->goToNextPage();
            else
                view->goToPreviousPage();
        }
        if (settle) {
            MainQueue::Drain();
            view->forceLayoutAndFormatAll();
        } else if (step % 3 == 0) {
            (void)MainQueue::Drain();  // some merges in between, the rest while workers run
        }
        after(step);
        if (HasFatalFailure()) return;
    }
}

TEST_F(NotesTest, AfterAThousandRandomChangesTheStoredNotesAreTheBooks) {
    int changes = 0;
    std::string last = Stored();
    Storm(20261212, 1000, [&](int step) {
        SCOPED_TRACE(step);
        const std::string stored = Stored();
        if (stored != last) ++changes;
        last = stored;
        // Every step: the stored text is the book's notes; now and then read back in full.
        ASSERT_EQ(stored, StoredText(*book));
        if (step % 100 == 99) ExpectStoredNotesAreTheBooks(*book, stored);
    });
    ExpectStoredNotesAreTheBooks(*book, Stored());
    EXPECT_GT(changes, 300);
    EXPECT_FALSE(NotesOf(*book).empty());
}

// Changes made while the workers format the sections they touch (the thread tests run this
// under ThreadSanitizer): the stored notes are the book's after every step, and the pages end
// as a fresh format of the book with its notes.
TEST_F(NotesTest, ChangesWhileWorkersFormat) {
    Storm(7, 300, [&](int step) { ASSERT_EQ(Stored(), StoredText(*book)) << step; }, false);
    Settle();
    ExpectStoredNotesAreTheBooks(*book, Stored());
    TgGoPageLayout* layout = view->goPageLayout();
    for (FlowPara* note : NotesOf(*book)) EXPECT_NE(layout->BlockOfFlow(note), nullptr);
    // Every page: the flow and rectangle of each frame.
    auto pages = [](TgGoPageLayout& l) {
        std::vector<std::string> out;
        for (int n = 1; n <= l.NumberOfPages(); ++n) {
            std::vector<BookFrame*> frames;
            l.GetPageFrames(n, 0, frames);
            std::string page;
            for (const BookFrame* f : frames) {
                const Flow* flow = f->block ? f->block->flow : nullptr;
                page += (flow ? S(flow->element.id) : std::string("-")) + "@" + std::to_string(f->rect.x) + "," +
                        std::to_string(f->rect.y) + "," + std::to_string(f->rect.w) + "," + std::to_string(f->rect.h) + " ";
            }
            out.push_back(page);
        }
        return out;
    };
    auto fresh = std::make_unique<CgBookView>(ViewRect{0, 0, 600, 800});
    fresh->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    fresh->setVisibleSize(600, 800);
    fresh->forceLayoutAndFormatAll();
    EXPECT_EQ(pages(*layout), pages(*fresh->goPageLayout()));
}

// --- The real settings store ------------------------------------------------------------------

// The real system hooks on a settings folder for one test; the reader tests' fake ones again
// afterwards.
class RealSettings {
  public:
    explicit RealSettings(const std::string& folder) : m_fake(gSystemHooks), m_real(std::make_unique<SystemHooksLinux>(folder)) {}
    ~RealSettings() {
        m_real.reset();
        gSystemHooks = m_fake;
    }
    SystemHooksLinux& hooks() { return *m_real; }

  private:
    SystemHooks* m_fake;
    std::unique_ptr<SystemHooksLinux> m_real;
};

// The stored notes text of the settings file in folder; "(unreadable)" when the file does not
// load as it is.
std::string StoredInFile(const std::string& folder) {
    SettingsStore store;
    if (!store.Load(folder + "/" + SettingsStore::kFileName) || !store.Problem().empty())
        return "(unreadable) " + store.Problem();
    String8 text;
    store.GetText(kKey, text, String8("(none)"));
    return S(text);
}

// A settings folder that cannot be written: the failure is told once, the notes stay in the
// book, and the next change once the folder is back stores all of them.
TEST_F(NotesTest, AFailingSettingsFolderIsReportedOnceAndCaughtUpLater) {
    ScratchFolder temp;
    const std::string folder = temp.Path("config");
    RealSettings settings(folder);
    ASSERT_NE(AddNoteTo(Find("p1")), nullptr);
    EXPECT_EQ(StoredInFile(folder), StoredText(*book));
    AlertQueue::Clear();

    ASSERT_EQ(rename(folder.c_str(), temp.Path("moved").c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(folder, "a file where the folder was"));
    ASSERT_NE(AddNoteTo(Find("p2")), nullptr);
    ASSERT_NE(AddNoteTo(Find("p3")), nullptr);
    EXPECT_EQ(AlertQueue::Count(), 1) << "one message for the two failed stores";
    EXPECT_EQ(NotesOf(*book).size(), 3u);

    ASSERT_EQ(unlink(folder.c_str()), 0);
    ASSERT_EQ(rename(temp.Path("moved").c_str(), folder.c_str()), 0);
    CgNoteEditor* editor = ClickOn(NotesOf(*book)[0]);
    ASSERT_TRUE(editor);
    editor->type("Stored again.");
    editor->pressReturn();
    Settle();
    EXPECT_EQ(AlertQueue::Count(), 1);
    EXPECT_EQ(StoredInFile(folder), StoredText(*book));
    EXPECT_EQ(NotesOf(*book).size(), 3u);
}

// Rounds of "add:TAG" below: each adds a note and then edits it.
constexpr int kSharedRounds = 30;

// One run of the tests below, in a process of its own on the real settings store:
// "write" makes notes and leaves the expected text beside the settings folder; "read" restores
// them in a fresh copy of the book; "kill:N" runs the storm and dies while committing the Nth
// save of the settings file, leaving the notes text before and at that save beside it;
// "add:TAG" adds kSharedRounds notes, each edited to "TAG note N", while another run may do
// the same on the same settings file.
TEST_F(NotesTest, ChildRun) {
    const char* mode = getenv(kChildModeVar);
    if (mode == nullptr) GTEST_SKIP() << "runs only as a child of the real-store tests";
    const XdgFolders folders = XdgFolders::FromEnvironment();
    const std::string base = folders.settings + "/..";
    RealSettings settings(folders.settings);
    const std::string run(mode);
    if (run == "write") {
        FlowPara* a = AddNoteTo(Find("p2"));
        FlowPara* b = AddNoteTo(Find("p9"));
        ASSERT_NE(AddNoteTo(Find("p4")), nullptr);
        ASSERT_TRUE(a && b);
        CgNoteEditor* editor = ClickOn(a);
        ASSERT_TRUE(editor);
        editor->type("Written by the **first** run.");
        editor->pressReturn();
        Settle();
        Target(b)->deleteNote();
        Settle();
        ASSERT_TRUE(WriteWholeFile(base + "/expected.txt", StoredText(*book)));
    } else if (run == "read") {
        auto fresh = ReadSource();
        bool notFound = true;
        EXPECT_EQ(RestoreNotes(*fresh, &notFound), 2);
        EXPECT_FALSE(notFound);
        EXPECT_EQ(StoredText(*fresh), ReadWholeFile(base + "/expected.txt"));
    } else if (run.rfind("kill:", 0) == 0) {
        const int killAt = std::atoi(run.c_str() + 5);
        int commits = 0;
        std::string committed = StoredInFile(folders.settings);
        settings.hooks().Store().SetBeforeCommitHook([&] {
            const std::string now = StoredText(*book);
            if (++commits == killAt) {
                (void)WriteWholeFile(base + "/old.txt", committed);
                (void)WriteWholeFile(base + "/new.txt", now);
                raise(SIGKILL);
            }
            committed = now;
        });
        Storm(static_cast<uint32_t>(killAt), 100000, [](int) {});
    } else if (run.rfind("add:", 0) == 0) {
        const std::string tag = run.substr(4);
        for (int round = 0; round < kSharedRounds; ++round) {
            FlowPara* note = AddNoteTo(Find(("p" + std::to_string(round % 12 + 1)).c_str()));
            ASSERT_NE(note, nullptr);
            CgNoteEditor* editor = ClickOn(note);
            ASSERT_TRUE(editor);
            editor->type((tag + " note " + std::to_string(round)).c_str());
            editor->pressReturn();
            Settle();
        }
    }
}

TEST(NotesRealStoreTest, StoredByOneProcessAndReadByAnother) {
    ScratchFolder temp;
    const std::string base = RootOf(temp);
    ASSERT_EQ(RunTestInChild(base, "test_reader", "NotesTest.ChildRun", kChildModeVar, "write"), 0);
    const std::string expected = ReadWholeFile(base + "/expected.txt");
    EXPECT_NE(expected.find("Written by the **first** run."), std::string::npos) << expected;
    EXPECT_EQ(StoredInFile(base + "/config"), expected);
    ASSERT_EQ(RunTestInChild(base, "test_reader", "NotesTest.ChildRun", kChildModeVar, "read"), 0);
}

// Issue 88: two programs showing one book, each adding notes, stored only the notes of the
// one that stored last. Two processes add and edit notes at once, round after round; the
// settings file ends with every note of both, as each last edited it.
TEST(NotesRealStoreTest, TwoProcessesAddingNotesToOneBookKeepEveryNote) {
    ScratchFolder temp;
    const std::string base = RootOf(temp);
    const int first = StartTestInChild(base, "test_reader", "NotesTest.ChildRun", kChildModeVar, "add:first");
    const int second = StartTestInChild(base, "test_reader", "NotesTest.ChildRun", kChildModeVar, "add:second");
    EXPECT_EQ(WaitForTestChild(first), 0);
    EXPECT_EQ(WaitForTestChild(second), 0);
    std::multiset<std::string> expected;
    for (const char* tag : {"first", "second"})
        for (int round = 0; round < kSharedRounds; ++round)
            expected.insert(std::string(tag) + " note " + std::to_string(round));
    const std::string stored = StoredInFile(base + "/config");
    std::unique_ptr<FlowBook> notes(ReadFlowBookFromString(String8(stored.c_str())));
    ASSERT_TRUE(notes) << stored;
    auto book = ReadSource();
    bool notFound = true;
    EXPECT_EQ(book->MergeNotes(*notes, &notFound), 2 * kSharedRounds);
    EXPECT_FALSE(notFound);
    std::multiset<std::string> texts;
    for (FlowPara* note : NotesOf(*book)) texts.insert(S(note->text));
    EXPECT_EQ(texts, expected) << stored;
}

// Killed while its new settings file is written but not yet in place: the file on disk loads
// and holds the notes of the save before (or, had the rename been done, of this one).
TEST(NotesRealStoreTest, AWriterKilledMidStormLeavesTheOldOrTheNewNotes) {
    for (const int killAt : {1, 2, 17, 60}) {
        SCOPED_TRACE(killAt);
        ScratchFolder temp;
        const std::string base = RootOf(temp);
        const std::string mode = "kill:" + std::to_string(killAt);
        EXPECT_EQ(RunTestInChild(base, "test_reader", "NotesTest.ChildRun", kChildModeVar, mode.c_str()), -1)
            << "the child dies by its kill";
        const std::string old = ReadWholeFile(base + "/old.txt");
        const std::string now = ReadWholeFile(base + "/new.txt");
        ASSERT_FALSE(now.empty()) << "the storm reached its save";
        const std::string onDisk = StoredInFile(base + "/config");
        EXPECT_TRUE(onDisk == old || onDisk == now) << onDisk;
    }
}

}  // namespace
