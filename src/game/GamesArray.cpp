// Games array: storage, adding and removing games, the filter, and the notices.
#include "game/GamesArray.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "foundation/Assertion.h"
#include "game/GameFilter.h"
#include "game/GamesArrayObserver.h"
#include "tree/Node.h"

MatchInGame MatchInGame::Make(int value, int point, bool colour0, bool colour1) {
    MatchInGame m;
    m.word0 = (uint32_t(value) & 0x7ff) | ((uint32_t(point) & 0x3ff) << 11) |
              (colour0 ? kColourBit : 0);
    m.word1 = LocalCoord::kIdentityBits | (colour1 ? kColourBit : 0);
    return m;
}

GamesArray::GamesArray(bool ownsGames)
    : m_ownsGames(ownsGames), m_items(new Node*[kInitialCapacity]) {}

GamesArray::~GamesArray() {
    for (ListOf<GamesArrayObserver>::Iterator it(m_observers); it; ++it) (*it)->m_array = nullptr;
    if (m_ownsGames) {
        for (int i = 0; i < m_count; ++i) DeleteGameTree(m_items[i]);
    }
    DropAppliedCopy();
}

Node* GamesArray::RootAt(int index) const {
    return Node::Root(m_items[index]);
}

MatchInGame GamesArray::MatchAt(int index) const {
    return m_matches ? m_matches[index] : MatchInGame();
}

// ---- Storage ----

void GamesArray::Reallocate(int newCapacity) {
    std::unique_ptr<Node*[]> items(new Node*[size_t(newCapacity)]);
    std::copy(m_items.get(), m_items.get() + m_count, items.get());
    m_items = std::move(items);
    if (m_matches) {
        std::unique_ptr<MatchInGame[]> matches(new MatchInGame[size_t(newCapacity)]);
        std::copy(m_matches.get(), m_matches.get() + m_capacity, matches.get());
        m_matches = std::move(matches);
    }
    m_capacity = newCapacity;
}

void GamesArray::CreateMatches() {
    m_matches.reset(new MatchInGame[size_t(m_capacity)]);
}

void GamesArray::SwapEntries(int i, int j) {
    std::swap(m_items[i], m_items[j]);
    if (m_matches) std::swap(m_matches[i], m_matches[j]);
}

void GamesArray::DropAppliedCopy() {
    delete m_appliedCopy;
    m_appliedCopy = nullptr;
}

void GamesArray::DeleteGameTree(Node* node) {
    if (node != nullptr) Node::DeleteTree(node);
}

void GamesArray::ResetMatchDescription() {
    m_matchArea.Reset();
    m_matchPoints.Clear();
    ClearPatternLetters();
}

// ---- Notices ----

void GamesArray::NoticeBatch::Add(Notice::Kind kind, int a, int b, Node* node) {
    assert(count < kMax);
    notices[count++] = Notice{kind, a, b, node};
}

void GamesArray::Deliver(const NoticeBatch& batch) const {
    if (batch.count == 0) return;
    for (ListOf<GamesArrayObserver>::Iterator it(m_observers); it; ++it) {
        GamesArrayObserver* o = *it;
        for (int k = 0; k < batch.count; ++k) {
            const Notice& n = batch.notices[k];
            switch (n.kind) {
                case Notice::kGameInfoChanged: o->GameInfoChanged(n.a); break;
                case Notice::kGamesChanged: o->GamesChanged(n.a, n.b); break;
                case Notice::kCountChanged: o->CountChanged(n.a); break;
                case Notice::kGameSelected: o->GameSelected(n.a, n.node); break;
                case Notice::kNodeNotice1: o->NodeNotice1(n.node, n.a != 0); break;
                case Notice::kNodeNotice2: o->NodeNotice2(n.a != 0, n.node); break;
                case Notice::kNodeNotice3: o->NodeNotice3(n.node, n.a != 0); break;
                case Notice::kTreeChanged: o->TreeChanged(n.node, n.a); break;
                case Notice::kChangesDone: o->ChangesDone(); break;
                case Notice::kGameDidChange: o->GameDidChange(n.node); break;
                case Notice::kNodeChanged: o->NodeChanged(n.node); break;
                case Notice::kCurrentNodeChanged: o->CurrentNodeChanged(n.node); break;
            }
        }
    }
}

void GamesArray::DeliverOne(Notice::Kind kind, int a, int b, Node* node) const {
    NoticeBatch batch;
    batch.Add(kind, a, b, node);
    Deliver(batch);
}

void GamesArray::AddObserver(GamesArrayObserver* observer) {
    if (!m_observers.Contains(observer)) m_observers.Append(observer);
}

void GamesArray::RemoveObserver(GamesArrayObserver* observer) {
    m_observers.Remove(observer);
}

void GamesArray::GameInfoChanged(int index) {
    m_needsSort = true;
    DeliverOne(Notice::kGameInfoChanged, index);
}

void GamesArray::NotifyAllChanged() {
    m_needsSort = true;
    DeliverOne(Notice::kGamesChanged, 0, m_count - 1);
}

void GamesArray::NotifyGameSelected(int index, Node* node) {
    DeliverOne(Notice::kGameSelected, index, 0, node);
}

