#include "shell/KirvanoAppDelegate.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "commands/CommandFactory.h"
#include "commands/FrontEndCmds.h"
#include "foundation/AlertPresentation.h"
#include "foundation/AlertQueue.h"
#include "foundation/MessageTexts.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "platform/AlertDialog.h"
#include "platform/ChoiceDialog.h"
#include "platform/DesktopServices.h"
#include "platform/FileChooser.h"
#include "platform/GtkViewHost.h"
#include "platform/MainLoop.h"
#include "shell/CgPopovers.h"
#include "shell/CoreHost.h"
#include "shell/MacMenu.h"
#include "shell/MoveToApplications.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/UserInterface.h"

namespace {

// The actions a focused text field performs itself.
bool IsEditingAction(const std::string& action) {
    return action == "cut" || action == "copy" || action == "paste" || action == "selectAll" ||
           action == "undo" || action == "redo";
}

// The answer a question's button gives the core.
int AnswerOf(const AlertRecord& record, int button) {
    if (button != AlertDialog::kFirstButton) return kAnswerCancel;
    return record.kind == kAlertQuery3 ? kAnswerOk3 : kAnswerOk;
}

// The resource file the item of tag opens; 0 for other items.
int ResourceKindOfItem(int32_t tag) {
    switch (tag) {
        case 4530: return UserInterface::kResProblems;
        case 4531: return UserInterface::kResDatabase;
        case 98: return UserInterface::kResTutorial;
        default: return 0;
    }
}

}  // namespace

KirvanoAppDelegate::KirvanoAppDelegate(MainLoop& loop, WindowMaker makeLibraryWindow)
    : m_loop(loop), m_makeLibraryWindow(std::move(makeLibraryWindow)) {
    m_coreStarted = AcquireCore();
}

KirvanoAppDelegate::~KirvanoAppDelegate() {
    applicationWillTerminate();
}

void KirvanoAppDelegate::applicationWillFinishLaunching() {
    OfferMoveToApplicationsFolder();
    DesktopServices::Installed().questions = &m_questions;
    m_menus = MacMenu::createApplicationMenus();
    if (MenuBar* bar = DesktopServices::Installed().menuBar) {
        bar->Install(m_menus, [this](const MenuItem& item) { menuCommand(item); });
    }
    revalidateMenus();
}

bool KirvanoAppDelegate::installMenusForFront() {
    const Document* front = m_documents.Front();
    const bool game = front != nullptr && front->UsesGameMenus();
    if (game == m_gameMenusInstalled || m_menus.empty()) return false;
    m_gameMenusInstalled = game;
    m_menus = game ? MacMenu::createGameWindowMenus() : MacMenu::createApplicationMenus();
    if (MenuBar* bar = DesktopServices::Installed().menuBar) {
        bar->Install(m_menus, [this](const MenuItem& item) { menuCommand(item); });
    }
    return true;
}

void KirvanoAppDelegate::applicationDidFinishLaunching() {
    m_applicationHasStarted = true;
    startTimer();
    m_popovers = std::make_unique<CgPopovers>(m_popoverHost);  // the shared presenter
    if (UserInterface* ui = UserInterface::Global()) ui->SetStarted();
    if (Options::GetInt(kOptMacBooksShowLibrary) != 0) openOrShowBookLibrary();
    if (m_syncBooks) m_syncBooks(false);
}

void KirvanoAppDelegate::applicationWillBecomeActive() {
    if (m_syncBooks) m_syncBooks(false);
    if (m_library == nullptr && m_documents.Documents().empty()) openOrShowBookLibrary();
    revalidateMenus();
}

bool KirvanoAppDelegate::applicationShouldTerminate() {
    return m_documents.ReviewUnsaved(
        [this](Document& document) { return AskUnsaved(document); },
        [this](Document& document) { return AskSavePath(&document); });
}

template <typename Answer, typename Show>
Answer KirvanoAppDelegate::WaitForAnswer(Answer fallback, const Show& show) {
    auto answer = std::make_shared<std::optional<Answer>>();
    show([answer](Answer given) { *answer = std::move(given); });
    RunModalUntil([&answer] { return answer->has_value(); });
    return answer->has_value() ? **answer : fallback;
}

int KirvanoAppDelegate::AskAboutDocument(Document& document, int question,
                                         const std::vector<std::string>& answers) {
    ChoiceDialog* dialog = DesktopServices::Installed().choices;
    if (dialog == nullptr) return -1;
    const std::string name = DocumentController::QuotedName(document.DisplayName());
    const GtkViewHost* host = document.Host();
    return WaitForAnswer(-1, [&](std::function<void(int)> answered) {
        dialog->Show(FilledMessage(question, {name.c_str()}).Text(), answers, 0,
                     host != nullptr ? host->openWindow() : nullptr, std::move(answered));
    });
}

