// Storing and undoing the count of a finished game.
#include "commands/ScoringCmds.h"

#include <algorithm>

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

bool ScoringDoneCmd::IsEnabled() {
    GameContest& contest = Tab()->Contest();
    Node* current = contest.CurrentNode();
    if (current == nullptr || !TreeHasMove(Node::Root(current))) return false;
    const std::vector<Node*>& playing = contest.PlayingGames();
    if (std::find(playing.begin(), playing.end(), Node::Root(current)) != playing.end()) return true;
    Value score = 0;
    bool counted = false;
    return contest.GetScore(true, score, counted);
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
