// Showing and collapsing panes.
#include "commands/PaneCmds.h"

#include "tabs/GamesTab.h"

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