DocumentController::Unsaved KirvanoAppDelegate::AskUnsaved(Document& document) {
    const int answer = AskAboutDocument(
        document, kStrDesktopSaveChanges,
        {Translate(kStrDesktopSave).Text(), Translate(kStrDesktopDontSave).Text()});
    return answer == 0   ? DocumentController::Unsaved::kSave
           : answer == 1 ? DocumentController::Unsaved::kDiscard
                         : DocumentController::Unsaved::kCancel;
}

bool KirvanoAppDelegate::AskRevert(Document& document) {
    return AskAboutDocument(document, kStrDesktopRevertQuestion,
                            {Translate(kStrDesktopRevert).Text()}) == 0;
}

std::string KirvanoAppDelegate::AskSavePath(const Document* document) {
    FileChooser* chooser = DesktopServices::Installed().files;
    if (chooser == nullptr) return std::string();
    const std::string suggested = document != nullptr ? document->SuggestedSaveName() : "";
    const std::string extension = document != nullptr ? document->SaveExtension() : "";
    const std::vector<std::string> extensions =
        extension.empty() ? m_documents.Extensions() : std::vector<std::string>{extension};
    std::string path = WaitForAnswer(std::string(), [&](std::function<void(std::string)> answered) {
        chooser->Show(FileChooser::Mode::kSave, Translate(kStrDesktopSaveAsTitle).Text(), suggested,
                      extensions, std::move(answered));
    });
    // As the file choosers of the desktop do: the filter's ending for a name typed without one.
    if (!path.empty() && !extension.empty() && std::filesystem::path(path).extension().empty())
        path += "." + extension;
    return path;
}

void KirvanoAppDelegate::applicationWillTerminate() {
    if (m_terminated) return;
    m_terminated = true;
    if (DesktopServices::Installed().questions == &m_questions) DesktopServices::Installed().questions = nullptr;
    stopTimer();
    setTabTimerRunning(false);
    m_popovers.reset();  // its popover closes before the windows go
    m_library.reset();
    m_closedLibrary.reset();
    // The documents hold games of the core: they go before it.
    m_documents.CloseAll();
    if (m_coreStarted) ReleaseCore();
}

void KirvanoAppDelegate::startTimer() {
    if (m_alertTimer != 0) return;
    // First fire time 0: on the next pass of the loop.
    m_alertTimer = m_loop.AddTimer(0, kAlertInterval, MainLoop::TimerModes::kDefault,
                                   [this] { showQueuedAlert(); });
}

void KirvanoAppDelegate::stopTimer() {
    if (m_alertTimer != 0) m_loop.CancelTimer(m_alertTimer);
    m_alertTimer = 0;
}

void KirvanoAppDelegate::setTabTimerRunning(bool running) {
    if (running && m_tabTimer == 0 && !m_terminated) {
        m_tabTimer = m_loop.AddTimerAfter(kTabInterval, kTabInterval,
                                          MainLoop::TimerModes::kDefault, [this] { TickTabs(); });
    } else if (!running && m_tabTimer != 0) {
        m_loop.CancelTimer(m_tabTimer);
        m_tabTimer = 0;
    }
}

std::vector<GamesTab*> KirvanoAppDelegate::TickedTabs() const {
    std::vector<GamesTab*> tabs;
    CoreHost* host = RunningCoreHost();
    if (host == nullptr || host->globalData == nullptr) return tabs;
    host->globalData->Tabs().ListTabs(tabs);
    // The tabs of the document windows are their own, not in the core's list: ticked too
    // (an engine's moves, replays and clocks run by the tick).
    for (const std::unique_ptr<Document>& document : m_documents.Documents()) {
        GamesTab* tab = document->ShownTab();
        if (tab != nullptr && std::find(tabs.begin(), tabs.end(), tab) == tabs.end()) tabs.push_back(tab);
    }
    return tabs;
}

void KirvanoAppDelegate::TickTabs() {
    ++m_tabTicks;
    for (GamesTab* tab : TickedTabs()) tab->Tick();
}

void KirvanoAppDelegate::RunModalUntil(const std::function<bool()>& answered) {
    // No tick plays an engine's answer while the user is asked: without the hold, the time the
    // box is up would be charged to the side to play with its next move, and an engine's wait
    // for its answer would run out. The outermost run holds and lets go; a tab that comes or
    // goes meanwhile is let go or not held at all.
    if (m_modalDepth++ == 0)
        for (GamesTab* tab : TickedTabs()) tab->Contest().HoldClock(true);
    m_loop.RunModal(answered);
    if (--m_modalDepth == 0)
        for (GamesTab* tab : TickedTabs()) tab->Contest().HoldClock(false);
}

