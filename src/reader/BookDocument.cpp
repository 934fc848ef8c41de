#include "reader/BookDocument.h"

#include <filesystem>

#include "book/FlowBook.h"
#include "commands/CommandFactory.h"
#include "foundation/AlertQueue.h"
#include "foundation/MainQueue.h"
#include "foundation/StringIds.h"
#include "foundation/VisibleText.h"
#include "platform/DesktopServices.h"
#include "platform/GtkFontPanel.h"
#include "platform/GtkPrintJob.h"
#include "platform/GtkViewHost.h"
#include "platform/ImageSurface.h"
#include "platform/MenuBar.h"
#include "platform/UIHooksGtk.h"
#include "reader/BookNotesStore.h"
#include "reader/BookPrinting.h"
#include "reader/CgBookView.h"
#include "reader/FolianWindowController.h"
#include "reader/MgBarWithBook.h"
#include "reader/TgGoPageLayout.h"
#include "shell/FolianDocument.h"
#include "tabs/UserInterface.h"

namespace {

// The print dialog over the book window: the book with the window's columns and languages,
// the document answering for the package's pictures. A failure is said; nothing without a
// window on screen.
void PrintBookOf(BookDocument& document, TgBookViewDelegate& delegate) {
    GtkViewHost* host = document.windowController().host();
    if (host == nullptr) return;
    std::string error;
    const CgBookView& view = document.windowController().barWithBook().bookView();
    FolianPosition shown;
    if (const TgGoPageLayout* layout = view.goPageLayout())
        shown = layout->PositionOfPage(layout->CurrentPageNumber());
    if (!PrintBookWithDialog(*host, document.file().Book(), view.numColumns(), document.file().Languages(),
                             shown, delegate, error) &&
        !error.empty()) {
        PostAlertMessage(String8(error.c_str()), kAlertCritical, false);
    }
}

// Whether a text field of the window has the focus: the editing commands are its own then.
bool TextFieldHasFocus() {
    const MenuBar* bar = DesktopServices::Installed().menuBar;
    return bar != nullptr && bar->TextHasFocus();
}

// The font panel of the book text (options 19 and 20) over the book window; nothing without a
// window on screen.
void ToggleFontPanelOf(BookDocument& document) {
    if (GtkViewHost* host = document.windowController().host()) ToggleBookFontPanel(host->gtkWindow());
}

}  // namespace

// The book view's delegate: reaches the document while it lives (the views hold it weakly).
class BookDocument::ViewDelegate : public TgBookViewDelegate {
  public:
    explicit ViewDelegate(BookDocument* document) : m_document(document) {}
    void Detach() { m_document = nullptr; }
    std::weak_ptr<ViewDelegate> self;  // set by the document once shared

    void setPageNumber(int, int) override {}
    void showTextStyle() override {
        if (m_document != nullptr) ToggleFontPanelOf(*m_document);
    }
    // Later, never within the view's own call: the view is built again.
    void switchToLanguage(LanguageSet languages) override {
        MainQueue::Post([weak = self, languages] {
            const auto delegate = weak.lock();
            if (delegate == nullptr || delegate->m_document == nullptr) return;
            delegate->m_document->file().ShowInLanguages(languages);
        });
    }
    // Called from the formatting workers too; they are stopped before the document goes.
    BookImage imageNamed(const String8& name) override {
        if (m_document == nullptr) return nullptr;
        return m_document->file().ImageNamed(std::string(name.Text(), size_t(name.Length())));
    }
    void setContentSize(double width, double height) override {
        if (m_document != nullptr) m_document->windowController().setContentSize({width, height});
    }
    void printBook() override {
        if (m_document != nullptr) PrintBookOf(*m_document, *this);
    }

  private:
    BookDocument* m_document;  // null once the document went
};

std::unique_ptr<BookDocument> BookDocument::Open(const std::string& path, DocumentWindowHooks hooks,
                                                 MainLoop* loop, bool onScreen, int workers) {
    std::string why;
    std::unique_ptr<BookDocument> document = Make(path, std::move(hooks), loop, onScreen, workers, why);
    if (document == nullptr) DocumentController::RefuseFile(path, why.c_str());
    return document;
}

bool BookDocument::writeWindowPicture(const std::string& picture, std::string& why) {
    FolianWindowController& controller = windowController();
    CgBookView& view = controller.barWithBook().bookView();
    view.forceLayoutAndFormatAll();
    if (view.currentPageNumber() != 1) view.goToPageNumber(1, false);
    const ViewSize size = controller.contentSize();
    std::unique_ptr<ImageSurface> image = ImageSurface::Create(int(size.width), int(size.height), why);
    if (image == nullptr) return false;
    (void)controller.window().Display(image->canvas(), true);
    return image->WritePng(picture, why);
}

