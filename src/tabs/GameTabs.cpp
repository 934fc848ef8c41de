// The tab set and the tab factory.
#include "tabs/GameTabs.h"

#include <algorithm>

#include "tabs/GamesTab.h"
#include "tabs/LibraryGamesTab.h"
#include "tabs/MatchingGamesTab.h"
#include "tabs/ProblemGamesTab.h"

GamesTab* CreateGamesTab(FileStore* store, int type) {
    switch (type) {
        case GamesTab::kProblems:
        case GamesTab::kTutorial:
        case GamesTab::kFolians:
        case GamesTab::kMyProblems:
        case GamesTab::kCollection: return new ProblemGamesTab(type, store, false);
        case GamesTab::kLibrary: return new LibraryGamesTab(store, false);
        case GamesTab::kMatching: return new MatchingGamesTab(store, false);
        case GamesTab::kServer:
        case GamesTab::kTourney: return nullptr;
        default: return new GamesTab(type, store, false);
    }
}

GameTabs::GameTabs() = default;

GameTabs::~GameTabs() {
    m_problems.reset();
    m_matching.reset();
    m_library.reset();
}

int GameTabs::AdoptTab(GamesTab* tab) {
    if (tab == nullptr) return -1;
    switch (tab->Type()) {
        case GamesTab::kProblems:
        case GamesTab::kTutorial:
            if (m_problems == nullptr) m_problems.reset(tab);
            break;
        case GamesTab::kLibrary:
            if (m_library.get() != tab) m_library.reset(tab);
            break;
        case GamesTab::kMatching:
            if (m_matching.get() != tab) m_matching.reset(tab);
            break;
        default: break;
    }
    return -1;
}

bool GameTabs::DeleteSpecial(std::unique_ptr<GamesTab>& slot, GamesTab* tab) {
    if (slot.get() != tab) return false;
    slot.reset();
    return true;
}

bool GameTabs::DeleteTab(GamesTab* tab) {
    if (tab == nullptr) return false;
    if (DeleteSpecial(m_problems, tab) || DeleteSpecial(m_library, tab) ||
        DeleteSpecial(m_matching, tab))
        return true;
    for (GameTabsObserver* observer : std::vector<GameTabsObserver*>(m_observers))
        observer->TabClosing(tab);
    if (tab->ResetOnClose()) tab->GoToNode(nullptr);
    delete tab;
    return true;
}

GamesTab* GameTabs::GetTab(int type) const {
    switch (type) {
        case GamesTab::kProblems: return m_problems.get();
        case GamesTab::kLibrary: return m_library.get();
        case GamesTab::kMatching: return m_matching.get();
        default: return nullptr;
    }
}

void GameTabs::ListTabs(std::vector<GamesTab*>& out) const {
    out.clear();
    for (GamesTab* tab : {m_problems.get(), m_library.get(), m_matching.get()})
        if (tab != nullptr) out.push_back(tab);
}

void GameTabs::AssignKey(int key, Frame* frame) {
    for (GameTabsObserver* observer : std::vector<GameTabsObserver*>(m_observers))
        observer->AssignKey(key, frame);
}

void GameTabs::AddObserver(GameTabsObserver* observer) {
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void GameTabs::RemoveObserver(GameTabsObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}
