// The application delegate: takes the program's first reference on the core, builds the menus
// while launching, shows every message the core queues (one per tick of a 0.25 s timer in the
// main loop's default mode, as a dialog over the window of the message's tab when it has one)
// and hands the answer of a question back to the core, answers the questions the core asks
// directly (AskUser) through the same message boxes while launched, dispatches the menu commands, keeps the
// menu items enabled and ticked, ticks the tabs every 100 ms while the core asks for it, opens
// the book library window, and on quitting asks about unsaved documents and lets the core go.
//
// A dialog runs modally: the delegate waits for its answer in a modal run of the main loop, so
// default-mode timers (the alert timer, the tab timer) wait meanwhile. Toolkit-free: it shows
// through the DesktopServices (menu bar, alert dialog, choice dialog, file chooser) and makes
// windows through the WindowMaker the application gives it. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopServices.h"
#include "platform/MenuBar.h"
#include "shell/DocumentController.h"

struct AlertRecord;

class CgPopovers;
class GamesTab;
class MainLoop;
class PopoverHost;
class ViewWindow;

// The book library window, as far as the delegate acts on it.
class LibraryWindow {
  public:
    virtual ~LibraryWindow() = default;
    virtual void Show() = 0;
    virtual void SwitchToStore(bool store) = 0;
    // Closes it as its close button would (the closed notice follows).
    virtual void Close() = 0;
};

class KirvanoAppDelegate {
  public:
    // Makes the library window titled title; closed runs when the user closes it.
    using WindowMaker = std::function<std::unique_ptr<LibraryWindow>(
        const std::string& title, std::function<void()> closed)>;

    static constexpr uint64_t kAlertInterval = 250;  // ms
    // The longest queued messages wait for a new window's first frame.
    static constexpr std::chrono::seconds kMostAlertHold{10};
    static constexpr uint64_t kTabInterval = 100;    // ms

    // Takes a reference on the core (its result is kept: started()).
    KirvanoAppDelegate(MainLoop& loop, WindowMaker makeLibraryWindow);
    // Terminates when that did not happen yet.
    ~KirvanoAppDelegate();
    KirvanoAppDelegate(const KirvanoAppDelegate&) = delete;
    KirvanoAppDelegate& operator=(const KirvanoAppDelegate&) = delete;

    bool coreStarted() const { return m_coreStarted; }
    bool applicationShouldOpenUntitledFile() const { return false; }
    // Menus, the settings reload.
    void applicationWillFinishLaunching();
    // Alert timer, SetStarted, the library window when option 289 says so, the sync.
    void applicationDidFinishLaunching();
    // Opens the library window when nothing else is open; revalidates the menus.
    void applicationWillBecomeActive();
    // Whether the program may quit: asks about each edited document (save, discard, cancel).
    bool applicationShouldTerminate();
    // Stops the timers and gives the core back; once.
    void applicationWillTerminate();

    // The alert timer's callout: shows at most one queued message and waits for its answer.
    void showQueuedAlert();
    // Shows a question of the core as a queued message is shown and waits for its answer: 1
    // (kind 2) or 3 (kind 3) for its first button, 2 for Cancel, a box closed otherwise or no
    // message box to show it.
    int askQuestion(const AlertRecord& record);
    void startTimer();
    void stopTimer();
    // Starts or stops the tab timer (SystemHooks::SetTimerRunning).
    void setTabTimerRunning(bool running);
    bool tabTimerRunning() const { return m_tabTimer != 0; }
    // Ticks of the tab timer so far.
    uint64_t tabTicks() const { return m_tabTicks; }

    void openOrShowBookLibrary();
    void switchToStore(bool store);
    void willCloseLibraryWindow();
    bool hasLibraryWindow() const { return m_library != nullptr; }

    // A menu item or key chose item.
    void menuCommand(const MenuItem& item);
    // A toolbar item (segment -1) or a segmented control (its selected segment) of tag.
    void toolbarCommand(int32_t tag, int segment);
    // Whether item is enabled; checked receives whether it is ticked.
    bool validateMenuItem(const MenuItem& item, bool* checked);
    // Sets every installed item's state on the menu bar (installing the game menus while a
    // game window is in front, the book menus otherwise).
    void revalidateMenus();
    // Installs the menus of the document in front when other menus are installed; whether it
    // did (the keys are then those of the menu lists).
    bool installMenusForFront();
    // Whether the game menus are installed.
    bool gameMenusInstalled() const { return m_gameMenusInstalled; }
    // What shows the shared popover presenter made at launch (kept by the caller; null: none).
    void setPopoverHost(PopoverHost* host) { m_popoverHost = host; }
    CgPopovers* popovers() const { return m_popovers.get(); }
    // Runs when the user asks for a new game (menu item 4800).
    void setNewGameHandler(std::function<void()> handler) { m_newGame = std::move(handler); }
    // Runs when the user asks to quit (the application quits when it answers true).
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    // Starts a synchronisation of the user's books (force: even for a confirmed account); run
    // once launched and at each activation. Empty: none (the store is above the shell).
    void setSyncBooks(std::function<void(bool force)> sync) { m_syncBooks = std::move(sync); }
    // The commands a document's window performs (a book window's copies and page turns): those
    // the core cannot perform are disabled while no document takes them.
    void setDocumentCommands(std::function<bool(int id)> isDocumentCommand) {
        m_isDocumentCommand = std::move(isDocumentCommand);
    }

