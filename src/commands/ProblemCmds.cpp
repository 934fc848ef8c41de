// Problem-solving commands.
#include "commands/ProblemCmds.h"

#include "board/PointSet.h"
#include "commands/GameCmds.h"
#include "commands/OptionsCmd.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/Random.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameChangeScope.h"
#include "game/GameRecord.h"
#include "game/ProblemSolution.h"
#include "tabs/GamesTab.h"
#include "tabs/ProblemGamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr int kStyleAlternate = 1;
constexpr int kStyleHidden = 2;
constexpr int kStyleUppercase = 4;

ProblemGamesTab* AsProblemsTab(GamesTab* tab) {
    return dynamic_cast<ProblemGamesTab*>(tab);
}

// Tab types that step through the games in list order and keep no visited problems.
bool StepsInListOrder(const GamesTab* tab) {
    const int type = tab->Type();
    return type == GamesTab::kTutorial || type == GamesTab::kFolians ||
           type == GamesTab::kMyProblems;
}

int MarkupStyle(GamesTab* tab) {
    return tab != nullptr ? tab->Contest().MarkupStyleWord() : Options::MarkupStyleFlags();
}

bool IsGuessing(GamesTab* tab) {
    return tab != nullptr && tab->GameMode() == GamesTab::kModeGuess;
}

// Leaves the guessing display state and solving.
void LeaveGuessingAndSolving(GamesTab* tab) {
    tab->EnterGuessFlags(false);
    tab->SetSolving(false);
}

bool PerformThrough(UserInterface* ui, Command& command) {
    return ui != nullptr && ui->Perform(&command, command.Flags());
}

// Goes to the start of the problem of node and lets the tab follow.
void GoToProblemStart(GamesTab* tab, Node* node) {
    tab->GoToNode(ProblemStartNode(node));
    tab->SyncAfterMove();
}

// Whether the problem of root may be given next: not answered yet, or with option
// RepeatProblems missed.
bool IsCandidate(Node* root, bool repeat) {
    const bool missed = Node::HasProp(root, prop::hotSpot);
    return (!missed && !Node::HasProp(root, prop::check)) || (repeat && missed);
}

// The roots of the listed games that may be given next, in list order.
void CollectCandidates(GamesTab* tab, bool repeat, ListOf<Node>& out) {
    GamesArray& games = tab->Games();
    for (int row = 0; row < games.PassCount(); ++row) {
        Node* root = Node::Root(games.Item(row));
        if (IsCandidate(root, repeat)) out.Append(root);
    }
}

// The first candidate after the current game in list order (wrapping), else the first one.
Node* NextInListOrder(GamesTab* tab, bool repeat, const ListOf<Node>& candidates) {
    GamesArray& games = tab->Games();
    const int n = games.PassCount();
    Node* current = tab->Contest().CurrentNode();
    const int i = current != nullptr ? games.IndexOf(current, false, -1) : -1;
    for (int step = 1; step < n; ++step) {
        Node* root = Node::Root(games.Item(((i + step) % n + n) % n));
        if (IsCandidate(root, repeat)) return root;
    }
    return candidates.First();
}

// Turns the whole problem through a random board symmetry (RandomOrient) and exchanges its
// colours half of the time (RandomColor), in one change bracket, with the game left while its
// tree changes so the board is rebuilt from the new tree.
void PresentAtRandom(GamesTab* tab, Node* root) {
    const bool orient = Options::GetInt(kOptRandomOrient) != 0;
    const bool colour = Options::GetInt(kOptRandomColor) != 0;
    if (!orient && !colour) return;
    tab->GoToNode(ProblemStartNode(root));
    tab->GoToNode(nullptr);
    GameChangeScope scope(root);
    if (orient) {
        const int k = RandomBelow(8);
        if (k != 0) (void)Node::TransformTree(root, BoardSymmetry(Node::BoardSize(root), k));
    }
    if (colour && (Random32() & 1) != 0) {
        const int toPlay = Node::ToPlay(root);
        Node::SwapColorsInTree(root);
        Node::Add(root, new PlayerProperty(prop::player, false, toPlay ^ 3));
    }
}

}  // namespace