void KirvanoAppDelegate::showQueuedAlert() {
    // Options can change without a command (another program's settings): the menus follow.
    revalidateMenus();
    // A window just opened draws its first frame before any message: a message box measured
    // and shown first (a file read with damage) held a large book's first page back by seconds.
    // A window that never draws (kept hidden) holds messages back for a few seconds at most.
    const auto now = std::chrono::steady_clock::now();
    if (AnyDocumentAwaitsFirstFrame()) {
        if (!m_alertsHeldSince) m_alertsHeldSince = now;
        if (now - *m_alertsHeldSince < kMostAlertHold) return;
    }
    m_alertsHeldSince.reset();
    AlertRecord record;
    if (!AlertQueue::TakeNext(record)) return;
    const int button = ShowAlertAndWait(record);
    AlertQueue::RemoveShown();
    // Questions take effect: their answer goes back to the core.
    if (record.kind == kAlertQuery || record.kind == kAlertQuery3) {
        if (UserInterface* ui = UserInterface::Global()) ui->AnswerMessage(record, AnswerOf(record, button));
    }
    revalidateMenus();
}

int KirvanoAppDelegate::askQuestion(const AlertRecord& record) {
    const int answer = AnswerOf(record, ShowAlertAndWait(record));
    revalidateMenus();
    return answer;
}

int KirvanoAppDelegate::ShowAlertAndWait(const AlertRecord& record) {
    AlertDialog* dialog = DesktopServices::Installed().alerts;
    if (dialog == nullptr) return AlertDialog::kClosed;
    // A message about a tab is attached to the window showing it.
    return WaitForAnswer(int(AlertDialog::kClosed), [&](std::function<void(int)> answered) {
        dialog->Show(PresentAlert(record), WindowOfTab(record.context), std::move(answered));
    });
}

bool KirvanoAppDelegate::AnyDocumentAwaitsFirstFrame() const {
    return std::any_of(m_documents.Documents().begin(), m_documents.Documents().end(),
                       [](const std::unique_ptr<Document>& document) {
                           const GtkViewHost* host = document->Host();
                           return host != nullptr && host->IsOpen() && !host->HasDrawn();
                       });
}

const ViewWindow* KirvanoAppDelegate::WindowOfTab(GamesTab* tab) {
    if (tab == nullptr) return nullptr;
    for (const std::unique_ptr<Document>& document : m_documents.Documents()) {
        if (document->ShownTab() != tab) continue;
        const GtkViewHost* host = document->Host();
        return host != nullptr ? host->openWindow() : nullptr;
    }
    return nullptr;
}

void KirvanoAppDelegate::openOrShowBookLibrary() {
    if (m_library == nullptr && m_makeLibraryWindow) {
        m_library = m_makeLibraryWindow(Translate(kStrLibraryWindowTitle).Text(),
                                        [this] { willCloseLibraryWindow(); });
    }
    if (m_library != nullptr) m_library->Show();
    Options::SetInt(kOptMacBooksShowLibrary, 1);
    if (Options* options = Options::Get()) options->SaveChanged();
}

void KirvanoAppDelegate::switchToStore(bool store) {
    if (m_library != nullptr) m_library->SwitchToStore(store);
}

void KirvanoAppDelegate::willCloseLibraryWindow() {
    // Freed later: the window is still closing when it says so.
    if (m_library == nullptr) return;
    // Closed by the user: the next launch does not open it again (quitting keeps the option).
    Options::SetInt(kOptMacBooksShowLibrary, 0);
    if (Options* options = Options::Get()) options->SaveChanged();
    m_closedLibrary = std::move(m_library);
    m_loop.AddTimer(0, 0, MainLoop::TimerModes::kAll, [this] { m_closedLibrary.reset(); });
}

