// CgBookView: the reader's notes saved as a notes book file the user names.
#include <memory>

#include "book/FlowBook.h"
#include "foundation/AlertQueue.h"
#include "foundation/ReplacementFile.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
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

void CgBookView::saveNotesToFile() {
    if (!m_layout || !m_layout->GetBook()) return;
    FileChooser* chooser = DesktopServices::Installed().files;
    if (!chooser) return;
    endNotesEditing();  // a note being typed goes into the file too
    // The notes as they are now: later edits do not reach a file chosen afterwards.
    std::shared_ptr<FlowBook> notes(m_layout->GetBook()->ExtractNotes());
    chooser->Show(FileChooser::Mode::kSave, Translate(kStrDesktopSaveAsTitle).Text(),
                  "Notes.folian", {"folian"}, [notes](const std::string& path) {
                      if (path.empty()) return;  // cancelled
                      if (!writeNotesBookFile(*notes, path))
                          PostAlertText(kStrAlertCannotSaveFile, String8(path.c_str()),
                                        kAlertCritical, true);
                  });
}
