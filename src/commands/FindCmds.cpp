// Finding in the games of a tab.
#include "commands/FindCmds.h"

#include "foundation/Options.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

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
    FindOptions options;
    options.allGames = true;
    options.fromNumber = 1;
    options.toNumber = 100;
    options.Load();
    Node* before = tab->Contest().CurrentNode();
    if (tab->Search() == nullptr && tab->TargetMove() == -1) {
        if (Ui() != nullptr) Ui()->PlaySound(0, 0);
        return false;
    }
    tab->FindNext(before, tab->Search(), options, m_direction != 0);
    return Moved(tab, Ui(), before);
}

bool GoToMoveNumberCmd::Perform() {
    Tab()->GoToMoveNumber(m_number);
    Tab()->SyncAfterMove();
    return true;
}
