// TgBookPageView: the reader's notes on the page: adding, editing, deleting, pasting and copying
// them, clicks on notes and the note editor.
//
// Every change of a note changes the layout's blocks, and the layout then replaces the frames
// of every page, this one included: the page may be gone when a change returns. So each
// operation takes what it needs from the page first (the layout, the book view, the note) and
// looks at the page again only through a ViewRef.
#include <memory>
#include <string>
#include <vector>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowPara.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "reader/BookImageView.h"
#include "reader/BookTextView.h"
#include "reader/CgBookView.h"
#include "reader/CgNoteEditor.h"
#include "reader/NoteEdits.h"
#include "reader/TgBookPageView.h"
#include "reader/TgGoPageLayout.h"

namespace {

// What a note change needs after the page is gone: the layout and the book view to redraw.
struct NoteChange {
    TgGoPageLayout* layout = nullptr;  // not owned; outlives the change
    ViewRef bookView;                  // weak: the CgBookView holding the page

    CgBookView* view() const { return dynamic_cast<CgBookView*>(bookView.Get()); }
    // The book view lays out the changed blocks and redraws.
    void relayout() const {
        if (CgBookView* v = view()) {
            v->forceLayout();
            v->setNeedsDisplay();
        }
    }
};

NoteChange ChangeOf(const TgBookPageView& page) {
    return NoteChange{page.folianLayout(), ViewRef(page.superview())};
}

// The flow of the page's menu target, after an open note edit ended: null when the edit took
// it away. The page may be gone on return.
Flow* TargetFlowAfterEditEnds(TgBookPageView& page, const NoteChange& change) {
    Flow* flow = page.flowOfView(page.targetForMenu());
    if (page.endEditingNotesView() && change.layout && !noteedits::InBook(*change.layout, flow))
        flow = nullptr;
    return flow;
}

// A new note with text ("EMPTY" when blank) under flow; the page may be gone on return.
void AddNoteFromString(const NoteChange& change, const String8& text, Flow* flow) {
    if (!flow || !change.layout) return;
    String8 clean = text;
    noteedits::CleanOutsideText(clean);
    if (noteedits::IsBlankNoteText(clean)) clean = noteedits::kEmptyNoteText;
    if (!noteedits::AcceptNoteText(clean)) return;
    (void)noteedits::AddNote(*change.layout, *flow, clean);
    change.relayout();
}

// Merges a pasted notes book into book: the notes it places are copied; those it cannot place
// become one note at the paragraph f, so no pasted note is lost or doubled. The book view (when
// it still shows the book) is laid out again.
void MergePastedNotes(FlowBook& book, const FlowBook& pasted, Flow* f, const ViewRef& bookView) {
    auto* view = dynamic_cast<CgBookView*>(bookView.Get());
    TgGoPageLayout* layout = view ? view->goPageLayout() : nullptr;
    const NoteChange change{layout && layout->GetBook() == &book ? layout : nullptr, bookView};
    bool notFound = false;
    std::vector<const Flow*> lost;
    const int merged = book.MergeNotes(pasted, &notFound, &lost);
    if (notFound && noteedits::InBook(book, f)) {
        String8 u;
        for (const Flow* note : lost) {
            const auto* para = dynamic_cast<const FlowPara*>(note);
            if (!para) continue;
            if (!u.IsEmpty()) u << "\n";
            u << para->text;
        }
        AddNoteFromString(change, u, f);
    }
    if (merged > 0 && change.layout) view->forceReformat();
}

// Room on the left of a note's text for its bookmark image.
constexpr double kNoteIconRoom = 38;

}  // namespace

CgNoteEditor& TgBookPageView::noteEditor() {
    if (!m_noteEditor) m_noteEditor = std::make_unique<CgNoteEditor>();
    return *m_noteEditor;
}

View* TgBookPageView::viewOfNotesImage(const View* view) const {
    const BookBlock* block = bookBlockOfView(view);
    if (!block) return nullptr;
    for (View* v : subviews())
        if (v != view && !dynamic_cast<BookImageView*>(v) && bookBlockOfView(v) == block) return v;
    return nullptr;
}

