// A games tab watching the games of its group.
#include "tabs/GamesTabObserver.h"

#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

GamesTabObserver::GamesTabObserver(GamesArray* games, GamesTab* tab)
    : GamesArrayObserver(games), m_tab(tab) {}

void GamesTabObserver::GamesChanged(int, int) {
    m_tab->Group().Players().Sort();
}

void GamesTabObserver::CountChanged(int) {
    GameGroup& group = m_tab->Group();
    group.RebuildPlayers(group.PlayersOfFilteredOnly(), true);
}

void GamesTabObserver::GameSelected(int, Node*) {
    if (m_tab->Ui() != nullptr) m_tab->Ui()->RefreshTab(m_tab, 0);
}

void GamesTabObserver::TreeChanged(Node*, int) {
    m_tab->ForgetNodes();
}

void GamesTabObserver::GameDidChange(Node*) {
    if (m_tab->Ui() != nullptr) m_tab->Ui()->RefreshTab(m_tab, 0);
}
