// The program's documents: the kinds it opens by file extension (registered by the readers
// that open them), the open documents, and opening, closing and the question of unsaved
// changes before quitting. It is the DocumentOpener of the foundation while it lives.
//
// Opening checks the file first: a name that is not UTF-8, a folder, a missing or unreadable
// file, or a kind nobody registered gives a message naming the file (posted to the alert
// queue) and opens nothing. Every file opened goes to the recent documents. The document in
// front (the one opened or shown last) takes the standard document actions: save, save as,
// revert, close. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DocumentOpener.h"
#include "foundation/String8.h"
#include "platform/MenuBar.h"

class GamesTab;
class GtkViewHost;

class Document {
  public:
    virtual ~Document() = default;
    virtual std::string DisplayName() const = 0;
    virtual std::string Path() const = 0;
    // Whether it has changes not yet saved.
    virtual bool IsEdited() const = 0;
    // Saves; false when that failed (the document says why).
    virtual bool Save() = 0;
    // Saves under path, which becomes its path; false when that failed.
    virtual bool SaveAs(const std::string& path) = 0;
    // Whether Save writes the document back to its own file; false for a file whose kind is
    // only read (saving then asks for a new place, as Save As does).
    virtual bool SavesInPlace() const { return true; }
    // The file name offered when asking where to save it: its own by default.
    virtual std::string SuggestedSaveName() const { return DisplayName(); }
    // The ending (without the dot) of the kind it is written as: the save chooser shows files
    // of that kind and gives it to a name chosen without one. "" (the default): any kind the
    // program opens, and the name as typed.
    virtual std::string SaveExtension() const { return std::string(); }
    // Reads its file again, dropping the unsaved changes.
    virtual void Revert() = 0;
    // Shows its window in front.
    virtual void Show() = 0;
    // Hands text still being edited to the document (before it is saved, closed or asked
    // about); nothing by default.
    virtual void CommitEdits() {}
    // Whether its window shows the game menus (else the book menus); false by default.
    virtual bool UsesGameMenus() const { return false; }
    // The games tab the menu commands act on while it is in front; null by default.
    virtual GamesTab* ShownTab() { return nullptr; }
    // A menu item or key chose item while the document is in front: false leaves it to the
    // program (the default).
    virtual bool PerformCommand(const MenuItem& item) {
        (void)item;
        return false;
    }
    // Whether item is enabled (enabled) and ticked (checked) while the document is in front:
    // false leaves the answer to the program (the default).
    virtual bool ValidateCommand(const MenuItem& item, bool& enabled, bool& checked) {
        (void)item, (void)enabled, (void)checked;
        return false;
    }
    // Sets its window's toolbar items enabled and selected as the menus are; nothing by default.
    virtual void ValidateToolbar() {}
    // The window on screen; null for none (the default).
    virtual const GtkViewHost* Host() const { return nullptr; }
};

// What a document's window asks of the program: whether it may close (asking about unsaved
// changes; the program closes the document itself when it may), that it came to the front,
// that a text field of it took (true) or lost the keyboard focus, and that text was typed
// (whether it has unsaved changes may have changed: Save is enabled at once), and that the menus
// are to be validated again (its window became or stopped being the active one).
struct DocumentWindowHooks {
    std::function<void(Document&)> closeAsked;
    std::function<void(Document&)> activated;
    std::function<void(bool focus)> textFocus;
    std::function<void(Document&)> textChanged;
    std::function<void()> revalidate;
};

class DocumentController : public DocumentOpener {
  public:
    // Makes the document of a file; null (having said why) when the file cannot be read.
    using Maker = std::function<std::unique_ptr<Document>(const std::string& path)>;
    // What to do with an edited document before quitting.
    enum class Unsaved { kSave, kDiscard, kCancel };
    // Asks about one edited document.
    using UnsavedQuestion = std::function<Unsaved(Document& document)>;

    DocumentController();
    ~DocumentController() override;

    // Files ending in "." + extension (any letter case) open through maker.
    void RegisterType(const std::string& extension, Maker maker);
    // Files for which is answers true (a game-library database by its name) open through
    // maker, whatever their extension says.
    void RegisterKind(std::function<bool(const std::string& path)> is, Maker maker);
    // Where the recent documents go (the desktop's list); empty: nowhere.
    void SetRecentDocuments(std::function<void(const std::string& path)> add) {
        m_addRecent = std::move(add);
    }
    // The path as a message names a file: in quotes, whole, not-UTF-8 bytes and controls made
    // visible (QuotedText).
    static std::string QuotedName(const std::string& path);
    // Posts the message that path cannot open, naming it, with why.
    static void RefuseFile(const std::string& path, const char* why);
    // Posts one message that path opened with damage, naming it, with the reader's notes one a
    // line (the first kNotesShown, then how many more); nothing when there are none.
    static void ReportNotes(const std::string& path, const std::vector<String8>& notes);
    static constexpr size_t kNotesShown = 12;
    // Opens path (a document already open is shown instead); false with a message when not.
    bool Open(const std::string& path);
    // The document in front: opened or shown last; null without documents.
    Document* Front() const { return m_documents.empty() ? nullptr : m_documents.back().get(); }
    // Makes document the front one (its window was activated).
    void BringToFront(Document* document);
    // Whether action is one of the standard document actions below.
    static bool IsDocumentAction(const std::string& action) {
        return action == "saveDocument" || action == "saveDocumentAs" ||
               action == "revertDocumentToSaved" || action == "performClose";
    }
    // Whether the standard document action (saveDocument, saveDocumentAs,
    // revertDocumentToSaved, performClose) can act on the front document: saving and
    // reverting need changes, reverting a file too (a new game has none).
    bool CanPerform(const std::string& action) const;
    // Performs it on the front document; saving as asks for the place through ask (empty:
    // cancelled), closing an edited document asks whether to save first. False when nothing
    // was done.
    bool Perform(const std::string& action, const std::function<std::string()>& askPath,
                 const UnsavedQuestion& askUnsaved);
    void OpenDocument(const std::string& path) override { (void)Open(path); }
    // Takes a document made without a file (a new game) and shows it.
    void Add(std::unique_ptr<Document> document);
    // Closes document (no question asked).
    void Close(Document* document);
    // Closes every document, the front one first (no question asked).
    void CloseAll();
    const std::vector<std::unique_ptr<Document>>& Documents() const { return m_documents; }
    // The extensions registered, for the file chooser.
    std::vector<std::string> Extensions() const;

    // Before quitting: asks for each edited document; saves those answered Save (one that is
    // not saved in place asks for its new place through askPath: empty, cancelled). False (the
    // program keeps running, nothing closed) on Cancel or a save that failed.
    bool ReviewUnsaved(const UnsavedQuestion& ask,
                       const std::function<std::string(Document&)>& askPath = {});

  private:
    // Saves document in place, or under the place askPath answers when it is not saved in
    // place; false when not saved.
    bool SaveDocument(Document& document, const std::function<std::string()>& askPath);

    struct Type {
        std::string extension;  // lower case; empty for a kind judged by is
        Maker maker;
        std::function<bool(const std::string& path)> is;  // judges the path before any
                                                          // extension; null for an extension
    };
    std::vector<Type> m_types;
    std::vector<std::unique_ptr<Document>> m_documents;  // the front one last
    std::function<void(const std::string&)> m_addRecent;
};