std::unique_ptr<BookDocument> BookDocument::Make(const std::string& path, DocumentWindowHooks hooks,
                                                 MainLoop* loop, bool onScreen, int workers,
                                                 std::string& why) {
    std::unique_ptr<FolianDocument> file = FolianDocument::Open(path, why);
    if (file == nullptr) return nullptr;
    std::unique_ptr<BookDocument> document(new BookDocument(std::move(file), std::move(hooks)));
    document->m_controller = std::make_unique<FolianWindowController>(*document, onScreen, workers);
    document->m_controller->barWithBook().setDocument(document->m_delegate);
    FolianDocument::Hooks fileHooks;
    BookDocument* shown = document.get();
    // Before a book read again replaces the shown one: an open note is stored, the page kept,
    // and the view lets go of the old book.
    fileHooks.beforeSwap = [shown] {
        CgBookView& view = shown->m_controller->barWithBook().bookView();
        view.endNotesEditing();
        view.saveCurrentPosition();
        view.cleanupBeforeDelete();
    };
    fileHooks.refresh = [shown] { shown->refresh(); };
    // A notes export opened while the book is open: its notes are the book's now, stored at
    // once so that they come back with the book.
    fileHooks.notesMerged = [shown] { (void)WriteNotesToSettings(shown->m_file->Book()); };
    document->m_file->SetHooks(std::move(fileHooks));
    if (document->m_controller->host() != nullptr) {
        document->m_controller->host()->setCloseRequestHandler([shown] {
            if (shown->m_hooks.closeAsked) shown->m_hooks.closeAsked(*shown);
            return false;  // the program closes the document when it may
        });
    }
    document->refresh();
    if (loop != nullptr) document->m_file->WatchFile(*loop);
    return document;
}

BookDocument::BookDocument(std::unique_ptr<FolianDocument> file, DocumentWindowHooks hooks)
    : m_file(std::move(file)), m_hooks(std::move(hooks)), m_delegate(std::make_shared<ViewDelegate>(this)) {
    m_delegate->self = m_delegate;
}

BookDocument::~BookDocument() {
    // The book's later chapters are not made to the end for a window that closes: the note
    // changes that waited for them are made and stored while the window still shows the book.
    FlowBook& book = m_file->Book();
    book.StopBlocksAhead();
    (void)book.RunWorkWaitingForChapters();
    // The window goes first: its book view stops formatting and lets the book go.
    m_controller.reset();
    m_delegate->Detach();
    m_file->SetHooks({});
}

std::string BookDocument::DisplayName() const {
    return std::filesystem::path(m_file->Path()).filename().string();
}

std::string BookDocument::Path() const {
    return m_file->Path();
}

bool BookDocument::IsEdited() const {
    return m_file->IsEdited();
}

bool BookDocument::Save() {
    if (m_file->Save()) return true;
    PostAlertText(kStrAlertCannotSaveFile, String8(QuotedText(m_file->Path()).c_str()),
                  kAlertCritical, true);
    return false;
}

bool BookDocument::SavesInPlace() const { return m_file->CanSave(); }

std::string BookDocument::SuggestedSaveName() const {
    return std::filesystem::path(m_file->Path()).stem().string() + ".folian";
}

bool BookDocument::SaveAs(const std::string& path) {
    if (!m_file->SaveAs(path)) {
        PostAlertText(kStrAlertCannotSaveFile, String8(QuotedText(path).c_str()), kAlertCritical,
                      true);
        return false;
    }
    m_controller->synchronizeWindowTitle();
    return true;
}

void BookDocument::Revert() {
    std::string why;
    if (!m_file->Revert(why)) DocumentController::RefuseFile(m_file->Path(), why.c_str());
}

void BookDocument::Show() {
    m_controller->show();
}

void BookDocument::refresh() {
    CgBookView& view = m_controller->barWithBook().bookView();
    view.bookViewDelegate = m_delegate;
    view.showFlowBook(&m_file->Book(), m_file->Languages());
    m_controller->synchronizeWindowTitle();
}

bool BookDocument::isUICommand(int id) {
    return id == CgBookView::kCmdGameInfo;
}

bool BookDocument::isBookViewCommand(int id) {
    switch (id) {
        case 4331: case 4332: case 4817: case 4818: case 4819: case 4820: case 4885: case 4908:
        case 4928: case 359: case 443: case 445:
            return true;
        default:
            return (id >= 4871 && id <= 4879) || (id >= 3955 && id <= 3963 && id != 3961);
    }
}

bool BookDocument::isColumnCommand(int id) {
    return id == 318 || id == 319 || id == 322 || id == 366;
}

