// Storing and undoing the count of a finished game.
#include "commands/ScoringCmds.h"

#include "commands/MarkupEditCmds.h"
#include "commands/TreeEditSupport.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

bool ScoringDoneCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& contest = tab->Contest();
    Node* current = contest.CurrentNode();
    // A game without moves has nothing to count.
    if (current == nullptr || !TreeHasMove(Node::Root(current))) return false;
    contest.StoreScoreResult(contest.MoveCount() == 0 && Node::FirstChild(current) == nullptr);
    contest.RemovePlayingGame(Node::Root(current));
    tab->SetToPlay(contest.ToPlay());
    return true;
}

bool ScoringUndoCmd::Perform() {
    DeleteAllMarksCmd marks(Tab(), 0x20, true);
    return Ui() != nullptr && Ui()->Perform(&marks, marks.Flags());
}

bool ScoringUndoCmd::IsEnabled() {
    return Tab()->Contest().GameMode() == GamesTab::kModeScoring;
}

std::unique_ptr<Command> CreateScoringCommand(int id, GamesTab* tab) {
    switch (id) {
        case 4627: return std::make_unique<ScoringDoneCmd>(tab, 0x20);
        case 4628: return std::make_unique<ScoringUndoCmd>(tab, 0x20);
        default: return nullptr;
    }
}
