#include "shell/DesktopApp.h"

#include <sys/resource.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/Options.h"
#include "foundation/OutsideFile.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/VisibleText.h"
#include "platform/DesktopServices.h"
#include "platform/GtkAppMenuBar.h"
#include "platform/GtkApplicationHost.h"
#include "platform/GtkContextMenu.h"
#include "platform/GtkDialogs.h"
#include "platform/GtkPrintJob.h"
#include "platform/GtkTextEditor.h"
#include "platform/GtkToolbarBox.h"
#include "platform/GtkViewHost.h"
#include "platform/GtkWindowFrame.h"
#include "platform/HeapGrowth.h"
#include "platform/LinuxHooks.h"
#include "platform/MainLoop.h"
#include "platform/QuitSignals.h"
#include "platform/RecentDocuments.h"
#include "platform/SettingsFileWatcher.h"
#include "platform/SystemHooksLinux.h"
#include "shell/CoreHost.h"
#include "shell/FolianDocument.h"
#include "shell/GameDocument.h"
#include "shell/HeadlessUserInterface.h"
#include "shell/KirvanoAppDelegate.h"
#include "shell/LanguageFileCheck.h"
#include "shell/MacMenu.h"
#include "shell/MgNewGameSheet.h"
#include "shell/NSUIView.h"
#include "shell/UiScript.h"
#include "tabs/FileInfo.h"

namespace {

constexpr const char* kApplicationId = kDesktopEntryId;
constexpr int kStatusUnread = 3;
constexpr int kStatusNoStart = 4;
constexpr int kLibraryWidth = 720;
constexpr int kLibraryHeight = 480;
// Scripts are small texts; a larger file is refused before it is read.
constexpr int64_t kMaxScriptBytes = 1 << 20;

// The library window: the library's content (an empty view without one) under a toolbar whose
// segmented control switches between the library and the store.
class GtkLibraryWindow : public LibraryWindow {
  public:
    GtkLibraryWindow(const std::string& title, std::function<void()> closed,
                     std::function<void(int32_t, int)> clicked, const LibraryContentMaker& makeContent)
        : m_host(title, kLibraryWidth, kLibraryHeight) {
        const ViewRect frame{0, 0, kLibraryWidth, kLibraryHeight};
        std::unique_ptr<LibraryContentView> content = makeContent ? makeContent(frame) : nullptr;
        m_content = content.get();
        if (content != nullptr) {
            m_host.window().setRootView(std::move(content));
        } else {
            m_host.window().setRootView(std::make_unique<NSUIView>(frame));
        }
        m_toolbar.Install({ToolbarItem{0, Translate(kStrDesktopLibraryOrStore).Text(),
                                       {Translate(kStrLibraryView).Text(),
                                        Translate(kStrStoreView).Text()},
                                       {}}},
                          std::move(clicked));
        m_toolbar.SetSelectedSegment(0, m_content != nullptr ? m_content->SelectedSegmentForCmd(kStrStoreView) : 0);
        m_host.SetToolbar(m_toolbar.widget());
        m_host.setClosedHandler(std::move(closed));
        KeepWindowFrame(m_host.gtkWindow(), "LibraryWindowFrame");
    }
    // Closed by the program: no closing notice.
    ~GtkLibraryWindow() override { m_host.setClosedHandler({}); }
    void Show() override { m_host.Show(); }
    void SwitchToStore(bool store) override {
        if (m_content != nullptr) m_content->SwitchToStore(store);
        m_toolbar.SetSelectedSegment(0, store ? 1 : 0);
    }
    void Close() override { m_host.Close(); }

