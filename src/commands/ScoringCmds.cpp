// Storing and undoing the count of a position: a finished game or stones set up.
#include "commands/ScoringCmds.h"

#include "commands/MarkupEditCmds.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

bool ScoringDoneCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& contest = tab->Contest();
    Node* current = contest.CurrentNode();
    if (current == nullptr) return false;
    // Any position the user marked counts, set-up stones as well as a played game; with
    // nothing counted there is nothing to store.
    const bool stored =
        contest.StoreScoreResult(contest.MoveCount() == 0 && Node::FirstChild(current) == nullptr);
    contest.RemovePlayingGame(Node::Root(current));
    tab->SetToPlay(contest.ToPlay());
    // The result the user gave is an edit like any other: saved, and asked about on closing.
    if (stored) tab->SetModified(true);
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
