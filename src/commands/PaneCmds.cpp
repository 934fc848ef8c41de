// Showing and collapsing panes; move numbers and the game tree's look.
#include "commands/PaneCmds.h"

#include <algorithm>

#include "commands/OptionsCmd.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

namespace {

constexpr int kAllMoves = 1000;  // moves to show that number every move
constexpr int kTreeIconMin = 2;
constexpr int kTreeIconMax = 48;

bool IsOn(int option) { return Options::GetInt(option) != 0; }

// The option that shows the game tree in the tab's present situation.
int TreeViewOption(GamesTab& tab) {
    if (tab.Type() == GamesTab::kProblems || tab.Type() == GamesTab::kTutorial)
        return tab.IsSolving() ? kOptShowTreeInProblemSolve : kOptShowTreeInProblemReplay;
    const bool portrait = gSystemHooks != nullptr && gSystemHooks->IsPortraitLayout();
    return portrait ? int(kOptShowTreeInPortrait) : int(kOptShowTreeInLandscape);
}

}  // namespace

bool ShowPaneCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    const uint64_t mask = tab->VisiblePanes();
    tab->SetVisiblePanes(m_showOnly ? mask | m_panes : mask ^ m_panes, true);
    return true;
}

bool ShowPaneCmd::IsEnabled() { return Tab() != nullptr && (Tab()->AllowedPanes() & m_panes) != 0; }

bool ShowPaneCmd::IsChecked() { return Tab() != nullptr && (Tab()->VisiblePanes() & m_panes) != 0; }

bool CollapsePaneCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    if ((tab->CollapsedPanes() & m_panes) != 0)
        tab->ExpandPanes(m_panes);
    else
        tab->CollapsePanes(m_panes);
    return true;
}

bool CollapsePaneCmd::IsChecked() {
    return Tab() != nullptr && (Tab()->CollapsedPanes() & m_panes) == 0;
}

bool ShowMoveNumberCmd::Perform() {
    if (m_setting == 0) {
        Options::SetInt(kOptShowMoveNumber, 0);
    } else if (m_setting == -1) {
        Options::SetInt(kOptShowMoveNumber, IsOn(kOptShowMoveNumber) ? 0 : 1);
    } else {
        Options::SetInt(kOptShowMoveNumber, 1);
        Options::SetInt(kOptMoveNumbersToShow,
                        m_setting == 3 ? kAllMoves : (m_setting == 4 ? 1 : m_setting));
        Options::SetInt(kOptMarkNotNumber, m_markLast || m_setting == 4 ? 1 : 0);
        if (m_setting == 3 && IsOn(kOptWarnNumberAllMoves))
            PostCommandQuery3(Tab(), kMsgNumberAllMoves, String8(), 0, true);
    }
    OptionsCmd apply(Tab(), 0x08);
    if (Ui() != nullptr) Ui()->Perform(&apply, apply.Flags());
    return true;
}

bool ShowMoveNumberCmd::IsChecked() {
    const bool shown = IsOn(kOptShowMoveNumber);
    const int setting = m_setting == 4 ? 1 : m_setting;
    if (setting == -1) return shown;
    if (setting == 0) return !shown;
    if (!shown || (m_setting == 4 || m_markLast) != IsOn(kOptMarkNotNumber)) return false;
    const int toShow = Options::GetInt(kOptMoveNumbersToShow);
    if (setting == std::max(1, toShow)) return true;
    return setting == 3 && toShow >= kAllMoves;
}

void ShowMoveNumberCmd::GetText(int, String8& text) {
    text = String8();
    constexpr int kTexts[] = {kStrNone, kStrNumberLastMove, kStrNumberLastTwoMoves,
                              kStrAllMoves, kStrMarkLastMove};
    if (m_markLast) text = Translate(kStrMarkLastMove);
    else if (m_setting >= 0 && m_setting <= 4) text = Translate(kTexts[m_setting]);
}

bool TreeCompressCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    tab->SetTreeCompress(!tab->TreeCompress());
    if (Ui() != nullptr) Ui()->PaneSettingsChanged(tab, Pane::kTree);
    Options::SetInt(kOptTreeCompress, tab->TreeCompress() ? 1 : 0);
    return true;
}

bool TreeCompressCmd::IsChecked() { return Tab() != nullptr && Tab()->TreeCompress(); }

bool TreeIconSizeCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    const int size = tab->TreeIconSize() + (m_smaller ? -2 : 2);
    tab->SetTreeIconSize(std::clamp(size, kTreeIconMin, kTreeIconMax));
    if (Ui() != nullptr) Ui()->PaneSettingsChanged(tab, Pane::kTree);
    Options::SetInt(kOptTreeIconSize, tab->TreeIconSize());
    return true;
}

bool ToggleTreeViewCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    const int option = TreeViewOption(*tab);
    Options::SetInt(option, IsOn(option) ? 0 : 1);
    if (Options* options = Options::Get()) options->SaveChanged();
    return true;
}

bool ToggleTreeViewCmd::IsChecked() { return Tab() != nullptr && IsOn(TreeViewOption(*Tab())); }