// --- ShowNextMoveCmd ---------------------------------------------------------------------------

bool ShowNextMoveCmd::Perform() {
    GamesTab* tab = Tab();
    if (IsGuessing(tab)) tab->EnterGuessFlags(false);
    const int f = MarkupStyle(tab);
    int g = f;
    switch (m_mode) {
        case 1:
            g = f | kStyleHidden;
            break;
        case 2:
            if (tab != nullptr) LeaveGuessingAndSolving(tab);
            g = 0;
            break;
        case 3:
            g = kStyleAlternate | kStyleUppercase;
            break;
        default:
            g = f ^ kStyleHidden;
            if (tab != nullptr && (IsGuessing(tab) || tab->IsSolving())) {
                LeaveGuessingAndSolving(tab);
                if ((f & kStyleAlternate) != 0) g = f;
            }
            break;
    }
    if (g == f) return true;
    if (tab != nullptr) tab->SetContestFlags(g);
    Options::SetInt(kOptAutoMarkup, (g & kStyleHidden) == 0 ? 1 : 0);
    Options::SetInt(kOptMarkupAlternate, (g & kStyleAlternate) != 0 ? 1 : 0);
    Options::SetInt(kOptMarkupUppercase, (g & kStyleUppercase) != 0 ? 1 : 0);
    Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    if (current != nullptr) {
        // The game keeps its markup style in ST only when the user asks for it.
        Node* root = Node::Root(current);
        if (Options::GetInt(kOptSaveMarkup) == 0) {
            if (Node::HasProp(root, prop::style)) {
                GameChangeScope scope(root);
                Node::DeleteProp(root, prop::style);
            }
        } else if (!Node::HasProp(root, prop::style) || Node::GetInt(root, prop::style) != g) {
            GameChangeScope scope(root);
            Node::SetInt(root, prop::style, g);
            tab->SetModified(true);
        }
    }
    OptionsCmd broadcast(tab, kNoTabNeeded);
    PerformThrough(Ui(), broadcast);
    if (tab != nullptr) tab->UpdateSearchCriteria();
    return true;
}

bool ShowNextMoveCmd::IsEnabled() {
    GamesTab* tab = Tab();
    return tab == nullptr || !tab->IsSolving() || m_mode == 1;
}

bool ShowNextMoveCmd::IsChecked() {
    GamesTab* tab = Tab();
    const bool solving = tab != nullptr && tab->IsSolving();
    const bool guessing = IsGuessing(tab);
    const int f = MarkupStyle(tab);
    switch (m_mode) {
        case 1: return !guessing && (solving || (f & kStyleHidden) != 0);
        case 2: return !solving && !guessing && (f & (kStyleAlternate | kStyleHidden)) == 0;
        case 3: return !solving && !guessing && (f & 3) == kStyleAlternate;
        default: return !solving && !guessing && (f & kStyleHidden) == 0;
    }
}

void ShowNextMoveCmd::GetText(int, String8& text) {
    text.Clear();
    switch (m_mode) {
        case 1: text = Translate(kStrHideNextMoves); break;
        case 2: text = Translate(kStrShowNextMoves); break;
        case 3: text = Translate(kStrShowNextMovesLettered); break;
        default: text = Translate(kStrNone); break;
    }
}

// --- GuessNextMoveCmd, SolveProblemsCmd ----------------------------------------------------------

bool GuessNextMoveCmd::Perform() {
    Tab()->EnterGuessFlags(!IsGuessing(Tab()));
    return true;
}

bool GuessNextMoveCmd::IsChecked() {
    return IsGuessing(Tab());
}

bool SolveProblemsCmd::Perform() {
    GamesTab* tab = Tab();
    const bool on = m_on || !tab->IsSolving();
    tab->SetSolving(on);
    tab->NavigationMark() = false;
    if (on) {
        ShowNextMoveCmd hide(tab, 0x68, 1);
        PerformThrough(Ui(), hide);
    } else if (tab->SavedNextMovesShown()) {
        ShowNextMoveCmd show(tab, 0x68, tab->SavedAlternateMarkup() ? 3 : 2);
        PerformThrough(Ui(), show);
    }
    return true;
}

bool SolveProblemsCmd::IsChecked() {
    return Tab()->IsSolving();
}

