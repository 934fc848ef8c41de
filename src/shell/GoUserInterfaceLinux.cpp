#include "shell/GoUserInterfaceLinux.h"

#include <sys/stat.h>

#include "foundation/AlertQueue.h"
#include "foundation/DocumentOpener.h"
#include "foundation/VisibleText.h"
#include "game/PlayerFactory.h"
#include "platform/DesktopServices.h"
#include "platform/UrlOpener.h"
#include "shell/KirvanoPlayerFactory.h"
#include "tabs/Command.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"

void GoFrameLinux::GetRect(int& x, int& y, int& width, int& height) {
    x = 0;
    y = 0;
    width = 480;
    height = 320;
}

GoFrameListLinux::~GoFrameListLinux() {
    m_owned.clear();  // each frame leaves the list as it goes
}

Frame* GoFrameListLinux::NewFrame() {
    m_owned.push_back(std::make_unique<GoFrameLinux>(m_ui, this));
    return m_owned.back().get();
}

GoUserInterfaceLinux::GoUserInterfaceLinux(KvGlobalData* globalData)
    : UserInterface(globalData), m_frames(this) {
    AddPlayerFactory(std::make_unique<PlayerFactory>());
    AddPlayerFactory(std::make_unique<KirvanoPlayerFactory>());
}

GoUserInterfaceLinux::~GoUserInterfaceLinux() = default;

bool GoUserInterfaceLinux::Perform(Command* command, uint32_t flags) {
    GamesTab* tab = command != nullptr ? command->Tab() : nullptr;
    const bool done = UserInterface::Perform(command, flags);
    if (done && tab != nullptr) ValidateToolbar(tab);
    return done;
}

bool GoUserInterfaceLinux::OpenDocument(int kind, std::function<void()> completion) {
    if (kind == 3) return false;
    String8 path;
    if (!ResourcePath(kind, path)) return false;
    struct stat info;
    if (stat(path.Text(), &info) != 0 || !S_ISREG(info.st_mode)) {
        // Said, not silent: the command came from a menu the reader chose.
        String8 message("This document is not installed with the program: ");
        AppendQuotedText(path, message);
        message << " is missing.";
        PostAlertMessage(message, kAlertWarning, true);
        return false;
    }
    DocumentOpener* opener = DocumentOpener::Installed();
    if (opener == nullptr) return false;
    opener->OpenDocument(std::string(path.Text(), size_t(path.Length())));
    if (completion) completion();
    return true;
}

bool GoUserInterfaceLinux::PrepareLibraryTab() {
    KvGlobalData* data = GlobalData();
    if (data == nullptr) return false;
    GameTabs& tabs = data->Tabs();
    for (int type : {2, 3}) {
        if (tabs.GetTab(type) == nullptr) tabs.AdoptTab(CreateGamesTab(&tabs.Store(), type));
    }
    return false;
}

void GoUserInterfaceLinux::SetFullScreen(GamesTab*, bool on) {
    FrontWindow* window = DesktopServices::Installed().frontWindow;
    if (window != nullptr && window->IsFullScreen() != on) window->ToggleFullScreen();
}

bool GoUserInterfaceLinux::IsFullScreen(GamesTab*) {
    const FrontWindow* window = DesktopServices::Installed().frontWindow;
    return window != nullptr && window->IsFullScreen();
}

void GoUserInterfaceLinux::SetToolbarShown(GamesTab*, bool shown) {
    FrontWindow* window = DesktopServices::Installed().frontWindow;
    if (window != nullptr && window->IsToolbarShown() != shown) window->ToggleToolbar();
}

bool GoUserInterfaceLinux::IsToolbarShown(GamesTab*) {
    const FrontWindow* window = DesktopServices::Installed().frontWindow;
    return window == nullptr || window->IsToolbarShown();
}

int GoUserInterfaceLinux::AskUser(Frame*, const AlertRecord& message) {
    QuestionPresenter* questions = DesktopServices::Installed().questions;
    return questions != nullptr ? questions->Ask(message) : kAnswerCancel;
}

void GoUserInterfaceLinux::ValidateToolbar(GamesTab*) {
    if (FrontWindow* window = DesktopServices::Installed().frontWindow) window->RevalidateToolbar();
}

bool GoUserInterfaceLinux::SaveFile(GamesTab* tab, int fileIndex) {
    if (tab == nullptr) return false;
    FileGroup& files = tab->Files();
    return fileIndex == -1 ? files.SaveAll(nullptr) : files.SaveFile(fileIndex, nullptr);
}

void GoUserInterfaceLinux::OpenURL(const String8& text) { (void)::OpenURL(text); }

void GoUserInterfaceLinux::ShowHelp() { OpenURL(String8(kHelpUrl)); }

void GoUserInterfaceLinux::RefreshTab(GamesTab* tab, int what) {
    for (const auto& [shown, window] : m_tabWindows) {
        if (shown == tab) window->TabRefreshed(what);
    }
}

void GoUserInterfaceLinux::RefreshPane(GamesTab* tab, int pane) {
    for (const auto& [shown, window] : m_tabWindows) {
        if (shown == tab) window->PaneRefreshed(pane);
    }
}

bool GoUserInterfaceLinux::IsPaneShown(GamesTab* tab, int pane) {
    for (const auto& [shown, window] : m_tabWindows) {
        if (shown == tab) return window->IsPaneShown(pane);
    }
    return false;
}

void GoUserInterfaceLinux::PanesChanged(GamesTab* tab, uint64_t changed) {
    for (const auto& [shown, window] : m_tabWindows) {
        if (shown == tab) window->TabPanesChanged(changed);
    }
}

void GoUserInterfaceLinux::ModifiedChanged(GamesTab* tab, bool modified) {
    for (const auto& [shown, window] : m_tabWindows) {
        if (shown == tab) window->TabModified(modified);
    }
}

void GoUserInterfaceLinux::MouseModeChanged(GamesTab* tab, int point, const String8& text,
                                            int value) {
    for (const auto& [shown, window] : m_tabWindows) {
        if (shown == tab) window->TabMouseModeChanged(point, text, value);
    }
}

void GoUserInterfaceLinux::SetTabWindow(GamesTab* tab, TabWindow* window) {
    std::erase_if(m_tabWindows, [&](const auto& entry) { return entry.first == tab; });
    if (tab != nullptr && window != nullptr) m_tabWindows.emplace_back(tab, window);
}

void GoUserInterfaceLinux::SetCurrentTab(GamesTab* tab) {
    if (tab == nullptr || tab == m_currentTab) return;
    if (m_currentTab != nullptr) m_currentTab->RememberCurrentNode();
    tab->ShowFirstGame();
    m_currentTab = tab;
}