FlowPara* TgBookPageView::findNotesFlowtoActivate() const {
    for (View* v : subviews()) {
        if (!dynamic_cast<TgBookTextView*>(v)) continue;
        auto* para = dynamic_cast<FlowPara*>(flowOfView(v));
        if (para && para->note && para->paragraph.Text() == CgNoteEditor::kNewNoteText) return para;
    }
    return nullptr;
}

void TgBookPageView::addNote() {
    const NoteChange change = ChangeOf(*this);
    Flow* flow = TargetFlowAfterEditEnds(*this, change);
    if (!flow || !change.layout) return;
    if (auto* note = dynamic_cast<FlowPara*>(flow); note && note->note) {
        // The command on a note takes it away again.
        noteedits::RemoveNote(*change.layout, *note);
    } else if (FlowPara* added =
                   noteedits::AddNote(*change.layout, *flow, String8(CgNoteEditor::kNewNoteText))) {
        if (CgBookView* v = change.view()) v->setNotesFlowToActivate(added);
    }
    change.relayout();
}

void TgBookPageView::deleteNote() {
    if (!editingExistingNote()) return;
    const NoteChange change = ChangeOf(*this);
    const ViewRef alive(this);
    auto* note = dynamic_cast<FlowPara*>(TargetFlowAfterEditEnds(*this, change));
    if (alive.Get()) m_targetForMenu = ViewRef();
    if (!note || !change.layout) return;
    noteedits::RemoveNote(*change.layout, *note);
    change.relayout();
}

void TgBookPageView::editNote() {
    const ViewRef alive(this);
    View* target = targetForMenu();
    ViewRect r = target ? target->frame() : ViewRect{};
    r.x += kNoteIconRoom;
    r.width -= kNoteIconRoom;
    if (r.width < 0) return;
    auto* note = dynamic_cast<FlowPara*>(flowOfView(target));
    if (!note || !note->note) return;
    // Another edit ends first; its change may replace this page or the target's frame.
    if (endEditingNotesView() && (!alive.Get() || targetForMenu() != target)) return;
    note = dynamic_cast<FlowPara*>(flowOfView(target));
    if (!note || !note->note) return;

    CgNoteEditor::Appearance look;
    if (Options::NumOptions() > kOptBookFontFace) {
        look.fontFace = Options::GetText(kOptBookFontFace).Text();
        look.fontSize = Options::GetInt(kOptBookFontSize);
    }
    look.background = bookBackgroundColor();
    look.textColor = normalBookTextColor();
    // The source text is edited, so that a note's markup survives an edit.
    const std::string text(note->text.Text(), static_cast<size_t>(note->text.Length()));
    const String8 id = note->element.id;
    // Held from now: a page going has left its book view when the edit ends.
    const ViewRef bookView(superview());
    noteEditor().begin(*this, r, text, look,
                       [this, note, id, bookView](const std::string& typed, bool committed) {
                           finishEditingNote(note, id, bookView, typed, committed);
                       });
}

void TgBookPageView::finishEditingNote(const FlowPara* note, const String8& id,
                                       const ViewRef& bookView, const std::string& typed,
                                       bool committed) {
    if (!committed) {
        m_targetForMenu = ViewRef();
        return;
    }
    String8 text;
    text.AssignBytes(typed.data(), static_cast<int>(typed.size()));
    noteedits::CleanOutsideText(text);
    const NoteChange change{m_layout, bookView};
    auto apply = [note, id, text](TgGoPageLayout* layout, const NoteChange& redraw) {
        FlowPara* live = layout ? noteedits::LiveNote(*layout, note, id) : nullptr;
        if (!live || !noteedits::AcceptNoteText(text)) return;
        noteedits::SetNoteText(*layout, *live, text);
        redraw.relayout();
    };
    if (!m_releasingFrames) {
        apply(change.layout, change);
        return;
    }
    // Inside a layout change: the note is changed once it is over, in the layout the book view
    // shows then (a rebuilt layout of the same book holds the same note).
    MainQueue::Post([apply, bookView] {
        auto* view = dynamic_cast<CgBookView*>(bookView.Get());
        if (view) apply(view->goPageLayout(), NoteChange{view->goPageLayout(), bookView});
    });
}

