// Making, setting, moving and finding figures.
#include "commands/FigureCmds.h"

#include <cstdlib>
#include <vector>

#include "commands/OptionsCmd.h"
#include "commands/TreeEditSupport.h"
#include "foundation/Options.h"
#include "game/Annotator.h"
#include "game/FindOptions.h"
#include "game/GameChangeScope.h"
#include "game/GamesArray.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/PropertyList.h"
#include "tree/TextProperty.h"

namespace {

constexpr int kNextInBranchOrderBackwards = 5;
constexpr int kNextInBranchOrder = 6;

// The properties that make a node a figure.
constexpr PropID kFigureProps[] = {prop::figure, prop::mvNumber, prop::printMode};

// Whether n holds nothing but its name N.
bool HoldsOnlyName(Node* n) {
    return !Node::IsMove(n) && Node::PropList(n).IsOnly(prop::name);
}

// Clears the contest's update flag while many nodes are made figures, and restores it (with
// the bookkeeping of a move when the current node changed meanwhile), also when the work
// throws.
class QuietUpdates {
  public:
    explicit QuietUpdates(GameContest& contest)
        : m_contest(contest), m_was(contest.IsInteractive()), m_current(contest.CurrentNode()) {
        contest.SetInteractive(false);
    }
    ~QuietUpdates() {
        m_contest.SetInteractive(m_was);
        if (m_was && m_contest.CurrentNode() != m_current) m_contest.AfterMove(true);
    }
    QuietUpdates(const QuietUpdates&) = delete;
    QuietUpdates& operator=(const QuietUpdates&) = delete;

  private:
    GameContest& m_contest;
    bool m_was;
    Node* m_current;
};

// Moves along n's first children over count nodes with a move; null when the line ends first.
Node* WalkMoves(Node* n, int count) {
    for (int moves = 0; moves < count && n != nullptr;) {
        n = Node::FirstChild(n);
        if (n != nullptr && Node::IsMove(n)) ++moves;
    }
    return n;
}

}  // namespace

Node* FindNextFigure(Node* node) {
    for (Node* n = node != nullptr ? Node::FirstChild(node) : nullptr; n != nullptr; n = Node::FirstChild(n))
        if (Node::HasProp(n, prop::figure)) return n;
    return nullptr;
}

// --- NewDiagramCmd ---------------------------------------------------------------------------------

Node* NewDiagramCmd::MakeFigureNode(Node* x, bool printMode, bool reuse) {
    if (x == nullptr) return nullptr;
    if (reuse) {
        if (Node::HasProp(x, prop::figure)) return x;
        Node* parent = Node::Parent(x);
        if (parent != nullptr && Node::FirstChild(parent) == x && Node::HasProp(parent, prop::figure))
            return parent;
    }
    GameChangeScope scope(Node::Root(x));
    Node* target = x;
    if (!Node::IsRoot(x) && !Node::HasProp(x, prop::figure) && (Node::HasProps(x) || Node::IsMove(x)) &&
        !HoldsOnlyName(x)) {
        // The path to x gains a node: every tab at or below x replays from x's parent.
        StepOtherTabsOut(nullptr, x, Node::Parent(x));
        target = Node::InsertAbove(x);
        if (target == nullptr) return nullptr;
    }
    String8 name = m_plan.name;
    if (name.IsEmpty()) Node::GetText(x, prop::name, name);
    auto* figure = new IntTextProperty(prop::figure, false);
    figure->SetNumber(Options::GetInt(kOptDiagramFlags));
    figure->SetText(name);
    Node::Add(target, figure);
    int mode = 0;
    if (printMode) {
        mode = Options::GetInt(kOptPrintNumbers);
        if (mode == 0) mode = 1;
    }
    Node::SetInt(target, prop::printMode, mode);
    if (!Node::IsMainLine(target)) Node::SetInt(target, prop::mvNumber, 1);
    return target;
}

void NewDiagramCmd::FigureEveryMoves(Node* root) {
    for (Node* n = root; n != nullptr && Node::FirstChild(n) != nullptr;) {
        MakeFigureNode(Node::FirstChild(n), true, true);
        n = WalkMoves(n, m_plan.movesPerFigure);
    }
}

void NewDiagramCmd::FiguresPerGame(Node* root) {
    const int length = Node::MainLineLength(root);
    const int m = m_plan.figures;
    Node* n = root;
    for (int i = 0; i < m && n != nullptr && Node::FirstChild(n) != nullptr; ++i) {
        MakeFigureNode(Node::FirstChild(n), true, true);
        const int stretch = (i < m / 2 ? 4 * length : 6 * length) / 5 / m;
        n = WalkMoves(n, stretch + 1);
    }
}