// --- NextProblemCmd, PrevProblemCmd --------------------------------------------------------------

bool NextProblemCmd::Perform() {
    GamesTab* tab = Tab();
    ProblemGamesTab* problems = AsProblemsTab(tab);
    if (problems == nullptr || !IsEnabled()) return false;
    if (StepsInListOrder(tab)) {
        GoToNextGameCmd next(tab, 0x20, false, false, true);
        if (PerformThrough(Ui(), next)) {
            Node* current = tab->Contest().CurrentNode();
            tab->ClearProblemMarks(current, -1);
            GoToProblemStart(tab, current);
        }
        return true;
    }
    // The problem being left goes on the visited list first, so that going back returns to
    // it; a problem taken from the forward list then lands in front of it.
    Node* current = tab->Contest().CurrentNode();
    Node* left = current != nullptr ? Node::Root(current) : nullptr;
    const List& visited = problems->Visited();
    if (left != nullptr && (visited.IsEmpty() || visited.First() != reinterpret_cast<int64_t>(left)))
        problems->PushVisited(left);
    Node* problem = problems->CanGoForward() ? problems->GoForward() : nullptr;
    const bool fresh = problem == nullptr;
    if (fresh) {
        const bool repeat = Options::GetInt(kOptRepeatProblems) != 0;
        ListOf<Node> candidates;
        CollectCandidates(tab, repeat, candidates);
        if (candidates.IsEmpty()) {
            PostAlert(kStrAllProblemsAnswered, kAlertInformational, true);
            return false;
        }
        problem = Options::GetInt(kOptRandomOrder) != 0 ? candidates.RandomItem()
                                                          : NextInListOrder(tab, repeat, candidates);
        problems->PushVisited(problem);
        tab->LoadGameMoves(problem);
        PresentAtRandom(tab, problem);
        tab->ClearProblemMarks(problem, -1);
    }
    GoToProblemStart(tab, problem);
    return true;
}

bool NextProblemCmd::IsEnabled() {
    const int type = Tab()->Type();
    return type == GamesTab::kProblems || type == GamesTab::kTutorial;
}

void NextProblemCmd::GetText(int, String8& text) {
    text.Clear();
    ProblemGamesTab* problems = AsProblemsTab(Tab());
    if (problems == nullptr) return;
    int answered = 0;
    int missed = 0;
    problems->CountResults(answered, missed);
    text.AppendInt(answered - missed);
    text << " / ";
    text.AppendInt(answered);
}

bool PrevProblemCmd::Perform() {
    GamesTab* tab = Tab();
    ProblemGamesTab* problems = AsProblemsTab(tab);
    if (problems == nullptr) return false;
    GoToNextGameCmd previous(tab, 0x20, true, false, true);
    if (StepsInListOrder(tab)) {
        if (PerformThrough(Ui(), previous)) {
            Node* current = tab->Contest().CurrentNode();
            tab->ClearProblemMarks(current, -1);
            GoToProblemStart(tab, current);
        }
        return true;
    }
    if (Node* problem = problems->GoBack()) {
        GoToProblemStart(tab, problem);
        return true;
    }
    return PerformThrough(Ui(), previous);
}

bool PrevProblemCmd::IsEnabled() {
    GamesTab* tab = Tab();
    ProblemGamesTab* problems = AsProblemsTab(tab);
    if (problems == nullptr) return false;
    if (tab->Type() == GamesTab::kProblems)
        return problems->CanGoBack() || tab->Games().PassCount() > 1;
    if (!StepsInListOrder(tab) || Ui() == nullptr) return false;
    GoToNextGameCmd previous(tab, 0x20, true, false, true);
    return Ui()->IsEnabled(&previous);
}

// --- Resetting marks ------------------------------------------------------------------------------

bool ResetProblemsCmd::Perform() {
    GamesTab* tab = Tab();
    if (Node* current = tab->Contest().CurrentNode()) GoToProblemStart(tab, current);
    GamesArray& games = tab->Games();
    const int count = m_allGames ? games.Count() : games.PassCount();
    for (int row = 0; row < count; ++row) tab->ClearProblemMarks(games.Item(row), row);
    tab->Contest().RefreshGameList();
    return true;
}

