// Finding in the games of a tab.
#include "commands/FindCmds.h"

#include <utility>
#include <vector>

#include "foundation/Options.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

namespace {

// Syncs the tab after a find that moved, or plays the error sound.
bool Moved(GamesTab* tab, UserInterface* ui, Node* before) {
    if (tab->Contest().CurrentNode() != before) {
        tab->SyncAfterMove();
        return true;
    }
    if (ui != nullptr) ui->PlaySound(0, 0);
    return false;
}

// The find options as stored, over the defaults used before they were ever stored.
FindOptions LoadedFindOptions() {
    FindOptions options;
    options.allGames = true;
    options.fromNumber = 1;
    options.toNumber = 100;
    options.Load();
    return options;
}

}  // namespace

bool FindCmd::Perform() {
    GamesTab* tab = Tab();
    if (m_setSearch) {
        tab->SetSearch(m_criteria != nullptr ? m_criteria->Clone() : nullptr, m_text, m_options);
        if (Options* options = Options::Get()) options->SaveChanged();
    }
    Node* before = tab->Contest().CurrentNode();
    tab->FindNext(before, tab->Search(), m_options, false);
    return Moved(tab, Ui(), before);
}

bool FindAgainCmd::Perform() {
    GamesTab* tab = Tab();
    const FindOptions options = LoadedFindOptions();
    Node* before = tab->Contest().CurrentNode();
    if (tab->Search() == nullptr && tab->TargetMove() == -1) {
        if (Ui() != nullptr) Ui()->PlaySound(0, 0);
        return false;
    }
    tab->FindNext(before, tab->Search(), options, m_direction != 0);
    return Moved(tab, Ui(), before);
}

bool FindAllCmd::Perform() {
    GamesTab* tab = Tab();
    m_matches.clear();
    if (tab == nullptr) return false;
    tab->ClearPendingTarget();
    FindOptions options = LoadedFindOptions();
    options.branchFirst = false;
    Annotator* criteria = tab->Search();
    if (criteria == nullptr) return false;
    if (criteria->Kind() == Annotator::kOnBoard) return true;
    KvGlobalData* data = Ui() != nullptr ? Ui()->GlobalData() : nullptr;
    if (data == nullptr) return false;
    Node* current = tab->Contest().CurrentNode();
    tab->CollectMatches(criteria, options, m_matches, current != nullptr ? Node::Root(current) : nullptr);
    // The list goes to the matching tab, which is made when it is missing; it may be this tab,
    // so the matches are all collected before the first is listed.
    GameTabs& tabs = data->Tabs();
    GamesTab* matching = tabs.GetTab(GamesTab::kMatching);
    if (matching == nullptr) {
        matching = CreateGamesTab(&tabs.Store(), GamesTab::kMatching);
        (void)tabs.AdoptTab(matching);
    }
    std::vector<std::pair<Node*, MatchInGame>> listed;
    listed.reserve(m_matches.size());
    for (Node* node : m_matches)
        listed.emplace_back(Node::Root(node),
                            MatchInGame::Make(Node::MoveNumber(node, true, false), 0, false, false));
    matching->Group().AddMatches(listed);
    return true;
}

bool GoToMoveNumberCmd::Perform() {
    Tab()->GoToMoveNumber(m_number);
    Tab()->SyncAfterMove();
    return true;
}
