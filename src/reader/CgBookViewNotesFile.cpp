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
    endNotesEditing();  // a note being typed goes into the file with the text it has
    // The notes as they are now, whether or not a thread still makes the later chapters (the
    // copy does not wait for it: their notes are those it copied, which no edit changes
    // meanwhile): notes added or changed after the choice do not reach the file, which is
    // written as soon as its name is chosen.
    const std::shared_ptr<FlowBook> notes(m_layout->GetBook()->ExtractNotes());
    chooser->Show(FileChooser::Mode::kSave, Translate(kStrDesktopSaveAsTitle).Text(),
                  "Notes.folian", {"folian"}, [notes](const std::string& path) {
                      if (path.empty()) return;  // cancelled
                      if (!writeNotesBookFile(*notes, path))
                          PostAlertText(kStrAlertCannotSaveFile, String8(QuotedText(path).c_str()),
                                        kAlertCritical, true);
                  });
}
