// BookDocument: a book file open in its window. It holds the book read from the file
// (FolianDocument: book source, packages and game files made into books, notes, changes on
// disk) and the window (FolianWindowController), is the book view's delegate (the package's
// pictures, languages switched on the next turn of the main queue, the window resized to a
// screen size, printing), and takes the commands of its window while it is in front:
//
// - the book view's own commands and the game information go to the book view; the column
//   commands too, the column control's segment choosing one column (0) to four (3);
// - Paste goes to the page: a notes book on the clipboard is merged, other text becomes a note;
// - the book library (464) and whatever the window does not know go to the program, which
//   performs the core's commands without a tab;
// - while its window is not the active one, every item it validates is disabled; Save only
//   for book source files, Save As and Revert while there is a book.
//
// A file that gives no book opens no window: the message names the file and the reason.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "shell/DocumentController.h"

class FolianDocument;
class FolianWindowController;
class MainLoop;

class BookDocument : public Document {
  public:
    // Command ids the document routes.
    static constexpr int kCmdBookLibrary = 464;
    static constexpr int kCmdFontPanel = 4335;
    static constexpr int kCmdSave = 4911;
    static constexpr int kCmdSaveAs = 4912;
    static constexpr int kCmdRevert = 4250;
    static constexpr int kColumnControl = 318;
    // Edit > Paste: the clipboard's notes book or text goes to the page (CgBookView::pasteNotes),
    // enabled while the clipboard offers text; in a note's field, the field's own.
    static constexpr int kCmdPaste = 4923;

    // The document of the file at path in a new window (on screen or not, see
    // FolianWindowController) whose book view formats on workers (0: one per processor); its
    // file is followed on loop (null: not followed). Null when no book can be read from it,
    // with the message naming the file posted.
    static std::unique_ptr<BookDocument> Open(const std::string& path, DocumentWindowHooks hooks,
                                              MainLoop* loop, bool onScreen, int workers = 0);
    // Open without the message: null with why set.
    static std::unique_ptr<BookDocument> Make(const std::string& path, DocumentWindowHooks hooks,
                                              MainLoop* loop, bool onScreen, int workers,
                                              std::string& why);
    // Writes the window's content as a PNG picture at picture, every section formatted and at
    // the first page; false with why when it cannot be written.
    bool writeWindowPicture(const std::string& picture, std::string& why);
    ~BookDocument() override;

    // Document
    std::string DisplayName() const override;
    std::string Path() const override;
    bool IsEdited() const override;
    // Each says why when it fails (a message naming the file).
    bool Save() override;
    bool SaveAs(const std::string& path) override;
    // Only book source is written back: a package or a game file asks for a new place.
    bool SavesInPlace() const override;
    // The file's name with ".folian" in place of its extension: it is saved as book source.
    std::string SuggestedSaveName() const override;
    // Reads the file again (a message says why when it does not read: the book stays).
    void Revert() override;
    void Show() override;
    bool PerformCommand(const MenuItem& item) override;
    bool ValidateCommand(const MenuItem& item, bool& enabled, bool& checked) override;
    void ValidateToolbar() override;
    const GtkViewHost* Host() const override;

    // Kinds of command.
    static bool isAppCommand(int id) { return id == kCmdBookLibrary; }
    static bool isUICommand(int id);
    static bool isBookViewCommand(int id);
    static bool isColumnCommand(int id);
    // The column command of segment 0 to 3 of the column control; 0 (nothing) for any other.
    static int columnCommandOfSegment(int segment);
    // The segment to select in the control of id: the columns less one for 318, else -1.
    int selectedSegmentForCmd(int id) const;

    // A toolbar item of tag was clicked (segment: of a segmented control, else -1).
    void toolbarCommand(int tag, int segment);
    // Whether the toolbar item of tag is enabled: as its menu item in the active window (the
    // toolbar is the window's own, a click on it makes the window active).
    bool isToolbarCommandEnabled(int tag) const;
    // The window became (true) or stopped being the active one; the menus follow.
    void setKeyDocument(bool key);
    bool isKeyWindow() const;

    FolianDocument& file() const { return *m_file; }
    FolianWindowController& windowController() const { return *m_controller; }
    // Shows the book in the book view again (its languages and display options as they are).
    void refresh();

  private:
    class ViewDelegate;
    BookDocument(std::unique_ptr<FolianDocument> file, DocumentWindowHooks hooks);
    // Performs a command of the book window (not an app command); false for ids it leaves to
    // the program.
    bool PerformWindowCommand(int id);
    // Whether the command of id is enabled, and ticked, in the window as it is now.
    void ValidateWindowCommand(int id, const std::string& action, bool key, bool& enabled,
                               bool& checked) const;

    std::unique_ptr<FolianDocument> m_file;          // never null
    DocumentWindowHooks m_hooks;
    std::shared_ptr<ViewDelegate> m_delegate;        // held weakly by the book views
    std::unique_ptr<FolianWindowController> m_controller;  // made after the book is read
};