void KirvanoAppDelegate::menuCommand(const MenuItem& item) {
    const std::string& action = item.standardAction;
    if (Document* front = m_documents.Front(); front != nullptr && front->PerformCommand(item)) {
        // The document in front took it (a book window's own commands).
    } else if (action == "terminate") {
        if (applicationShouldTerminate() && m_quit) m_quit();
    } else if (action == "openDocument") {
        openDocument();
    } else if (action == "toggleFullScreen" || action == "toggleToolbarShown") {
        if (FrontWindow* window = DesktopServices::Installed().frontWindow) {
            if (action == "toggleFullScreen") window->ToggleFullScreen();
            else window->ToggleToolbar();
        }
    } else if (action == "performClose" && m_documents.Front() == nullptr) {
        if (m_library != nullptr) m_library->Close();
    } else if (action == "revertDocumentToSaved" && m_documents.CanPerform(action) &&
               !AskRevert(*m_documents.Front())) {
        // Cancelled: the changes stay.
    } else if (DocumentController::IsDocumentAction(action)) {
        Document* front = m_documents.Front();
        m_documents.Perform(
            action, [&] { return AskSavePath(front); },
            [this](Document& document) { return AskUnsaved(document); });
    } else if (action.empty()) {
        switch (item.tag) {
            case 330: switchToStore(false); break;
            case 331: switchToStore(true); break;
            case 464: openOrShowBookLibrary(); break;
            case 4800:
                if (m_newGame) m_newGame();
                break;
            default: PerformCommandId(UserInterface::Global(), item.tag, FrontTab(), 0); break;
        }
    }
    // Other standard actions belong to documents, none of which handles them yet.
    revalidateMenus();
}

void KirvanoAppDelegate::toolbarCommand(int32_t tag, int segment) {
    if (segment >= 0) {
        switchToStore(segment == 1);  // the library's segmented control
        return;
    }
    MenuItem item;
    item.tag = tag;
    menuCommand(item);
}

bool KirvanoAppDelegate::validateMenuItem(const MenuItem& item, bool* checked) {
    if (checked != nullptr) *checked = false;
    if (item.kind == MenuItem::Kind::kSubmenu) return true;  // a submenu title stays enabled
    if (item.tag == 0) return true;
    if (Document* front = m_documents.Front()) {
        bool enabled = false, ticked = false;
        if (front->ValidateCommand(item, enabled, ticked)) {
            if (checked != nullptr) *checked = ticked;
            return enabled;
        }
    }
    const std::string& action = item.standardAction;
    if (!action.empty()) {
        if (IsEditingAction(action)) {
            const MenuBar* bar = DesktopServices::Installed().menuBar;
            return bar != nullptr && bar->TextHasFocus();  // the text field takes them
        }
        if (action == "performClose" && m_library != nullptr) return true;
        if (DocumentController::IsDocumentAction(action)) return m_documents.CanPerform(action);
        // What the program does without a document; the rest waits for documents.
        return action == "terminate" || action == "openDocument" ||
               action == "toggleFullScreen" || action == "toggleToolbarShown";
    }
    if (item.tag == 330 || item.tag == 331 || item.tag == 464) return true;
    // The new windows and the tutorial open files of the installation: enabled while there.
    if (const int kind = ResourceKindOfItem(item.tag)) return HasResourceFile(UserInterface::Global(), kind);
    if (item.tag == 4800) return m_newGame != nullptr;
    // A document window's command that no document took and the core cannot perform either.
    if (m_isDocumentCommand && m_isDocumentCommand(item.tag) && CreateCommand(item.tag, FrontTab(), 0) == nullptr)
        return false;
    return ValidateCommandId(UserInterface::Global(), item.tag, FrontTab(), 0, checked);
}

void KirvanoAppDelegate::revalidateMenus() {
    (void)installMenusForFront();
    for (const auto& document : m_documents.Documents()) document->ValidateToolbar();
    MenuBar* bar = DesktopServices::Installed().menuBar;
    if (bar == nullptr) return;
    auto update = [&](const MenuItem& item) {
        if (item.kind != MenuItem::Kind::kCommand) return;
        bool checked = false;
        const bool enabled = validateMenuItem(item, &checked);
        bar->SetItemState(item.tag, enabled, checked);
    };
    ForEachMenuItem(m_menus, update);
}

void KirvanoAppDelegate::openFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) (void)m_documents.Open(path);
}

GamesTab* KirvanoAppDelegate::FrontTab() const {
    Document* front = m_documents.Front();
    return front != nullptr ? front->ShownTab() : nullptr;
}

bool KirvanoAppDelegate::closeDocument(Document* document) {
    m_documents.BringToFront(document);
    if (m_documents.Front() != document) return false;
    const bool closed = m_documents.Perform(
        "performClose", [&] { return AskSavePath(document); },
        [this](Document& asked) { return AskUnsaved(asked); });
    revalidateMenus();
    return closed;
}

void KirvanoAppDelegate::openDocument() {
    FileChooser* chooser = DesktopServices::Installed().files;
    if (chooser == nullptr) return;
    chooser->Show(FileChooser::Mode::kOpen, Translate(kStrDesktopOpenTitle).Text(), "",
                  m_documents.Extensions(),
                  [this](const std::string& path) {
                      if (!path.empty()) (void)m_documents.Open(path);
                  });
}