  private:
    GtkToolbarBox m_toolbar;  // outlives the host's use of its widget (the host goes first)
    GtkViewHost m_host;
    LibraryContentView* m_content = nullptr;  // the root view, owned by the host's window
};

// The program's message boxes, each message also written to standard output as one line
// ("message: " and its text, line breaks and controls made visible), for the scripts that
// drive the program.
class LoggedMessageBox : public AlertDialog {
  public:
    void Show(const AlertPresentation& alert, const ViewWindow* parent,
              std::function<void(int button)> done) override {
        String8 line;
        AppendVisibleText(alert.message, 4000, line);
        std::printf("message: %s\n", line.Text());
        std::fflush(stdout);
        m_box.Show(alert, parent, std::move(done));
    }

  private:
    GtkMessageBox m_box;
};

// The window in front, for the user interface's full-screen and toolbar toggles.
class FrontGtkWindow : public FrontWindow {
  public:
    explicit FrontGtkWindow(std::function<void()> revalidate) : m_revalidate(std::move(revalidate)) {}
    void ToggleFullScreen() override {
        if (GtkViewHost* host = GtkViewHost::Front()) host->ToggleFullScreen();
    }
    void ToggleToolbar() override {
        if (GtkViewHost* host = GtkViewHost::Front()) host->ToggleToolbarShown();
    }
    bool IsFullScreen() const override {
        const GtkViewHost* host = GtkViewHost::Front();
        return host != nullptr && host->IsFullScreen();
    }
    bool IsToolbarShown() const override {
        const GtkViewHost* host = GtkViewHost::Front();
        return host == nullptr || host->IsToolbarShown();
    }
    void RevalidateToolbar() override { m_revalidate(); }

