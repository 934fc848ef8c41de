// The game record's back and forward navigation history: where the user has been, and going
// back and forward along it.
#include "game/GameRecord.h"

namespace {

// Sets a flag for the life of the scope and restores it on every way out.
class FlagScope {
  public:
    FlagScope(bool& flag, bool value) : m_flag(flag), m_saved(flag) { flag = value; }
    ~FlagScope() { m_flag = m_saved; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& m_flag;  // the flag set
    bool m_saved;  // its value before
};

Node* TakeFirst(std::vector<Node*>& list) {
    Node* first = list.front();
    list.erase(list.begin());
    return first;
}

}  // namespace

void GameRecord::UpdateHistory() {
    if (m_lastNode != nullptr && (m_backHistory.empty() || m_backHistory.front() != m_lastNode))
        m_backHistory.insert(m_backHistory.begin(), m_lastNode);
    if (m_forwardHistory.empty()) return;
    if (m_forwardHistory.front() == m_current) {
        m_forwardHistory.erase(m_forwardHistory.begin());
    } else {
        m_forwardHistory.clear();
    }
}

bool GameRecord::UndoGoTo() {
    if (m_backHistory.empty()) return false;
    Node* target = TakeFirst(m_backHistory);
    if (target == m_current) return false;
    m_forwardHistory.insert(m_forwardHistory.begin(), m_current);
    if (target != nullptr) {
        FlagScope navigating(m_navigatingHistory, true);
        GoTo(target, false, -1);
    }
    return true;
}

bool GameRecord::RedoGoTo() {
    if (m_forwardHistory.empty()) return false;
    Node* target = m_forwardHistory.front();
    if (target == nullptr || target == m_current) return false;
    // The history step of the move removes the entry: it is the new current node.
    GoTo(target, false, -1);
    return true;
}

Node* GameRecord::PopBackTarget() {
    if (m_backHistory.empty()) return nullptr;
    Node* target = TakeFirst(m_backHistory);
    if (target == m_current) return nullptr;
    m_forwardHistory.insert(m_forwardHistory.begin(), m_current);
    return target;
}

Node* GameRecord::ForwardTarget() const {
    if (m_forwardHistory.empty() || m_forwardHistory.front() == m_current) return nullptr;
    return m_forwardHistory.front();
}

void GameRecord::ClearHistory() {
    m_backHistory.clear();
    m_forwardHistory.clear();
}