void GamesArray::NotifyNodeNotice1(Node* node, bool flag) {
    DeliverOne(Notice::kNodeNotice1, flag, 0, node);
}

void GamesArray::NotifyNodeNotice2(bool flag, Node* node) {
    DeliverOne(Notice::kNodeNotice2, flag, 0, node);
}

void GamesArray::NotifyNodeNotice3(Node* node, bool flag) {
    DeliverOne(Notice::kNodeNotice3, flag, 0, node);
}

void GamesArray::NotifyGameDidChange(Node* node) {
    DeliverOne(Notice::kGameDidChange, 0, 0, node);
}

void GamesArray::NotifyNodeChanged(Node* node) {
    DeliverOne(Notice::kNodeChanged, 0, 0, node);
}

void GamesArray::NotifyCurrentNodeChanged(Node* node) {
    DeliverOne(Notice::kCurrentNodeChanged, 0, 0, node);
}

// ---- Adding games ----

bool GamesArray::AppendOne(Node*& node, const MatchInGame* match) {
    if (node == nullptr) return false;
    if (m_count == m_capacity) Reallocate(std::max(m_count + 1000, 2 * m_count));
    const int at = m_count;
    m_items[at] = node;
    node = nullptr;
    if (m_matches) m_matches[at] = match ? *match : MatchInGame();
    ++m_count;
    m_needsSort = true;
    // A game tested by another filter than the applied copy must be tested again at the next
    // apply, even when that apply finds the copy unchanged.
    if (m_appliedCopy != nullptr && m_filter != nullptr && !m_filter->SameAs(*m_appliedCopy))
        DropAppliedCopy();
    if (!PassesFilter(Node::Root(m_items[at]))) return false;
    if (at != m_passCount) SwapEntries(at, m_passCount);
    ++m_passCount;
    return true;
}

void GamesArray::AddGame(Node*& node) {
    if (!AppendOne(node, nullptr)) return;
    NoticeBatch batch;
    batch.Add(Notice::kCountChanged, m_passCount);
    batch.Add(Notice::kGamesChanged, m_count - 1, m_count - 1);
    Deliver(batch);
}

void GamesArray::AddGameWithMatch(Node*& node, MatchInGame match) {
    if (!m_matches) CreateMatches();
    const bool grew = AppendOne(node, &match);
    DropAppliedCopy();
    if (!grew || m_suspendNotices) return;
    NoticeBatch batch;
    batch.Add(Notice::kCountChanged, m_passCount);
    batch.Add(Notice::kGamesChanged, m_count - 1, m_count - 1);
    Deliver(batch);
}

void GamesArray::AddGames(const List& roots) {
    const int n = roots.Length();
    if (m_count + n >= m_capacity) Reallocate(std::max(2 * m_capacity, m_count + n + 1000));
    const int oldCount = m_count;
    for (ListIterator it(roots); it; ++it) {
        if (*it == 0) continue;  // no game
        m_items[m_count] = ListOf<Node>::FromValue(*it);
        if (m_matches) m_matches[m_count] = MatchInGame();
        ++m_count;
    }
    FinishBulkChange(oldCount);
}

void GamesArray::Assign(const GamesArray& other) {
    if (m_ownsGames) {
        // The other array's trees would then have two owners that both delete them.
        CheckAssertion(false, "GamesArray::Assign into an owning array", __FILE__, __LINE__);
        return;
    }
    if (&other == this) return;
    if (other.m_count >= m_capacity) Reallocate(other.m_count + 1000);
    std::copy(other.m_items.get(), other.m_items.get() + other.m_count, m_items.get());
    m_count = other.m_count;
    m_passCount = other.m_passCount;
    if (other.m_matches) {
        if (!m_matches) CreateMatches();
        std::fill(m_matches.get(), m_matches.get() + m_capacity, MatchInGame());
        std::copy(other.m_matches.get(), other.m_matches.get() + other.m_count, m_matches.get());
    } else {
        m_matches.reset();
    }
    FinishBulkChange(0);
}

void GamesArray::FinishBulkChange(int firstChanged) {
    m_needsSort = true;
    DropAppliedCopy();
    if (m_suspendNotices) return;
    NoticeBatch batch;
    ApplyFilterInto(batch);
    batch.Add(Notice::kCountChanged, m_passCount);
    batch.Add(Notice::kGamesChanged, firstChanged, m_passCount - 1);
    Deliver(batch);
}

void GamesArray::SetItem(int index, Node* node) {
    if (index < 0 || index >= m_count || node == nullptr) return;
    assert(Node::Root(node) == Node::Root(m_items[index]));
    m_items[index] = node;
}

// ---- Removing games ----

int GamesArray::CloseUp(const bool* removed) {
    int to = 0;
    int removedInBlock = 0;
    for (int from = 0; from < m_count; ++from) {
        if (removed[from]) {
            if (from < m_passCount) ++removedInBlock;
            continue;
        }
        m_items[to] = m_items[from];
        if (m_matches) m_matches[to] = m_matches[from];
        ++to;
    }
    const int gone = m_count - to;
    if (m_matches) std::fill(m_matches.get() + to, m_matches.get() + m_count, MatchInGame());
    m_count = to;
    m_passCount -= removedInBlock;
    return gone;
}

