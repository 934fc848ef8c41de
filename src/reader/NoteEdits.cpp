// The reader's notes added, re-texted and removed on a laid-out book, and stored each time.
#include "reader/NoteEdits.h"

#include <set>
#include <string>
#include <vector>

#include "book/BookBlock.h"
#include "book/BookNotes.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "book/FolianLayout.h"
#include "foundation/AlertQueue.h"
#include "foundation/InputLimits.h"
#include "foundation/MessageTexts.h"
#include "reader/BookNotesStore.h"

namespace noteedits {

namespace {

// Whether flow is in the subtree of root.
bool Holds(const Flow& root, const Flow* flow) {
    if (&root == flow) return true;
    for (ListOf<Flow>::Iterator it(root.Children()); it; ++it)
        if (Holds(**it, flow)) return true;
    return false;
}

}  // namespace

Flow* NotePlace(Flow* flow) {
    while (flow && flow->parent && !dynamic_cast<FlowChapter*>(flow->parent)) flow = flow->parent;
    return flow && flow->parent ? flow : nullptr;
}

bool IsBlankNoteText(const String8& text) {
    return text.IsWhiteSpace();
}

void CleanOutsideText(String8& text) {
    if (text.FindChar('\0') >= 0) {
        String8 kept;
        for (int i = 0; i < text.Length(); ++i) kept.AppendChar(text[i]);  // NUL is not appended
        text = kept;
    }
    (void)text.ReplaceInvalidUTF8();
}

bool AcceptNoteText(const String8& text, int64_t limit) {
    if (text.Length() <= limit) return true;
    const std::string size = std::to_string(text.Length());
    const std::string most = std::to_string(limit);
    PostAlertText(kStrPasteTooLarge, FilledMessage(kStrPasteTooLarge, {size.c_str(), most.c_str()}),
                  kAlertWarning, true);
    return false;
}

FlowPara* AddNote(FolianLayout& layout, Flow& anchor, const String8& text) {
    Flow* place = NotePlace(&anchor);
    if (!place) return nullptr;
    // The note goes into a chapter shown, which the thread making the later ones never reads;
    // one not laid out yet may be among them.
    if (!layout.HasBlockFrom(*place))
        if (FlowBook* book = layout.GetBook()) book->WaitForBlocksAhead();
    auto* note = new FlowPara();
    MakeRandomNoteId(note->element.id.Edit(), layout.GetBook());
    note->SetText(text);
    note->SetNote(true);
    place->AddChild(note);
    layout.InsertNoteBlocks(note);
    StoreNotesOf(layout);
    return note;
}

void RemoveNote(FolianLayout& layout, FlowPara& note) {
    // Every block of the note goes before the flow does: none may keep its address. A note
    // shown is in a chapter the thread making the later ones never reads (a chapter's blocks
    // are made together); one not shown may be among those, whose blocks are made first.
    for (BookBlock* block : layout.BlocksShowing(note)) layout.DeleteBlock(block);
    // No thread may read the flow once it goes: with every chapter's blocks made, the thread
    // that made them has ended, and is joined.
    if (FlowBook* book = layout.GetBook(); book && layout.BlocksComplete())
        book->WaitForBlocksAhead();
    if (note.parent) note.parent->DeleteChild(&note);
    StoreNotesOf(layout);
}

void SetNoteText(FolianLayout& layout, FlowPara& note, const String8& text) {
    if (IsBlankNoteText(text)) {
        RemoveNote(layout, note);
        return;
    }
    if (note.text != text) layout.EditNoteText(&note, text);
    StoreNotesOf(layout);
}

bool InBook(const FolianLayout& layout, const Flow* flow) {
    const FlowBook* book = layout.GetBook();
    return book && InBook(*book, flow);
}

bool InBook(const FlowBook& book, const Flow* flow) {
    return flow && Holds(book, flow);
}

FlowPara* LiveNote(const FolianLayout& layout, const FlowPara* note, const String8& id) {
    if (!InBook(layout, note)) return nullptr;
    auto* live = const_cast<FlowPara*>(note);
    return live->note && live->element.id == id ? live : nullptr;
}

void StoreNotesOf(const FolianLayout& layout) {
    if (FlowBook* book = layout.GetBook()) StoreNotesOf(*book);
}

void StoreNotesOf(FlowBook& book) {
    // The store copies every note, the later chapters' too: once the thread making those has
    // let go of them. The book holds the work, so it lives while the work waits.
    book.WhenChaptersFree([&book] { (void)WriteNotesToSettings(book); });
}

}  // namespace noteedits
