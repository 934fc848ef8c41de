// FolianWindowController: the window of a book document. Its content is the book bar
// (MgBarWithBook: the book view in its scroll view), never smaller than 320 x 400; it is named
// after the book's title in the languages shown, reports becoming and ceasing to be the active
// window to the document, lays the book out again when resized, and cleans the book view up
// when it closes, before the document lets its book go. Its toolbar: back and forward in the
// history, previous and next page, the contents, the number of columns (a segmented control)
// and the game information; each item validated as the menus are.
//
// On screen the window is a GTK window; without one (pictures of the window, tests) the same
// content lives in a view window that nothing shows, at the content size the window would have.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Language.h"
#include "foundation/String8.h"
#include "platform/Toolbar.h"
#include "platform/ViewGeometry.h"

class BookDocument;
class FlowBook;
class GtkToolbarBox;
class GtkViewHost;
class MgBarWithBook;
class ViewWindow;

class FolianWindowController {
  public:
    static constexpr ViewSize kMinimumContentSize{320, 400};
    static constexpr ViewSize kDefaultContentSize{600, 600};

    // The window of document, on screen or not (see above); the book view formats on workers
    // (0: one per processor). The window is shown by show.
    FolianWindowController(BookDocument& document, bool onScreen, int workers = 0);
    // Closes the window (windowWillClose first).
    ~FolianWindowController();
    FolianWindowController(const FolianWindowController&) = delete;
    FolianWindowController& operator=(const FolianWindowController&) = delete;

    MgBarWithBook& barWithBook() const { return *m_bar; }
    ViewWindow& window() const;
    // The GTK window; null off screen.
    GtkViewHost* host() const { return m_host.get(); }
    void show();

    ViewSize contentSize() const;
    // Makes the content width x height, each at least the minimum.
    void setContentSize(ViewSize size);

    // The title of a window showing book (null: none) in the languages shown: the rule of
    // FolianWindowTitle (the book's title in the preferred language shown, else language 0).
    static String8 windowTitleForDocumentDisplayName(const FlowBook* book, LanguageSet shown,
                                                     const String8& displayName);
    // The window takes the title of the document's book as shown now.
    void synchronizeWindowTitle();
    const std::string& title() const { return m_title; }

    // The window became or stopped being the active one: the document is told.
    void windowDidBecomeKey();
    void windowDidResignKey();
    // Cleans the book view up (its background formatting stops, its layout goes); once.
    void windowWillClose();

    // The toolbar's items (tags are command ids; 318 is the column control).
    static std::vector<ToolbarItem> toolbarItems();
    // Sets the toolbar's items enabled and the column control's segment as the document says.
    void validateToolbar();

  private:
    BookDocument& m_document;
    std::unique_ptr<ViewWindow> m_offscreen;   // off screen: the window's view tree
    std::unique_ptr<GtkToolbarBox> m_toolbar;  // on screen; outlives the host's use of it
    std::unique_ptr<GtkViewHost> m_host;       // on screen
    MgBarWithBook* m_bar = nullptr;            // the root view, owned by the view window
    std::string m_title;                       // as given to the window (GtkViewHost::SetTitle)
    bool m_closed = false;                     // windowWillClose ran
};
