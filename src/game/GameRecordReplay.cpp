// Going to a node: taking nodes back to the common ancestor, playing nodes down to the target,
// and the bookkeeping after every change of the current node.
#include "board/GoBoard.h"
#include "foundation/List.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"

namespace {

// Keeps an observer that navigates from re-entering the synchronisation.
bool g_syncingGameIndex = false;

// Calls f on every property of the node's list, in list order.
template <class F>
void ForEachProperty(Node* node, F&& f) {
    if (!Node::HasProps(node)) return;
    for (PropertyIterator it(Node::FullNodeOf(node)->props); it; ++it) f(**it);
}

// The temporary move property of a node's move: B or W by the move's colour (B for a colour
// that is neither, which its execute step refuses).
MoveProperty MoveOfNode(const Node* node) {
    int move;
    Node::GetMove(move, node);
    const int colour = (move >> 10) & 3;
    return MoveProperty(colour == White ? prop::moveWhite : prop::moveBlack, false, move & 0x3FF,
                        colour);
}

bool IsFirstChild(const Node* node) {
    return Node::IsRoot(node) || !Node::HasPrevSibling(node);
}

}  // namespace

void GameRecord::GoTo(Node* target, bool updateView, int gameIndex) {
    // Every game remembers where the user was.
    if (m_gameIndex >= 0 && m_current != nullptr && FindCurrentGame(m_gameIndex) == m_gameIndex) {
        const bool sameTree = target != nullptr && Node::Root(target) == Node::Root(m_current);
        if (!sameTree || (gameIndex >= 0 && gameIndex != m_gameIndex))
            m_games->SetItem(m_gameIndex, m_current);
    }
    if (gameIndex >= 0 && gameIndex != m_gameIndex) {
        m_gameIndex = gameIndex;
        NotifyGameSelected();
    }
    if (target == m_current) return;
    if (m_current != nullptr && Node::HasProp(m_current, prop::tempHint))
        Node::DeleteProp(m_current, prop::tempHint);

    int stepsUp = 0;
    List down;
    Node::PathBetween(m_current, target, stepsUp, down);
    for (int i = 0; i < stepsUp && m_current != nullptr; ++i) UndoNode();
    const bool leftGame = m_current == nullptr;
    for (ListIterator it(down); it; ++it) ExecuteNode(ListOf<Node>::FromValue(*it));
    m_toPlay = ReplayBoard().toPlay;
    if (leftGame) SyncGameIndex();
    AfterMove(updateView);
}

void GameRecord::ExecuteNode(Node* node) {
    if (Node::IsRoot(node)) {
        // A root always brings its own rules (an absent SZ means 19), so that a game never
        // plays on the board of another game's size or rules. A size the board cannot hold is
        // told to the user.
        (void)Node::BoardSizeFits(node);
        SetBoardParam(RulesFromNode(node), false);
    } else if (Node::HasProp(node, prop::size)) {
        SetBoardParam(RulesFromNode(node), false);
    }
    if (!IsFirstChild(node)) ++m_variationDepth;
    m_current = node;
    BeginNodeSteps();
    if (Node::IsMove(node)) {
        MoveProperty move = MoveOfNode(node);
        move.ExecuteProp(*this);
    }
    ForEachProperty(node, [this](Property& p) { p.ExecuteProp(*this); });
    SetBoardToPlayAfter(node);
}

void GameRecord::UndoNode() {
    Node* node = m_current;
    Node* parent = Node::IsRoot(node) ? nullptr : Node::Parent(node);
    ForEachProperty(node, [this](Property& p) { p.UndoProp(*this); });
    if (Node::IsMove(node)) {
        MoveProperty move = MoveOfNode(node);
        move.UndoProp(*this);
    }
    EndNodeUndo("UndoNode");
    if (!IsFirstChild(node)) --m_variationDepth;
    m_current = parent;
    if (parent != nullptr) SetBoardToPlayAfter(parent);
}

void GameRecord::SetBoardToPlayAfter(const Node* node) {
    GoBoard& board = ReplayBoard();
    board.SetToPlay(board.InHandicapPhase() ? Black : Node::ToPlay(node));
}

void GameRecord::AfterMove(bool updateView) {
    if (m_current == nullptr) {
        m_gameIndex = -1;
        if (updateView) UpdateView();
        Changed();
        return;
    }
    if (!m_interactive) {
        Changed();
        return;
    }
    const bool wasSuspended = m_clock.State() == KvTimeRecord::kSuspended;
    // Leaving the node in play: the colour to play is charged the time it used there before
    // the clock lets go of that node and loads this one.
    Node* playNode = nullptr;
    int playColour = 0;
    int32_t playLeft = KvTimeRecord::kNoClock;
    if (m_clock.State() == KvTimeRecord::kRunning && !m_clock.KeepsRunningAt(m_current)) {
        m_clock.Update();
        playNode = m_clock.LoadedNode();
        playColour = m_clock.ColourToPlay();
        playLeft = m_clock.TimeLeft(playColour);
    }
    m_clock.GoToNode(m_current, m_toPlay);
    const bool suspends = !wasSuspended && m_clock.State() == KvTimeRecord::kSuspended;
    if (suspends && m_lastNode != nullptr) m_clockSuspendNode = m_lastNode;
    const bool back = wasSuspended && m_current == m_clockSuspendNode;
    if (!m_navigatingHistory) UpdateHistory();
    m_lastNode = m_current;
    SyncGameIndex();
    if (updateView) UpdateView();
    Changed();
    if (suspends) ClockSuspendedByNavigation(playNode, playColour, playLeft);
    if (back) BackWhereClockWasSuspended();
    // Play runs again: only the way back from a later navigation restarts it.
    if (m_clock.State() == KvTimeRecord::kRunning) m_clockSuspendNode = nullptr;
}

void GameRecord::SyncGameIndex() {
    if (g_syncingGameIndex || m_current == nullptr) return;
    g_syncingGameIndex = true;
    const int shown = m_games->PassCount();
    if (m_gameIndex >= 0 && m_gameIndex < shown &&
        Node::Root(m_games->Item(m_gameIndex)) == Node::Root(m_current)) {
        m_games->SetItem(m_gameIndex, m_current);
    } else {
        const int found = FindCurrentGame(-1);
        if (found >= 0) {
            m_games->SetItem(found, m_current);
            m_gameIndex = found;
            NotifyGameSelected();
        }
    }
    g_syncingGameIndex = false;
}

int GameRecord::FindCurrentGame(int hint) const {
    if (m_current == nullptr) return -1;
    return m_games->IndexOf(m_current, false, hint);
}

void GameRecord::NotifyGameSelected() {
    Node* entry = m_gameIndex >= 0 && m_gameIndex < m_games->Count() ? m_games->Item(m_gameIndex)
                                                                     : nullptr;
    m_games->NotifyGameSelected(m_gameIndex, entry);
}

void GameRecord::Navigate(int direction) {
    bool differs = false;
    Node* target = CanNavigate(direction, differs);
    if (differs) GoTo(target, false, -1);
}

Node* GameRecord::CanNavigate(int direction, bool& differs) const {
    differs = false;
    if (m_current == nullptr) return nullptr;
    Node* target = Node::Navigate(m_current, direction);
    if (target == nullptr) return nullptr;
    differs = target != m_current;
    return target;
}
