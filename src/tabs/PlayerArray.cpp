#include "tabs/PlayerArray.h"

#include <algorithm>

#include "foundation/StringStore.h"
#include "game/GamesArray.h"
#include "tabs/ListObservers.h"
#include "tabs/PlayerArrayObserver.h"
#include "tree/Node.h"

namespace {

// Row storage grows, when full, to the larger of twice its size and its size + 1000.
template <typename T>
void GrowWhenFull(std::vector<T>& rows) {
    if (rows.size() == rows.capacity())
        rows.reserve(std::max(2 * rows.size(), rows.size() + 1000));
}

}  // namespace

PlayerArray::PlayerArray(StringStore* strings) : m_strings(strings) {}

PlayerArray::~PlayerArray() {
    const std::vector<PlayerArrayObserver*> attached = observers;
    for (PlayerArrayObserver* o : attached) o->Detach();
}

// --- Places and rows ---------------------------------------------------------------------------

int PlayerArray::HolesBefore(int place) const {
    int holes = 0;
    for (int i = place; i > 0; i -= i & -i) holes += m_holeTree[size_t(i)];
    return holes;
}

int PlayerArray::RowOfPlace(int place) const {
    return m_holes == 0 ? place : place - HolesBefore(place);
}

int PlayerArray::PlaceOf(int row) const {
    if (m_holes == 0) return row;
    // The place of the (row + 1)-th row: descend the tree, counting the rows of each span.
    const int n = int(m_names.size());
    int place = 0;
    int left = row + 1;
    int step = 1;
    while (step * 2 <= n) step *= 2;
    for (; step > 0; step /= 2) {
        if (place + step > n) continue;
        const int rows = step - m_holeTree[size_t(place + step)];
        if (rows < left) {
            place += step;
            left -= rows;
        }
    }
    return place;
}

void PlayerArray::Compact() {
    if (m_holes == 0) return;
    size_t to = 0;
    for (size_t from = 0; from < m_names.size(); ++from) {
        if (m_names[from] == 0) continue;
        m_names[to] = m_names[from];
        m_stats[to] = m_stats[from];
        ++to;
    }
    m_names.resize(to);
    m_stats.resize(to);
    m_holes = 0;
    m_holeTree.clear();
    EnterLookupFrom(0);
}

// --- Lookup -----------------------------------------------------------------------------------

int PlayerArray::FindPlace(int stringIndex) const {
    if (stringIndex <= 0 || size_t(stringIndex) >= m_placeOfName.size()) return -1;
    const int place = m_placeOfName[size_t(stringIndex)];
    if (place >= 0 && place < int(m_names.size()) && m_names[size_t(place)] == stringIndex)
        return place;
    return -1;  // the lookup follows every move of a row: absent
}

int PlayerArray::FindRow(int stringIndex) const {
    const int place = FindPlace(stringIndex);
    return place == -1 ? -1 : RowOfPlace(place);
}

int PlayerArray::FindPlayer(const String8& name) const {
    if (m_strings == nullptr) return -1;
    const int index = m_strings->Find(name);
    return index > 0 ? FindRow(index) : -1;
}

void PlayerArray::EnterLookup(int stringIndex, int place) {
    if (size_t(stringIndex) >= m_placeOfName.size()) {
        const size_t size = std::max({2 * m_placeOfName.size(), m_names.capacity() + 1000,
                                      size_t(stringIndex) + 1000});
        m_placeOfName.resize(size, -1);
    }
    m_placeOfName[size_t(stringIndex)] = place;
}

void PlayerArray::EnterLookupFrom(int first) {
    for (int place = first; place < int(m_names.size()); ++place)
        EnterLookup(m_names[size_t(place)], place);
}

// --- Rows -------------------------------------------------------------------------------------

void PlayerArray::Reset() {
    std::fill(m_placeOfName.begin(), m_placeOfName.end(), -1);
    m_names.clear();
    m_stats.clear();
    m_holes = 0;
    m_holeTree.clear();
    m_shownRows = 0;
    FinishYearRepair();
    m_needsSort = true;
}