bool TgBookPageView::selectNote(FlowPara* note) {
    if (!note || !m_layout) return false;
    const BookBlock* block = m_layout->BlockOfFlow(note);
    View* view = block ? viewOfBlock(block) : nullptr;
    if (!view) return false;
    m_targetForMenu = ViewRef(view);
    editNote();
    return true;
}

void TgBookPageView::addNoteFromString(const String8& text, Flow* flow) {
    AddNoteFromString(ChangeOf(*this), text, flow);
}

void TgBookPageView::paste() {
    const NoteChange change = ChangeOf(*this);
    const ViewRef alive(this);
    Flow* f = TargetFlowAfterEditEnds(*this, change);
    if (alive.Get()) m_targetForMenu = ViewRef();
    String8 t;
    if (!gUIHooks || !change.layout) return;
    const ClipboardFound found = gUIHooks->ReadClipboardText(t);
    if (found != ClipboardFound::kText) {
        // A text too large or too slow to read is said to be so; no text says nothing.
        if (const int32_t why = ClipboardFailureMessage(found)) PostAlert(why, kAlertWarning, false);
        return;
    }
    // Outside text: a notes book larger than the settings keep is not even read.
    if (!noteedits::AcceptNoteText(t, inputlimits::kMaxNotesBytes)) return;
    noteedits::CleanOutsideText(t);
    std::unique_ptr<FlowBook> b(ReadFlowBookFromString(t));
    if (b && b->notesBook) {
        if (FlowBook* book = f ? f->GetBook() : nullptr) {
            // The notes go into any chapter, the later ones too: once the thread making those
            // has let go of them (the window goes on meanwhile).
            const std::shared_ptr<const FlowBook> pasted(b.release());
            const ViewRef bookView = change.bookView;
            book->WhenChaptersFree([book, pasted, f, bookView] {
                MergePastedNotes(*book, *pasted, f, bookView);
            });
        }
    } else if (f) {
        AddNoteFromString(change, t, f);
    }
    noteedits::StoreNotesOf(*change.layout);
    change.relayout();
}

bool TgBookPageView::targetFirstParagraph() {
    for (View* view : subviews()) {
        if (view->isHidden() || !dynamic_cast<TgBookTextView*>(view) || !flowOfView(view)) continue;
        m_targetForMenu = ViewRef(view);
        return true;
    }
    return false;
}

void TgBookPageView::writeNotesToSettings() {
    if (m_layout) noteedits::StoreNotesOf(*m_layout);
}

bool TgBookPageView::endEditingNotesView() {
    if (!m_noteEditor || !m_noteEditor->isEditing()) return false;
    m_noteEditor->end(true);
    return true;
}

bool TgBookPageView::performNoteMenuItem(int id) {
    switch (id) {
        case kMenuAddNote: addNote(); return true;
        case kMenuDeleteNote: deleteNote(); return true;
        case kMenuEditNote: editNote(); return true;
        default: return false;
    }
}

bool TgBookPageView::noteMouseDown(ViewPoint p, uint32_t modifiers) {
    const ViewRef alive(this);
    View* v = viewAtPoint(p);
    const ViewRef clicked(v);
    if (v != targetForMenu() && endEditingNotesView()) return true;
    if (!alive.Get()) return true;
    v = clicked.Get();
    if (!(modifiers & kModifierControl) && v && viewIsNote(v)) {
        View* text = dynamic_cast<BookImageView*>(v) ? viewOfNotesImage(v) : v;
        m_targetForMenu = ViewRef(text);
        editNote();
        return true;
    }
    if (targetForMenu()) (void)endEditingNotesView();
    return false;
}