int BookDocument::columnCommandOfSegment(int segment) {
    static constexpr int kBySegment[] = {318, 319, 322, 366};
    return segment >= 0 && segment < 4 ? kBySegment[segment] : 0;
}

int BookDocument::selectedSegmentForCmd(int id) const {
    if (id != kColumnControl) return -1;
    return m_controller->barWithBook().bookView().numColumns() - 1;
}

bool BookDocument::PerformWindowCommand(int id) {
    MgBarWithBook& bar = m_controller->barWithBook();
    if (isUICommand(id) || isBookViewCommand(id) || isColumnCommand(id)) {
        bar.executeUICmd(id);
        return true;
    }
    if (id == kCmdFontPanel) {
        ToggleFontPanelOf(*this);
        return true;
    }
    return false;
}

bool BookDocument::PerformCommand(const MenuItem& item) {
    // Saving and reverting act whether or not the book changed (the file may have).
    if (item.standardAction == "printDocument") {
        PrintBookOf(*this, *m_delegate);
        return true;
    }
    if (item.standardAction == "runPageLayout") {
        if (GtkViewHost* host = windowController().host()) RunPageSetupDialog(host->gtkWindow());
        return true;
    }
    if (item.standardAction == "saveDocument") {
        if (m_file->CanSave()) (void)Save();
        return true;
    }
    if (item.standardAction == "revertDocumentToSaved") {
        Revert();
        return true;
    }
    if (item.tag == kCmdPaste) {
        if (TextFieldHasFocus()) return false;
        m_controller->barWithBook().bookView().pasteNotes();
        return true;
    }
    if (!item.standardAction.empty() || isAppCommand(item.tag)) return false;
    return PerformWindowCommand(item.tag);
}

void BookDocument::toolbarCommand(int tag, int segment) {
    if (segment >= 0 && isColumnCommand(tag)) {
        // A segment without a column command sends nothing.
        if (const int id = columnCommandOfSegment(segment)) (void)PerformWindowCommand(id);
    } else if (!PerformWindowCommand(tag)) {
        (void)PerformCommandId(UserInterface::Global(), tag, nullptr, 0);
    }
    if (m_hooks.revalidate) m_hooks.revalidate();
    else ValidateToolbar();
}

void BookDocument::ValidateWindowCommand(int id, const std::string& action, bool key,
                                         bool& enabled, bool& checked) const {
    checked = false;
    if (action == "printDocument" || action == "runPageLayout") {
        enabled = key;  // there is always a book to print
        return;
    }
    enabled = ValidateCommandId(UserInterface::Global(), id, nullptr, 0, &checked);
    if (!key) {
        enabled = false;
        return;
    }
    const MgBarWithBook& bar = m_controller->barWithBook();
    if (isUICommand(id) || isBookViewCommand(id)) {
        checked = bar.isCheckedUICmd(id);
        enabled = bar.isEnabledUICmd(id);
    }
    if (id == kCmdSave) enabled = m_file->CanSave();
    else if (id == kCmdSaveAs || id == kCmdRevert) enabled = true;  // there is a book
}

bool BookDocument::ValidateCommand(const MenuItem& item, bool& enabled, bool& checked) {
    if (item.kind != MenuItem::Kind::kCommand || item.tag == 0 || isAppCommand(item.tag)) return false;
    if (item.tag == kCmdPaste) {
        if (TextFieldHasFocus()) return false;
        enabled = isKeyWindow() && DisplayClipboardOffersText();
        checked = false;
        return true;
    }
    const std::string& action = item.standardAction;
    // The program's own actions (quit, open, full screen, editing in text fields) are not
    // the window's.
    if (!action.empty() && action != "printDocument" && action != "runPageLayout" &&
        action != "saveDocument" && action != "saveDocumentAs" && action != "revertDocumentToSaved") {
        return false;
    }
    if (item.tag == 4800 || item.tag == 4910 || item.tag == 4916) return false;
    ValidateWindowCommand(item.tag, action, isKeyWindow(), enabled, checked);
    return true;
}

bool BookDocument::isToolbarCommandEnabled(int tag) const {
    bool enabled = false, checked = false;
    ValidateWindowCommand(tag, "", true, enabled, checked);
    return enabled;
}

const GtkViewHost* BookDocument::Host() const {
    return m_controller->host();
}

void BookDocument::ValidateToolbar() {
    m_controller->validateToolbar();
}

void BookDocument::setKeyDocument(bool key) {
    m_file->SetActive(key);
    if (m_hooks.revalidate) m_hooks.revalidate();
}

bool BookDocument::isKeyWindow() const {
    return m_file->IsActive();
}