int PlayerArray::AppendRow(int stringIndex, bool notify) {
    if (notify) SendChangesPending(true);
    Compact();
    GrowWhenFull(m_names);
    GrowWhenFull(m_stats);
    m_names.push_back(stringIndex);
    m_stats.emplace_back();
    int row = Count() - 1;
    // The shown rows stay the leading block: a new row (shown without asking the filter)
    // takes the place of the first hidden row, which moves to the end.
    if (m_shownRows < row) {
        std::swap(m_names[size_t(m_shownRows)], m_names[size_t(row)]);
        std::swap(m_stats[size_t(m_shownRows)], m_stats[size_t(row)]);
        EnterLookup(m_names[size_t(row)], row);
        row = m_shownRows;
    }
    EnterLookup(stringIndex, row);
    ++m_shownRows;
    m_needsSort = true;
    if (!notify) return row;
    // Linear insertion: the new row goes before the first shown row it sorts before.
    int place = 0;
    while (place < row && CompareRows(row, place) >= 0) ++place;
    if (place < row) {
        const PlayerStats stats = m_stats[size_t(row)];
        std::move_backward(m_names.begin() + place, m_names.begin() + row,
                           m_names.begin() + row + 1);
        std::move_backward(m_stats.begin() + place, m_stats.begin() + row,
                           m_stats.begin() + row + 1);
        m_names[size_t(place)] = stringIndex;
        m_stats[size_t(place)] = stats;
        for (int r = place; r <= row; ++r) EnterLookup(m_names[size_t(r)], r);
        row = place;
        SendRowInserted(row);
    }
    SendCountChanged();
    SendChangesPending(false);
    return row;
}

void PlayerArray::RemoveRow(int row, bool notify) {
    if (row < 0 || row >= Count()) return;
    if (notify) SendChangesPending(true);
    const int place = PlaceOf(row);
    m_placeOfName[size_t(m_names[size_t(place)])] = -1;
    m_names[size_t(place)] = 0;
    m_stats[size_t(place)] = PlayerStats();
    if (m_holes == 0) m_holeTree.assign(m_names.size() + 1, 0);
    for (size_t i = size_t(place) + 1; i < m_holeTree.size(); i += i & (~i + 1)) ++m_holeTree[i];
    ++m_holes;
    if (row < m_shownRows) --m_shownRows;
    m_needsSort = true;
    // Squeezing once the holes outnumber the rows keeps removals O(log n) on average.
    if (m_holes > Count()) Compact();
    if (notify) {
        SendCountChanged();
        SendRowRemoved(row);
        SendChangesPending(false);
    }
}

bool PlayerArray::RemovePlayer(const String8& name) {
    if (m_strings == nullptr) return false;
    const int row = FindRow(m_strings->Intern(name));
    if (row == -1) return false;
    RemoveRow(row, true);
    return true;
}

// --- Statistics -------------------------------------------------------------------------------

void PlayerArray::AddGameResults(Node* root, bool remove, bool notify) {
    double margin = 0;
    bool byResign = false;
    const int winner = Node::GetResult(root, margin, byResign);
    const int year = Node::GameYear(root);
    const PropID ids[2] = {prop::playerBlack, prop::playerWhite};
    for (int colour = 1; colour <= 2; ++colour) {
        const int name = RootNode::StringIndex(root, ids[colour - 1]);
        if (name <= 0) continue;
        const int sign = winner == colour ? 1 : winner == 3 - colour ? -1 : 0;
        AddPlayerResult(name, sign, margin, byResign, year, remove, notify);
    }
}

void PlayerArray::AddPlayerResult(int name, int sign, double margin, bool byResign, int year,
                                  bool remove, bool notify) {
    int place = FindPlace(name);
    if (place == -1) {
        if (remove) return;
        place = AppendRow(name, notify);  // no holes after an append: the row is the place
    }
    PlayerStats& s = m_stats[size_t(place)];
    const int step = remove ? -1 : 1;
    s.games += step;
    if (sign != 0) {
        (sign > 0 ? s.wins : s.losses) += step;
        if (byResign) (sign > 0 ? s.resignWins : s.resignLosses) += step;
        s.decided += step;
        s.marginSum += step * sign * margin;
        s.marginSquares += step * margin * margin;
    }
    if (year != 0) {
        if (!remove) {
            s.yearSum += year;
            ++s.yearGames;
            if (s.firstYear == 0 || year < s.firstYear) s.firstYear = year;
            if (s.lastYear == 0 || year > s.lastYear) s.lastYear = year;
        } else {
            const int hadYears = s.yearGames;
            s.yearSum -= year;
            --s.yearGames;
            if (hadYears < 2) {
                s.firstYear = s.lastYear = 0;
            } else if (s.firstYear != s.lastYear && (year == s.firstYear || year == s.lastYear)) {
                s.firstYear = s.lastYear = 0;
                MarkForYearRepair(name);
            }
        }
    }
    const bool empty = remove && s.games <= 0;
    if (!notify && !empty) return;
    const int row = RowOfPlace(place);
    if (notify) SendRowChanged(row);
    if (empty) RemoveRow(row, notify);
}

void PlayerArray::MarkForYearRepair(int name) {
    m_needsRebuild = true;
    if (size_t(name) >= m_repairMarked.size()) m_repairMarked.resize(size_t(name) + 1000, 0);
    if (m_repairMarked[size_t(name)] != 0) return;
    m_repairMarked[size_t(name)] = 1;
    m_repairNames.push_back(name);
}