  private:
    std::function<void()> m_revalidate;
};

bool ReadScript(const std::string& path, std::string& text) {
    OutsideOpen why;
    return ReadOutsideFile(path.c_str(), kMaxScriptBytes, text, why);
}

// Takes over what another program wrote into the settings file; a file it made unreadable is
// kept aside and the options stay as they are (written back at the next save).
void ReloadSettings(SystemHooksLinux& hooks) {
    if (hooks.Store().IsOwnFile()) return;
    const bool reloaded = hooks.Store().Reload();
    // The open books look at their stored notes before any message waits for an answer.
    FolianDocument::SettingsReloaded(!reloaded || hooks.Store().HoldsUnread());
    if (reloaded) {
        Options::ReloadEngineOptions();
        std::printf("settings reloaded\n");
    } else {
        std::printf("settings not reloaded: %s\n", hooks.Store().Problem().c_str());
        PostAlertMessage(String8(hooks.Store().Problem().c_str()), kAlertWarning, true);
    }
    std::fflush(stdout);
}

// Everything the running program holds, made at startup in the first instance.
// The files of one second start, and whether it asked for --edit-games.
struct HandedFiles {
    std::vector<std::string> paths;
    bool editGames = false;
};

struct Running {
    std::unique_ptr<MainLoop> loop;
    std::unique_ptr<KirvanoAppDelegate> delegate;
    std::unique_ptr<GtkAppMenuBar> menuBar;
    LoggedMessageBox alerts;
    GtkChoiceBox choices;
    GtkFilePicker files;
    GtkTextEditor textEditor;
    GtkContextMenuPresenter contextMenus;
    GioUrlOpener urls;
    GtkPopoverHost popoverHost;
    std::unique_ptr<FrontGtkWindow> front;
    std::unique_ptr<SettingsFileWatcher> settingsWatcher;
    std::unique_ptr<QuitSignals> quitSignals;  // until the program has ended in order
    bool quit = false;
    bool failed = false;
    bool filesTried = false;  // the open handler tried the files of the command line
    // Files handed over by second starts, in the order handed; the front ones are being read.
    std::deque<HandedFiles> handed;
    bool drawn = false;       // some window drew its first frame (for --first-frame)
    bool revalidateQueued = false;  // a revalidation of the menus is due on the loop
    // Game files open in game windows (--edit-games): as this program's own start asked, or
    // while the files of a start that asked for it are opened.
    bool editGames = false;
};

// The hint that hands --edit-games on with the files of a start, to whichever instance opens
// them.
constexpr const char* kEditGamesHint = "edit-games";

// Opens paths, their game files in game windows when this program's start or the start that
// named them asked for --edit-games.
void OpenFilesOfStart(Running& r, const std::vector<std::string>& paths, bool editGames) {
    const bool own = r.editGames;
    r.editGames = own || editGames;
    r.delegate->openFiles(paths);
    r.editGames = own;
}

// Opens the files second starts handed over, in turn: the packages among them are read on a
// thread first (a picture may take seconds to decode), the windows answering meanwhile.
void OpenHandedFiles(Running& r) {
    FolianDocument::ReadPackagesAhead(r.handed.front().paths, [&r] {
        if (r.quit) return;
        const HandedFiles files = std::move(r.handed.front());
        r.handed.pop_front();
        OpenFilesOfStart(r, files.paths, files.editGames);
        FolianDocument::DropReadAhead();
        r.delegate->applicationWillBecomeActive();
        if (!r.handed.empty()) OpenHandedFiles(r);
    });
}

void Install(Running& r) {
    DesktopServices& services = DesktopServices::Installed();
    services.alerts = &r.alerts;
    services.choices = &r.choices;
    services.files = &r.files;
    services.textEditor = &r.textEditor;
    services.contextMenus = &r.contextMenus;
    services.menuBar = r.menuBar.get();
    services.desktopUrls = &r.urls;
    services.frontWindow = r.front.get();
}

// Books, and game files as books of their games, open in book windows (game files in game
// windows to edit them when asked, or without a book window); the program ends with its last
// window.
void RegisterDocumentTypes(Running& r, const DesktopOptions& options) {
    GameDocument::Hooks hooks;
    hooks.closeAsked = [&r](Document& document) {
        if (r.delegate->closeDocument(&document) && r.delegate->documents().Documents().empty() &&
            !r.delegate->hasLibraryWindow()) {
            r.quit = true;
        }
    };
    hooks.activated = [&r](Document& document) { r.delegate->documents().BringToFront(&document); };
    // Typing may make a document edited: the menus follow once the typing pauses for a turn of
    // the loop (one revalidation for any number of changes), so Save works at once.
    hooks.textChanged = [&r](Document&) {
        if (r.revalidateQueued) return;
        r.revalidateQueued = true;
        r.loop->AddTimerAfter(0, 0, MainLoop::TimerModes::kDefault, [&r] {
            r.revalidateQueued = false;
            r.delegate->revalidateMenus();
        });
    };
    hooks.textFocus = [&r](bool focus) {
        MacMenu::updateArrowKeysForGameWindow(focus);
        r.delegate->revalidateMenus();
    };
    hooks.revalidate = [&r] { r.delegate->revalidateMenus(); };
    // A new game: the sheet of settings, then an untitled game window.
    r.delegate->setNewGameHandler([&r, hooks] {
        auto sheet = std::make_shared<MgNewGameSheet>();
        // The rows as the sheet's model reads them.
        auto rowsOf = [](const MgNewGameSheet& model) {
            std::vector<SheetRow> rows;
            for (int id : MgNewGameSheet::kRowOrder) {
                const MgNewGameSheet::PopUp* row = model.Row(id);
                std::vector<std::string> items;
                for (const String8& item : row->items) items.emplace_back(item.Text());
                rows.push_back(SheetRow{MgNewGameSheet::LabelText(id).Text(), items, row->selected});
            }
            return rows;
        };
        auto choose = [sheet](const std::vector<int>& selected) {
            for (size_t i = 0; i < selected.size() && i < MgNewGameSheet::kRowOrder.size(); ++i)
                (void)sheet->Select(MgNewGameSheet::kRowOrder[i], selected[i]);
        };
        GtkSettingsSheet::Show(
            Translate(kStrNewGameTitle).Text(), rowsOf(*sheet), Translate(kStrOK).Text(),
            Translate(kStrCancel).Text(),
            [&r, hooks, sheet, choose](bool ok, const std::vector<int>& selected) {
                if (!ok) return;
                choose(selected);
                sheet->Save();
                r.delegate->documents().Add(GameDocument::NewUntitled(hooks));
                r.delegate->revalidateMenus();
            },
            // A board size chosen relabels the time presets.
            [sheet, choose, rowsOf](const std::vector<int>& selected) {
                choose(selected);
                return rowsOf(*sheet);
            });
    });
    // A game-library database opens in a game window, as the file store reads it.
    r.delegate->documents().RegisterKind(
        [](const std::string& path) { return FileInfo::IsDatabasePath(String8(path.c_str())); },
        [hooks](const std::string& path) {
            return std::unique_ptr<Document>(GameDocument::Open(path, hooks));
        });
    for (const char* extension : {"folian", "folianz", "sgf", "ugf", "ngf"}) {
        const bool game = std::string(extension) != "folian" && std::string(extension) != "folianz";
        if (!game && !options.openBook) continue;
        r.delegate->documents().RegisterType(
            extension, [&r, hooks, game, open = options.openBook](
                           const std::string& path) -> std::unique_ptr<Document> {
                if (game && (r.editGames || !open)) return GameDocument::Open(path, hooks);
                return open(path, hooks, *r.loop);
            });
    }
}

// The document shown in host's window; null for other windows (the library's).
Document* DocumentOfHost(Running& r, GtkViewHost& host) {
    for (const auto& document : r.delegate->documents().Documents()) {
        if (document->Host() == &host) return document.get();
    }
    return nullptr;
}

// The time from started to now and the peak memory of the process, on one line.
void ReportFirstFrame(std::chrono::steady_clock::time_point started) {
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first frame %.1f ms, peak memory %ld KiB\n", double(elapsed.count()) / 1000.0,
                long(usage.ru_maxrss));
    std::fflush(stdout);
}