void GamesArray::RemoveGame(int index) {
    if (index < 0 || index >= m_count) return;
    DeliverOne(Notice::kTreeChanged, index, 0, RootAt(index));
    if (m_ownsGames) DeleteGameTree(m_items[index]);
    std::unique_ptr<bool[]> removed(new bool[size_t(m_count)]());
    removed[index] = true;
    CloseUp(removed.get());
    NoticeBatch batch;
    batch.Add(Notice::kCountChanged, m_passCount);
    batch.Add(Notice::kGamesChanged, index, m_passCount - 1);
    batch.Add(Notice::kChangesDone);
    Deliver(batch);
}

void GamesArray::RemoveGames(const List& indices, bool keepPassCount, bool deleteTrees) {
    // Each valid index once, in list order: a repeated one must not free its tree twice.
    std::unique_ptr<bool[]> removed(new bool[size_t(m_count) + 1]());
    std::vector<int> order;
    int first = INT_MAX;
    for (ListIterator it(indices); it; ++it) {
        const int64_t index = *it;
        if (index < 0 || index >= m_count || removed[index]) continue;
        removed[index] = true;
        order.push_back(int(index));
        first = std::min(first, int(index));
    }
    for (ListOf<GamesArrayObserver>::Iterator it(m_observers); it; ++it) {
        for (int index : order) (*it)->TreeChanged(RootAt(index), index);
    }
    if (deleteTrees || m_ownsGames) {
        for (int index : order) DeleteGameTree(m_items[index]);
    }
    CloseUp(removed.get());
    NoticeBatch batch;
    if (!keepPassCount) {
        ApplyFilterInto(batch);
        batch.Add(Notice::kCountChanged, m_passCount);
        batch.Add(Notice::kGamesChanged, first, m_passCount - 1);
    }
    batch.Add(Notice::kChangesDone);
    Deliver(batch);
}

void GamesArray::Clear() {
    if (m_ownsGames) {
        for (int i = 0; i < m_count; ++i) DeleteGameTree(m_items[i]);
    }
    m_count = 0;
    m_passCount = 0;
    m_matches.reset();
    ResetMatchDescription();
    m_needsSort = true;
    DeliverOne(Notice::kCountChanged, 0);
}

void GamesArray::ReplaceNodesOfTree(Node* node) {
    if (node == nullptr) return;
    for (int i = 0; i < m_count; ++i) {
        if (Node::IsInSubtreeOf(m_items[i], node)) m_items[i] = Node::Root(m_items[i]);
    }
    NoticeBatch batch;
    batch.Add(Notice::kTreeChanged, -1, 0, node);
    batch.Add(Notice::kChangesDone);
    Deliver(batch);
}

// ---- Filter ----

bool GamesArray::PassesFilter(Node* root) const {
    return m_filter == nullptr || m_filter->Accepts(root);
}

void GamesArray::ApplyFilter() {
    NoticeBatch batch;
    ApplyFilterInto(batch);
    Deliver(batch);
}

void GamesArray::ApplyFilterInto(NoticeBatch& batch) {
    const bool same = m_appliedCopy != nullptr && m_filter != nullptr &&
                      m_filter->SameAs(*m_appliedCopy);
    if (m_filter == nullptr) {
        DropAppliedCopy();
        if (m_passCount == m_count) return;
        m_needsSort = true;
        m_passCount = m_count;
        batch.Add(Notice::kCountChanged, m_count);
        if (!m_sortKeys.IsEmpty() && m_needsSort) {
            m_needsSort = false;
            SortInto(batch);
        }
        return;
    }
    // Own only a real copy: the filter itself (or nothing) is not ours to delete, and without
    // a copy the next apply re-tests every game.
    GameFilter* copy = m_filter->Clone();
    if (copy != m_appliedCopy) {
        DropAppliedCopy();
        if (copy != nullptr && copy != m_filter) m_appliedCopy = copy;
    }
    const int n = same ? m_passCount : m_count;
    int first = m_passCount;
    m_passCount = 0;
    for (int i = 0; i < n; ++i) {
        if (!m_filter->Accepts(Node::Root(m_items[i]))) continue;
        if (i != m_passCount) {
            // Both places change; the lower one is where the game lands.
            SwapEntries(i, m_passCount);
            first = std::min(first, int(m_passCount));
        }
        ++m_passCount;
    }
    m_needsSort = true;
    batch.Add(Notice::kCountChanged, m_passCount);
    if (!same && !m_sortKeys.IsEmpty() && m_needsSort) {
        m_needsSort = false;
        SortInto(batch);
    }
    batch.Add(Notice::kGamesChanged, first, m_passCount - 1);
}

bool GamesArray::MoveIntoPassing(int index) {
    if (index < m_passCount || index >= m_count) return false;
    if (!PassesFilter(Node::Root(m_items[index]))) return false;
    const bool swapped = index != m_passCount;
    if (swapped) SwapEntries(index, m_passCount);
    ++m_passCount;
    return swapped;
}