bool ResetProblemsCmd::IsEnabled() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    GamesArray& games = tab->Games();
    const int count = m_allGames ? games.Count() : games.PassCount();
    for (int row = 0; row < count; ++row)
        if (GamesTab::HasProblemMark(games.Item(row))) return true;
    return false;
}

bool ResetOneProblemCmd::Perform() {
    GamesTab* tab = Tab();
    if (m_root == nullptr) return false;
    Node* current = tab->Contest().CurrentNode();
    if (current != nullptr && Node::Root(current) == m_root) GoToProblemStart(tab, m_root);
    tab->ClearProblemMarks(m_root, -1);
    return true;
}

// --- StartOfProblemCmd, BackToChoiceCmd, ReplaySolutionCmd -------------------------------------

bool StartOfProblemCmd::Perform() {
    GamesTab* tab = Tab();
    if (!tab->IsSolving()) return false;
    GoToProblemStart(tab, tab->Contest().CurrentNode());
    return true;
}

bool StartOfProblemCmd::IsEnabled() {
    Node* current = Tab()->Contest().CurrentNode();
    return Tab()->IsSolving() && current != nullptr && !Node::IsRoot(current) &&
           ProblemStartNode(current) != current;
}

bool BackToChoiceCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = tab->Contest().CurrentNode();
    if (!tab->IsSolving() || current == nullptr) return false;
    const int computer = tab->ComputerColor();
    for (Node* q = Node::Parent(current); q != nullptr; q = Node::Parent(q)) {
        if (Node::ToPlay(q) == computer) continue;
        if (!Node::IsMove(q) && !Node::Has(q, prop::setup)) continue;
        tab->GoToNode(q);
        tab->SyncAfterMove();
        return true;
    }
    return false;
}

bool BackToChoiceCmd::IsEnabled() {
    Node* current = Tab()->Contest().CurrentNode();
    return Tab()->IsSolving() && current != nullptr && !Node::IsRoot(current);
}

bool ReplaySolutionCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = tab->Contest().CurrentNode();
    tab->SetProblemMark(current, false);
    GoToProblemStart(tab, current);
    tab->StartAutoTimer(true);
    return true;
}

bool ReplaySolutionCmd::IsEnabled() {
    return Tab()->IsSolving();
}

void ReplaySolutionCmd::GetText(int, String8& text) {
    text.Clear();
    GamesTab* tab = Tab();
    if (AsProblemsTab(tab) == nullptr) return;
    switch (tab->ProblemStatusOf(tab->Contest().CurrentNode())) {
        case kProblemInLine:
            text = Translate(tab->Contest().ToPlay() == tab->ComputerColor() ? kStrProgramToAnswer
                                                                              : kStrYourMove);
            break;
        case kProblemSolved: text = Translate(kStrProblemSolved); break;
        case kProblemMissed: text = Translate(kStrProblemWrong); break;
        default: break;
    }
}

// --- Factory ------------------------------------------------------------------------------------------

std::unique_ptr<Command> CreateProblemCommand(int id, GamesTab* tab) {
    switch (id) {
        case 4168: return std::make_unique<ShowNextMoveCmd>(tab, 0x68, 0);
        case 4309: return std::make_unique<ShowNextMoveCmd>(tab, 0x68, 2);
        case 4310: return std::make_unique<ShowNextMoveCmd>(tab, 0x68, 1);
        case 4311: return std::make_unique<ShowNextMoveCmd>(tab, 0x68, 3);
        case 4365:
        case 4367: return std::make_unique<SolveProblemsCmd>(tab, 0x40, false);
        case 4355: return std::make_unique<NextProblemCmd>(tab, 0xa0);
        case 4354: return std::make_unique<PrevProblemCmd>(tab, 0x20);
        case 4376: return std::make_unique<ResetProblemsCmd>(tab, 0x20, false);
        case 4356: return std::make_unique<StartOfProblemCmd>(tab, 0x20);
        case 4357: return std::make_unique<BackToChoiceCmd>(tab, 0x20);
        case 4359: return std::make_unique<ReplaySolutionCmd>(tab, 0xa0);
        default: return nullptr;
    }
}