void NewDiagramCmd::FigureEveryVariation(Node* root) {
    // Collected first: making a figure may put a new node above the variation's first node.
    std::vector<Node*> starts;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        Node* parent = Node::Parent(n);
        if (parent == nullptr || Node::FirstChild(parent) != n) starts.push_back(n);
    }
    for (Node* n : starts) MakeFigureNode(n, true, true);
}

bool NewDiagramCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& contest = tab->Contest();
    Node* start = m_plan.start;
    // A game without moves has nothing to print.
    if (start == nullptr || !TreeHasMove(Node::Root(start))) return false;
    std::vector<Node*> roots;
    if (m_plan.allGames && contest.Games() != nullptr) {
        GamesArray& games = *contest.Games();
        for (int row = 0; row < games.PassCount(); ++row)
            if (Node* root = Node::Root(games.Item(row)); TreeHasMove(root)) roots.push_back(root);
    } else {
        roots.push_back(Node::Root(start));
    }
    Node* made = nullptr;
    switch (m_plan.kind) {
        case 1:
            if (Node::FirstChild(start) != nullptr) {
                made = MakeFigureNode(Node::FirstChild(start), true, false);
                break;
            }
            [[fallthrough]];
        case 2: {
            GameChangeScope scope(Node::Root(start));
            made = MakeFigureNode(Node::AppendChild(start, false), true, false);
            break;
        }
        case 3: case 4: case 5: {
            QuietUpdates quiet(contest);
            for (Node* root : roots) {
                GameChangeScope scope(root);
                if (m_plan.kind == 3) FigureEveryMoves(root);
                else if (m_plan.kind == 4) FiguresPerGame(root);
                else FigureEveryVariation(root);
            }
            break;
        }
        case 6:
            break;
        default:
            if (Node* figure = MakeFigureNode(start, true, false); figure != nullptr && FileStore::Get() != nullptr)
                NotifyNodeChanged(figure);
            break;
    }
    Node* show = m_plan.kind == 1 || m_plan.kind == 2 ? made : NearestCarrying(start, prop::figure);
    if (show == nullptr) show = Node::FirstChild(start);
    if (show == nullptr) return false;
    tab->GoToNode(show);
    tab->SyncAfterMove();
    tab->SetModified(true);
    return true;
}

// --- DiagramCmd ------------------------------------------------------------------------------------

bool DiagramCmd::Perform() {
    GamesTab* tab = Tab();
    Node* n = tab->Contest().CurrentNode();
    if (n == nullptr) return false;
    Options::SetInt(kOptDiagramFlags, m_flags);
    Options::SetInt(kOptPrintNumbers, m_printMode);
    // Leaving the node and coming back redraws the figure with its new settings.
    tab->GoToNode(Node::Parent(n));
    {
        GameChangeScope scope(Node::Root(n));
        auto* figure = new IntTextProperty(prop::figure, false);
        figure->SetNumber(m_flags);
        figure->SetText(m_name);
        Node::Add(n, figure);
        Node::SetInt(n, prop::printMode, m_printMode);
        if (m_firstMove != 0)
            Node::SetInt(n, prop::mvNumber, m_firstMove);
        else
            Node::DeleteProp(n, prop::mvNumber);
    }
    tab->GoToNode(n);
    tab->SetModified(true);
    OptionsCmd apply(tab, 0x08);
    if (Ui() != nullptr) Ui()->Perform(&apply, apply.Flags());
    return true;
}

bool DiagramCmd::IsEnabled() {
    Node* n = Tab()->Contest().CurrentNode();
    return n != nullptr && Node::HasProp(n, prop::figure);
}

// --- AdjustDiagramCmd ------------------------------------------------------------------------------

void AdjustDiagramCmd::RemoveFigure(Node* f) {
    GamesTab* tab = Tab();
    GameChangeScope scope(Node::Root(f));
    for (PropID id : kFigureProps) Node::DeleteProp(f, id);
    if (Node::IsRoot(f) || Node::IsMove(f) || Node::HasProps(f) || Node::FirstChild(f) != nullptr) return;
    Node* parent = Node::Parent(f);
    StepOtherTabsOut(tab, f, parent);
    if (tab->Contest().CurrentNode() == f) tab->GoToNode(parent);
    ReleaseSubtree(tab, f);
    Node::Delete(f);
}

Node* AdjustDiagramCmd::MoveFigureUp(Node* f) {
    Node* parent = Node::Parent(f);
    if (parent == nullptr) return f;
    GameContest& contest = Tab()->Contest();
    if (!Node::IsMove(f) && !Node::IsRoot(parent)) {
        StepOtherTabsOut(Tab(), parent, Node::Parent(parent));
        return contest.MoveNodeContent(f, true);
    }
    GameChangeScope scope(Node::Root(f));
    for (PropID id : kFigureProps) Node::MoveProp(parent, f, id);
    return parent;
}

