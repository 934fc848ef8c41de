// The walk over the nodes of the shown games of a games array.
#include "game/GamesNodeIterator.h"

#include "foundation/Assertion.h"
#include "game/GamesArray.h"
#include "tree/Node.h"

GamesNodeIterator::GamesNodeIterator(GamesArray* games, int index, Node* node, int direction,
                                     bool crossGames, bool advanceFirst)
    : m_games(games),
      m_startIndex(index),
      m_startNode(node),
      m_direction(direction),
      m_crossGames(crossGames),
      m_backwards(direction == kNavPrevPreOrder || direction == kNavPrevBranchFirst),
      m_advanceFirst(advanceFirst),
      m_atStart(true),
      m_index(index),
      m_node(node) {
    if (node != nullptr && games != nullptr) {
        if (index == -1) {
            m_index = games->IndexOf(node, false, -1);
            m_startIndex = m_index;
        }
        const bool shown = m_index >= 0 && m_index < games->PassCount();
        if (!shown || games->RootAt(m_index) != Node::Root(node)) {
            CheckAssertion(false, "GamesNodeIterator", "kvcore/kvgame", 1494);
        }
        // A game that is not shown has no neighbours: the walk stays in its tree.
        if (!shown) m_index = -1;
    }
    if (advanceFirst) Next();
}

bool GamesNodeIterator::CanCrossGames() const {
    return m_crossGames && m_games != nullptr && m_index >= 0 && m_index < m_games->PassCount();
}

void GamesNodeIterator::StepGame(int delta) {
    const int passCount = m_games->PassCount();
    m_index += delta;
    if (m_index < 0) m_index = passCount - 1;
    if (m_index >= passCount) m_index = 0;
    m_node = m_games->RootAt(m_index);
}

Node* GamesNodeIterator::Next() {
    if (m_node != nullptr) {
        if (m_backwards) {
            if (Node::IsRoot(m_node) && CanCrossGames()) StepGame(-1);
            m_node = Node::Navigate(m_node, m_direction);
        } else {
            m_node = Node::Navigate(m_node, m_direction);
            if (m_node != nullptr && Node::IsRoot(m_node) && CanCrossGames()) StepGame(1);
        }
    }
    m_atStart = false;
    return m_node;
}

void GamesNodeIterator::NextGame() {
    if (!CanCrossGames()) return;
    StepGame(m_backwards ? -1 : 1);
}

bool GamesNodeIterator::IsOnMainLine() const {
    return m_node != nullptr && Node::IsMainLine(m_node);
}

int GamesNodeIterator::MoveNumber() const {
    return m_node != nullptr ? Node::MoveNumber(m_node, true, false) : 0;
}
