// CgBookView: the pages' note editors, the note to open next, and the layout built again after
// notes were merged.
#include "book/BookBlock.h"
#include "book/FlowPara.h"
#include "foundation/MainQueue.h"
#include "reader/CgBookView.h"
#include "reader/NoteEdits.h"
#include "reader/TgBookPageView.h"
#include "reader/TgGoPageLayout.h"

void CgBookView::endNotesEditing() {
    // Ending an edit changes the layout, which may replace the pages: each is looked at only
    // while it lives.
    std::vector<ViewRef> pages;
    for (TgBookPageView* page : pageViews()) pages.emplace_back(page);
    for (const ViewRef& ref : pages)
        if (auto* page = dynamic_cast<TgBookPageView*>(ref.Get())) page->endNotesEditing();
}

FlowPara* CgBookView::findNotesFlowtoActivate() const {
    for (TgBookPageView* page : pageViews())
        if (FlowPara* note = page->findNotesFlowtoActivate()) return note;
    return nullptr;
}

void CgBookView::setNotesFlowToActivate(FlowPara* note) {
    m_noteToActivate = note;
    m_noteToActivateId = note ? note->element.id.Get() : String8();
}

FlowPara* CgBookView::notesFlowToActivate() const {
    return m_layout ? noteedits::LiveNote(*m_layout, m_noteToActivate, m_noteToActivateId) : nullptr;
}

void CgBookView::openNoteToActivate() {
    FlowPara* note = notesFlowToActivate();
    const BookBlock* block = note ? m_layout->BlockOfFlow(note) : nullptr;
    if (!block) return;
    for (TgBookPageView* page : pageViews()) {
        if (!page->viewOfBlock(block)) continue;
        // Cleared first: opening the editor ends another edit, which lays the pages out again.
        setNotesFlowToActivate(nullptr);
        (void)page->selectNote(note);
        return;
    }
}

void CgBookView::forceReformat() {
    const ViewRef self(this);
    MainQueue::Post([self] {
        auto* view = dynamic_cast<CgBookView*>(self.Get());
        FlowBook* book = view && view->m_layout ? view->m_layout->GetBook() : nullptr;
        if (!book) return;
        view->initViewForFlowBook(book, view->m_expandInline, view->m_showErrors,
                                  view->m_showComments, view->m_languages);
    });
}

void CgBookView::pasteNotes() {
    TgBookPageView* shown = currentPage();
    TgBookPageView* target = shown && shown->targetForMenu() ? shown : nullptr;
    for (TgBookPageView* page : pageViews())
        if (!target && page->targetForMenu()) target = page;
    if (!target && shown && shown->targetFirstParagraph()) target = shown;
    // The paste may replace every page, the target's too: nothing is looked at after it.
    if (target) target->paste();
}