void Uninstall() {
    DesktopServices& services = DesktopServices::Installed();
    services = DesktopServices();
}

}  // namespace

int RunDesktopApp(const DesktopOptions& options) {
    std::string script;
    if (!options.script.empty() && !ReadScript(options.script, script)) {
        std::fprintf(stderr, "folians: cannot read the script %s\n",
                     QuotedText(options.script).c_str());
        return kStatusUnread;
    }
    // Before GTK and the program start their threads.
    GrowHeapsInLargeSteps();
    if (!InitGtk()) {
        std::fprintf(stderr, "folians: cannot open a display for the desktop program\n");
        return kStatusNoStart;
    }
    Running r;
    // On every way out, a book still being read ahead is waited for and dropped.
    struct DropReadAheadAtEnd {
        ~DropReadAheadAtEnd() { FolianDocument::DropReadAhead(); }
    } dropReadAhead;
    GtkApplicationHost* hostPtr = nullptr;
    GtkApplicationHost::Handlers handlers;
    handlers.startup = [&] {
        // GTK is up: the core gets the hooks of the display (clipboard, sounds).
        CoreHostSetup setup;
        setup.installHooks = [] { InstallLinuxHooks(XdgFolders::FromEnvironment(), LinuxUI::Gtk); };
        SetCoreHostSetup(setup);
        r.loop = std::make_unique<MainLoop>(MakeGLibWaiter());
        // SIGTERM, SIGINT and SIGHUP (a logout, kill) end the program as Quit does, but without
        // a question, as no answer can come: every run of the loop ends, a message box's too,
        // the print dialogs' own loops as at Cancel, and the windows close as at a Quit, storing
        // the books' notes, the changes and exports of them that wait for a book's later
        // chapters, and the reading places. Games not saved stay as they are on disk. Signals
        // coming together with the first let that run; one seconds later ends the process.
        r.quitSignals = std::make_unique<QuitSignals>([&r](int signal) {
            std::printf("quit by signal %d\n", signal);
            std::fflush(stdout);
            r.quit = true;
            r.loop->Stop();
            CancelPrintDialogs();
        });
        r.delegate = std::make_unique<KirvanoAppDelegate>(
            *r.loop, [&](const std::string& title, std::function<void()> closed) {
                auto window = std::make_unique<GtkLibraryWindow>(
                    title,
                    [&r, closed] {
                        closed();
                        // Without a window there are no menus: the program ends with its last.
                        if (r.delegate->documents().Documents().empty()) r.quit = true;
                    },
                    [&r](int32_t tag, int segment) { r.delegate->toolbarCommand(tag, segment); },
                    options.libraryContent);
                return window;
            });
        String8 languageFile;
        Options::LanguageFilePath(languageFile, false);
        if (!r.delegate->coreStarted() || !LanguageFileProblem(languageFile).empty()) {
            r.failed = true;  // the start named what went wrong
            return;
        }
        // The books of the command line are read while the menus and the rest start up; no
        // document opens and no game is made before the open handler.
        FolianDocument::ReadAhead(options.files);
        GtkViewHost::SetApplication(hostPtr->application());
        if (options.reportFirstFrame) {
            // With files, the first of their windows counts (not the library's); when none of
            // them opened (missing, a FIFO, standard input), whatever window is shown counts.
            const bool files = !options.files.empty();
            GtkViewHost::SetFirstDrawHandler([&r, files, started = options.started](GtkViewHost& host) {
                if (r.quit) return;
                r.drawn = true;
                const bool someOpened = !r.filesTried || !r.delegate->documents().Documents().empty();
                if (files && someOpened && DocumentOfHost(r, host) == nullptr) return;
                ReportFirstFrame(started);
                r.quit = true;
                // Whatever is shown: a message box waiting for an answer ends too.
                r.loop->Stop();
            });
        }
        r.menuBar = std::make_unique<GtkAppMenuBar>(hostPtr->application());
        r.front = std::make_unique<FrontGtkWindow>([&r] { r.delegate->revalidateMenus(); });
        Install(r);
        SystemHooksLinux::SetTimerHandler([&r](bool on) { r.delegate->setTabTimerRunning(on); });
        r.delegate->setQuitHandler([&r] { r.quit = true; });
        r.delegate->setSyncBooks(options.syncBooks);
        r.delegate->setDocumentCommands(options.isDocumentCommand);
        if (options.coreStarted) options.coreStarted();
        r.delegate->setPopoverHost(&r.popoverHost);
        r.delegate->documents().SetRecentDocuments(AddRecentDocument);
        r.editGames = options.editGames;
        RegisterDocumentTypes(r, options);
        // Menus follow the window in front, and so do the documents' commands.
        GtkViewHost::SetActivationHandler([&r](GtkViewHost& host) {
            if (Document* document = DocumentOfHost(r, host)) {
                r.delegate->documents().BringToFront(document);
                // A game window shows the game menus, a book's the book menus.
                (void)r.delegate->installMenusForFront();
                // A book's window scrolls with the arrow, page, Home and End keys itself, as a
                // text field would: the menus give up the game's and the book's keys.
                auto* game = dynamic_cast<GameDocument*>(document);
                MacMenu::updateArrowKeysForGameWindow(game == nullptr || game->commentHasFocus());
            }
            r.delegate->revalidateMenus();
        });
        // What a key changed (a page turned: "Previous Page" possible) shows in the menus
        // right after the frame with the key's work; left to the timer, the toolbar's own
        // frames came at any time, and a key pressed just then waited for them.
        GtkViewHost::SetKeyHandledHandler([&r](GtkViewHost&) { r.delegate->revalidateMenus(); });
        // The key's window's own toolbar changes in the key's frame: a frame of its own right
        // after (a few pixels of "Previous Page") made the toolkit take a second frame buffer
        // in the X server's shared memory, touched for the first time by the next page's frame.
        GtkViewHost::SetKeyTakenHandler([&r](GtkViewHost& host) {
            if (Document* document = DocumentOfHost(r, host)) document->ValidateToolbar();
        });
        if (auto* hooks = dynamic_cast<SystemHooksLinux*>(gSystemHooks)) {
            hooks->WriteSettingsInBackground();
            // Another program's edits of the settings (an engine added) are taken over; our own
            // saves are known by the file's inode, size and time and change nothing.
            r.settingsWatcher = std::make_unique<SettingsFileWatcher>(
                *r.loop, hooks->Store().Path(), [hooks] { ReloadSettings(*hooks); });
        }
        r.delegate->applicationWillFinishLaunching();
        r.delegate->applicationDidFinishLaunching();
    };
    handlers.activate = [&] {
        if (r.delegate != nullptr && !r.failed) r.delegate->applicationWillBecomeActive();
    };
    handlers.open = [&](const std::vector<std::string>& paths, const std::string& hint) {
        if (r.delegate == nullptr || r.failed) return;
        // A name's controls made visible: it cannot drive the terminal or forge a line.
        for (const std::string& path : paths) std::printf("open %s\n", QuotedText(path).c_str());
        std::fflush(stdout);
        if (r.filesTried || options.files.empty()) {
            // Handed over by a second start while the program runs.
            r.handed.push_back({paths, hint == kEditGamesHint});
            if (r.handed.size() == 1) OpenHandedFiles(r);
            return;
        }
        FolianDocument::WaitForReadAhead();
        OpenFilesOfStart(r, paths, hint == kEditGamesHint);
        r.filesTried = true;
        if (options.reportFirstFrame && r.drawn && !r.quit &&
            r.delegate->documents().Documents().empty()) {
            // None opened, and the window shown has drawn already: that frame was the first.
            ReportFirstFrame(options.started);
            r.quit = true;
            r.loop->Stop();
        }
        FolianDocument::DropReadAhead();
        // None of them opened and no window yet: the library window, so the menus are there.
        r.delegate->applicationWillBecomeActive();
    };
    GtkApplicationHost host(kApplicationId, handlers);
    hostPtr = &host;
    bool remote = false;
    std::string why;
    if (!host.Register(options.files, options.editGames ? kEditGamesHint : "", remote, why)) {
        std::fprintf(stderr, "folians: cannot start: %s\n", why.c_str());
        return kStatusNoStart;
    }
    if (remote) return 0;  // the first instance has the files
    int status = 0;
    if (r.failed || r.delegate == nullptr) {
        status = kStatusNoStart;
    } else {
        std::unique_ptr<HeadlessUserInterface> scriptUi;
        std::unique_ptr<UiScript> runner;
        if (!script.empty()) {
            // Once launched: the script's messages are shown by the application, one by one.
            r.loop->AddTimer(0, 0, MainLoop::TimerModes::kDefault, [&] {
                CoreHost* core = RunningCoreHost();
                scriptUi = std::make_unique<HeadlessUserInterface>(core->globalData.get());
                runner = std::make_unique<UiScript>(std::cout, *core->globalData, *scriptUi, true);
                runner->Run(script);
                std::cout.flush();
            });
        }
        std::printf("ready\n");
        std::fflush(stdout);
        r.loop->RunUntil([&] { return r.quit; });
        runner.reset();
        scriptUi.reset();
    }
    SystemHooksLinux::SetTimerHandler({});
    r.settingsWatcher.reset();
    if (r.delegate != nullptr) r.delegate->applicationWillTerminate();
    Uninstall();
    r.delegate.reset();
    r.menuBar.reset();
    GtkViewHost::SetApplication(nullptr);
    GtkViewHost::SetActivationHandler({});
    GtkViewHost::SetFirstDrawHandler({});
    SetCoreHostSetup(CoreHostSetup());
    r.quitSignals.reset();
    return status;
}