void PlayerArray::SetYearRange(int stringIndex, int firstYear, int lastYear, bool notify) {
    const int place = FindPlace(stringIndex);
    if (place == -1) return;
    PlayerStats& s = m_stats[size_t(place)];
    s.firstYear = firstYear;
    s.lastYear = lastYear;
    if (notify) SendRowChanged(RowOfPlace(place));
}

void PlayerArray::FinishYearRepair() {
    for (int name : m_repairNames) m_repairMarked[size_t(name)] = 0;
    m_repairNames.clear();
    m_needsRebuild = false;
}

void PlayerArray::AddGames(const std::vector<Node*>& roots, bool batch) {
    if (m_names.empty() && m_names.capacity() == 0 && int(roots.size()) >= kReserveFrom) {
        m_names.reserve(roots.size() / 8 + 2000);
        m_stats.reserve(roots.size() / 8 + 2000);
        if (m_placeOfName.size() < roots.size() * 3 / 4)
            m_placeOfName.resize(roots.size() * 3 / 4, -1);
    }
    for (Node* root : roots) AddGameResults(root, false, !batch);
    m_needsSort = true;
}

// --- Filter and order -------------------------------------------------------------------------

void PlayerArray::ApplyFilter() {
    Compact();
    if (m_filter == nullptr) {
        if (m_shownRows != Count()) {
            m_shownRows = Count();
            m_needsSort = true;
            SendCountChanged();
            Sort();
        }
        return;
    }
    const int oldShown = m_shownRows;
    int firstRejected = Count();
    int shown = 0;
    for (int row = 0; row < Count(); ++row) {
        if (!m_filter->Accepts(*this, row)) {
            firstRejected = std::min(firstRejected, row);
            continue;
        }
        if (row != shown) {
            std::swap(m_names[size_t(row)], m_names[size_t(shown)]);
            std::swap(m_stats[size_t(row)], m_stats[size_t(shown)]);
        }
        ++shown;
    }
    m_shownRows = shown;
    EnterLookupFrom(0);
    const int first = std::min(oldShown, firstRejected);
    if (first < m_shownRows) {
        m_needsSort = true;
        Sort();
        SendCountChanged();
        SendRowsChanged(first, m_shownRows - 1);
    } else if (oldShown != m_shownRows) {
        SendCountChanged();
    }
}

void PlayerArray::SetSortKeys(const std::vector<int>& keys) {
    m_sortKeys = keys;
    m_needsSort = true;
}

std::vector<int> PlayerArray::SortGaps(int n) {
    std::vector<int> gaps;
    for (int k = GamesArray::kGapCount - 1; k >= 0; --k) {
        const int gap = GamesArray::kSortGaps[k];
        if (gap <= GamesArray::FirstSortGap(n)) gaps.push_back(gap);
    }
    return gaps;
}

void PlayerArray::Sort() {
    if (!m_needsSort) return;
    m_needsSort = false;
    Compact();
    SendChangesPending(true);
    const int n = m_shownRows;
    int firstMoved = n;
    for (int gap : SortGaps(n)) {
        for (int i = gap; i < n; ++i) {
            const int name = m_names[size_t(i)];
            const PlayerStats stats = m_stats[size_t(i)];
            int j = i;
            while (j >= gap && CompareEntriesByKeys(name, stats, m_names[size_t(j - gap)],
                                                   m_stats[size_t(j - gap)]) < 0) {
                m_names[size_t(j)] = m_names[size_t(j - gap)];
                m_stats[size_t(j)] = m_stats[size_t(j - gap)];
                j -= gap;
            }
            if (j != i) {
                m_names[size_t(j)] = name;
                m_stats[size_t(j)] = stats;
                firstMoved = std::min(firstMoved, j);
            }
        }
    }
    EnterLookupFrom(firstMoved);
    if (firstMoved < n) SendRowsChanged(firstMoved, n - 1);
    SendChangesPending(false);
}

// --- Notices ----------------------------------------------------------------------------------

void PlayerArray::SendCountChanged() {
    TellListObservers(observers, [&](PlayerArrayObserver* o) { o->CountChanged(m_shownRows); });
}

void PlayerArray::SendRowsChanged(int first, int last) {
    TellListObservers(observers, [&](PlayerArrayObserver* o) { o->RowsChanged(first, last); });
}

void PlayerArray::SendRowChanged(int row) {
    TellListObservers(observers, [&](PlayerArrayObserver* o) { o->RowChanged(row); });
}

void PlayerArray::SendChangesPending(bool pending) {
    TellListObservers(observers, [&](PlayerArrayObserver* o) { o->ChangesPending(pending); });
}

void PlayerArray::SendRowRemoved(int row) {
    TellListObservers(observers, [&](PlayerArrayObserver* o) { o->RowRemoved(row); });
}

void PlayerArray::SendRowInserted(int row) {
    TellListObservers(observers, [&](PlayerArrayObserver* o) { o->RowInserted(row); });
}