Node* AdjustDiagramCmd::MoveFigureDown(Node* f) {
    Node* child = Node::FirstChild(f);
    if (child == nullptr) return f;
    if (Node::IsMove(f) || Node::IsRoot(f)) {
        GameChangeScope scope(Node::Root(f));
        for (PropID id : kFigureProps) Node::MoveProp(child, f, id);
        return child;
    }
    StepOtherTabsOut(Tab(), f, Node::Parent(f));
    return Tab()->Contest().MoveNodeContent(f, false);
}

bool AdjustDiagramCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& contest = tab->Contest();
    Node* c = contest.CurrentNode();
    if (c == nullptr || !TreeHasMove(Node::Root(c))) return false;
    Node* f = nullptr;
    if (m_currentFigure) {
        if (!Node::HasProp(c, prop::figure)) return false;
        f = c;
    } else {
        f = FindNextFigure(c);
        if (f != nullptr && m_steps > 0 && Node::FirstChild(f) == nullptr) {
            // The figure stands on the last node of its line: it goes, the node's move stays.
            RemoveFigure(f);
            tab->GoToNode(c);
            tab->SetModified(true);
            tab->SyncAfterMove();
            return true;
        }
        if (f == nullptr) {
            if (m_steps >= 0) return false;
            Node* last = c;
            while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
            NewDiagramCmd::Plan plan;
            plan.start = last;
            NewDiagramCmd make(tab, 0, plan);
            if (Ui() != nullptr) Ui()->Perform(&make, make.Flags());
            tab->GoToNode(c);
            tab->SetModified(true);
            tab->SyncAfterMove();
            return true;
        }
    }
    Node* root = Node::Root(c);
    tab->GoToNode(nullptr);
    TellTreeChanged(tab, c);
    GamesArray* games = contest.Games();
    const int row = games != nullptr ? games->IndexOf(root, false, -1) : -1;
    if (row >= 0) games->SetItem(row, root);
    bool followFigure = false;
    GameChangeScope scope(root);
    for (int step = 0; step < std::abs(m_steps); ++step) {
        if (!followFigure) followFigure = c == f || c == Node::Parent(f);
        f = m_steps < 0 ? MoveFigureUp(f) : MoveFigureDown(f);
    }
    Node* result = followFigure ? f : c;
    if (row >= 0) games->SetItem(row, result);
    tab->GoToNode(result);
    tab->SetModified(true);
    tab->SyncAfterMove();
    return true;
}

bool AdjustDiagramCmd::IsEnabled() {
    Node* c = Tab()->Contest().CurrentNode();
    if (c == nullptr || !Node::HasProp(c, prop::figure) || !TreeHasMove(Node::Root(c))) return false;
    const bool up = m_steps < 0;
    if (m_currentFigure && up && (Node::HasPrevSibling(c) || Node::IsRoot(c))) return false;
    int moves = 0;
    for (Node* n = c; n != nullptr && moves <= 1; n = Node::FirstChild(n)) {
        if (n != c && Node::HasProp(n, prop::figure)) break;
        if (Node::IsMove(n)) ++moves;
    }
    if (m_currentFigure) return moves >= 2 || m_steps <= 0;
    if (moves <= 1 && up) return false;
    return FindNextFigure(c) != nullptr || up;
}

// --- FindDiagramCmd --------------------------------------------------------------------------------

bool FindDiagramCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& contest = tab->Contest();
    Node* start = contest.CurrentNode();
    if (start == nullptr) {
        GamesArray* games = contest.Games();
        if (games == nullptr || games->Count() == 0) return false;
        start = Node::Root(games->Item(0));
    }
    PropSearchCriteria figures(prop::figure, false, false, false);
    FindOptions options;
    options.allGames = true;
    options.fromNumber = 1;
    options.toNumber = 100;
    Node* found = contest.FindNext(start, m_backwards ? kNextInBranchOrderBackwards : kNextInBranchOrder,
                                   Options::GetInt(kOptFindAllGames) != 0, &options, &figures);
    return GoToFoundNode(found);
}

std::unique_ptr<Command> CreateFigureCommand(int id, GamesTab* tab) {
    switch (id) {
        case 4230: {
            NewDiagramCmd::Plan plan;
            plan.start = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
            return std::make_unique<NewDiagramCmd>(tab, 0, plan);
        }
        case 4231: return std::make_unique<AdjustDiagramCmd>(tab, 0x20, true, -1);
        case 4232: return std::make_unique<AdjustDiagramCmd>(tab, 0x20, true, 1);
        case 4233: return std::make_unique<AdjustDiagramCmd>(tab, 0x20, false, -1);
        case 4234: return std::make_unique<AdjustDiagramCmd>(tab, 0x20, false, 1);
        case 4235: return std::make_unique<FindDiagramCmd>(tab, 0, false);  // Next Diagram
        case 4236: return std::make_unique<FindDiagramCmd>(tab, 0, true);  // Previous Diagram
        default: return nullptr;
    }
}
