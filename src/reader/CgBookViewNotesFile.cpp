// CgBookView: the reader's notes exported as a notes book: to a file the user names, or to the
// clipboard.
#include <memory>

#include "book/FlowBook.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/ReplacementFile.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/VisibleText.h"
#include "platform/DesktopServices.h"
#include "platform/FileChooser.h"
#include "reader/CgBookView.h"
#include "reader/TgGoPageLayout.h"

bool CgBookView::writeNotesBookFile(FlowBook& notes, const std::string& path) {
    String8 text;
    (void)WriteFlowToString(notes, text);
    return ReplacementFile::WriteWhole(String8(path.c_str()),
                                       std::string_view(text.Text(), size_t(text.Length())));
}

void CgBookView::copyAllNotes() {
    if (!gUIHooks) return;
    endNotesEditing();  // the copy holds what was typed
    FlowBook* book = m_layout ? m_layout->GetBook() : nullptr;
    if (!book) return;
    // Not once the thread making the later chapters lets go of them: the clipboard would be
    // set seconds later, over what the user copied since. Their notes are those it copied.
    std::unique_ptr<FlowBook> notes(book->ExtractNotes());
    String8 text;
    if (WriteFlowToString(*notes, text)) (void)gUIHooks->SetClipboardText(text);
}

void CgBookView::saveNotesToFile() {
    if (!m_layout || !m_layout->GetBook()) return;
    FileChooser* chooser = DesktopServices::Installed().files;
    if (!chooser) return;
    endNotesEditing();  // a note being typed goes into the file too
    // The notes as they are now: later edits do not reach a file chosen afterwards. The copy
    // reads the later chapters' notes too: once the thread making those has let go of them,
    // which may be after the name is chosen; the file is written when both are there.
    struct Export {
        std::unique_ptr<FlowBook> notes;
        std::string path;
        void writeWhenReady() const {
            if (!notes || path.empty()) return;
            if (!writeNotesBookFile(*notes, path))
                PostAlertText(kStrAlertCannotSaveFile, String8(QuotedText(path).c_str()),
                              kAlertCritical, true);
        }
    };
    const auto made = std::make_shared<Export>();
    FlowBook* book = m_layout->GetBook();
    book->WhenChaptersFree([book, made] {
        made->notes.reset(book->ExtractNotes());
        made->writeWhenReady();
    });
    chooser->Show(FileChooser::Mode::kSave, Translate(kStrDesktopSaveAsTitle).Text(),
                  "Notes.folian", {"folian"}, [made](const std::string& path) {
                      if (path.empty()) return;  // cancelled
                      made->path = path;
                      made->writeWhenReady();
                  });
}
