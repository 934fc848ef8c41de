// Front-end commands and the factory cases of their ids.
#include "commands/FrontEndCmds.h"

#include <sys/stat.h>

#include <algorithm>

#include "commands/FrontEndEditCmds.h"
#include "commands/GamePlayCmds.h"
#include "commands/PerformanceCheckCmd.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

namespace {

bool HasCurrentNode(GamesTab* tab) {
    return tab != nullptr && tab->Contest().CurrentNode() != nullptr;
}

// The option that keeps the shown state of a pane; -1 for a pane without one.
int OptionOfPane(int pane) {
    switch (pane) {
        case Pane::kGames: return kOptShowGamesList;
        case Pane::kPlayers: return kOptShowPlayersList;
        case Pane::kTree: return kOptShowTreeInLandscape;
        case Pane::kComment: return kOptShowComments;
        default: return -1;
    }
}

// One pane-focus id and its pane.
struct PaneId {
    int id;
    int pane;
};

constexpr PaneId kFocusIds[] = {
    {4308, 40}, {4313, Pane::kFiles}, {4314, Pane::kPlayers}, {4315, Pane::kTree},
    {4316, Pane::kBoardArea}, {4317, Pane::kComment}, {4318, Pane::kGames}, {4319, Pane::kInput},
};

}  // namespace

std::unique_ptr<Command> CreateFrontEndCommand(int id, GamesTab* tab) {
    switch (id) {
        case 4072: return std::make_unique<GameInfoDlgCmd>(tab, 0x28, 0);
        case 4076: return std::make_unique<NodeNameDlgCmd>(tab, 0x08);
        case 4083: return std::make_unique<ResignQueryCmd>(tab, 0x28);
        case 4159: return std::make_unique<ExportStatisticsDlgCmd>(tab, 0x28);
        case 4383: return std::make_unique<PerformanceCheckCmd>(tab, 0x08, false);
        case 4530: return std::make_unique<NewMainWindowCmd>(tab, 0x08, 1);
        case 4531: return std::make_unique<NewMainWindowCmd>(tab, 0x08, 2);
        case 4896: return std::make_unique<NewMainWindowCmd>(tab, 0x08, 3);
        case 4532: return std::make_unique<NewBoardWindowCmd>(tab, 0x08);
        case 4817: return std::make_unique<ScrollByPageCmd>(tab, 0x00, -1);
        case 4818: return std::make_unique<ScrollByPageCmd>(tab, 0x00, 1);
        case 4916: return std::make_unique<AboutDlgCmd>(tab, 0x08);
        default: break;
    }
    for (const PaneId& focus : kFocusIds)
        if (focus.id == id) return std::make_unique<FocusOnPaneCmd>(tab, 0x40, focus.pane);
    return nullptr;
}

// --- Panes and scale ---------------------------------------------------------------------------

bool ShowToolsCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    if (m_pane < 0 || m_pane >= Pane::kCount || (kTogglePanes & Pane::Bit(m_pane)) == 0)
        return true;
    const uint64_t bit = Pane::Bit(m_pane);
    tab->ShowPane(bit, (tab->VisiblePanes() & bit) == 0, true);
    const int option = OptionOfPane(m_pane);
    if (option != -1) {
        Options::SetInt(option, (tab->VisiblePanes() & bit) != 0 ? 1 : 0);
        Options::SaveChangedOfAny();
    }
    return true;
}

bool ShowToolsCmd::IsChecked() {
    return Tab() != nullptr && m_pane >= 0 && m_pane < Pane::kCount &&
           (Tab()->VisiblePanes() & Pane::Bit(m_pane)) != 0;
}

bool UIScaleCmd::Perform() {
    const int scale = Options::GetInt(kOptUIScale) + (m_larger ? kStep : -kStep);
    Options::SetInt(kOptUIScale, std::clamp(scale, kSmallest, kLargest));
    Options::SaveChangedOfAny();
    if (Ui() != nullptr) Ui()->ValidateToolbar(Tab());
    return true;
}

bool UpdatePaneStatusCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr || Ui() == nullptr) return false;
    const uint64_t asked = (m_mask == 0 ? kSyncedPanes : m_mask) & kSyncedPanes;
    uint64_t panes = tab->VisiblePanes();
    for (int pane = 0; pane < Pane::kCount; ++pane) {
        const uint64_t bit = Pane::Bit(pane);
        if ((asked & bit) == 0) continue;
        if (Ui()->PaneState(tab, pane, pane) != ((panes & bit) != 0)) panes ^= bit;
    }
    tab->SetVisiblePanes(panes, false);
    return true;
}

// --- Dialogs and windows -----------------------------------------------------------------------

bool ExportStatisticsDlgCmd::IsEnabled() { return HasCurrentNode(Tab()); }

bool GameInfoDlgCmd::Perform() {
    PostAlert(kStrFeatureNotOnLinux, kAlertCritical, true);
    return HasCurrentNode(Tab());
}

bool GameInfoDlgCmd::IsEnabled() { return HasCurrentNode(Tab()); }

bool CreateCollDlgCmd::Perform() {
    PostAlert(kStrFeatureNotOnLinux, kAlertCritical, true);
    return true;
}

bool HasResourceFile(UserInterface* ui, int kind) {
    String8 path;
    struct stat info {};
    return ui != nullptr && ui->ResourcePath(kind, path) && stat(path.Text(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

bool NewMainWindowCmd::Perform() {
    return Ui() != nullptr && Ui()->OpenDocument(m_kind, [] {});
}

bool NewBoardWindowCmd::Perform() {
    GamesTab* tab = Tab();
    return Ui() != nullptr &&
           Ui()->OpenBoardWindow(tab, tab != nullptr ? tab->Contest().CurrentNode() : nullptr);
}

bool ShowFullScreenCmd::Perform() {
    if (Ui() != nullptr) Ui()->SetFullScreen(Tab(), !Ui()->IsFullScreen(Tab()));
    return true;
}

bool ShowFullScreenCmd::IsChecked() { return Ui() != nullptr && Ui()->IsFullScreen(Tab()); }

bool ShowToolbarCmd::Perform() {
    if (Ui() != nullptr) Ui()->SetToolbarShown(Tab(), !Ui()->IsToolbarShown(Tab()));
    return true;
}

bool FocusOnPaneCmd::Perform() {
    if (Ui() != nullptr) Ui()->RefreshPane(Tab(), m_pane);
    return true;
}

bool FocusOnPaneCmd::IsChecked() { return Ui() != nullptr && Ui()->IsPaneShown(Tab(), m_pane); }

bool ResignQueryCmd::Perform() {
    PostCommandQuery3(Tab(), kMsgResignQuestion, String8(), 0, true);
    return true;
}

bool ResignQueryCmd::IsEnabled() { return !GameHasEnded(Tab()); }