    DocumentController& documents() { return m_documents; }
    // Opens files (from the command line or a second start); each failure is a message.
    void openFiles(const std::vector<std::string>& paths);
    // Shows the file chooser and opens the file chosen.
    void openDocument();
    // Closes document as its window's close button asks: an edited one asks first (save,
    // discard, cancel). Whether it closed.
    bool closeDocument(Document* document);

  private:
    // The tab of the document in front; null without one.
    GamesTab* FrontTab() const;
    // The installed question presenter: the delegate's askQuestion.
    class Questions : public QuestionPresenter {
      public:
        explicit Questions(KirvanoAppDelegate& delegate) : m_delegate(delegate) {}
        int Ask(const AlertRecord& message) override { return m_delegate.askQuestion(message); }

      private:
        KirvanoAppDelegate& m_delegate;
    };

    // Shows record in the installed message box (over its tab's window) and waits for it: the
    // button pressed, AlertDialog::kClosed without a message box.
    int ShowAlertAndWait(const AlertRecord& record);
    // Waits in a modal run of the loop until answered() holds. No tab ticks meanwhile, and the
    // game clocks of the ticked tabs are held: the time the user is asked is charged to nobody.
    void RunModalUntil(const std::function<bool()>& answered);
    // Shows a dialog (show hands it the callback of its answer) and waits in a modal run until
    // it answers; fallback when the run ended first (the program ends with the dialog up).
    // The answer is kept in shared storage, not in the waiting frame: a dialog that answers
    // after the wait, as it goes with its window, writes where nothing has gone.
    template <typename Answer, typename Show>
    Answer WaitForAnswer(Answer fallback, const Show& show);
    // Asks whether to save document's changes (save, discard, cancel), waiting for the answer.
    DocumentController::Unsaved AskUnsaved(Document& document);
    // Asks question (its text filled with document's name in quotes) with answers, waiting for
    // the answer: the index of the answer, or -1 when cancelled (or nothing can ask).
    int AskAboutDocument(Document& document, int question, const std::vector<std::string>& answers);
    // Asks whether to drop document's changes and read its file again, waiting for the answer.
    bool AskRevert(Document& document);
    // The window of the document showing tab; null for none.
    const ViewWindow* WindowOfTab(GamesTab* tab);
    // Whether a document's window is open but has not drawn yet.
    bool AnyDocumentAwaitsFirstFrame() const;
    // Asks where to save document (null: one without a name yet), waiting for the answer; ""
    // when cancelled. A name chosen without an ending gets the document's save ending.
    std::string AskSavePath(const Document* document);
    // The tabs the tab timer ticks: the core's and those of the document windows.
    std::vector<GamesTab*> TickedTabs() const;
    void TickTabs();

    MainLoop& m_loop;
    WindowMaker m_makeLibraryWindow;
    bool m_coreStarted = false;
    bool m_applicationHasStarted = false;
    bool m_terminated = false;
    int m_alertTimer = 0;                      // 0 when stopped
    // When queued messages were first held back for a window's first frame; empty: not held.
    std::optional<std::chrono::steady_clock::time_point> m_alertsHeldSince;
    int m_tabTimer = 0;                        // 0 when stopped
    uint64_t m_tabTicks = 0;                   // see tabTicks
    int m_modalDepth = 0;                      // modal runs under way, one inside another
    std::unique_ptr<LibraryWindow> m_library;  // null while no library window exists
    std::unique_ptr<LibraryWindow> m_closedLibrary;  // closed, freed on the next pass
    std::vector<Menu> m_menus;                 // as installed
    bool m_gameMenusInstalled = false;         // m_menus are a game window's
    Questions m_questions{*this};              // installed from launch to termination
    PopoverHost* m_popoverHost = nullptr;      // not owned
    std::unique_ptr<CgPopovers> m_popovers;    // the shared presenter once launched
    DocumentController m_documents;
    std::function<void()> m_quit;
    std::function<void()> m_newGame;           // empty: no new games
    std::function<void(bool)> m_syncBooks;
    std::function<bool(int)> m_isDocumentCommand;  // empty: none
};
