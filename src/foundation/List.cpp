// List family: list operations over cells from the per-thread pools.
#include "foundation/List.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/Random.h"

namespace {

// Calls f with each value of list, visiting as many cells as the list held on entry, so f may
// append to the same list without the walk seeing the new cells.
template <typename F>
void ForEachValue(const List& list, F f) {
    const int n = list.Length();
    if (n == 0) return;
    ListRec* cell = list.LastCell()->next;
    for (int i = 0; i < n; ++i) {
        const int64_t value = cell->value;
        cell = cell->next;
        f(value);
    }
}

// A ring of count >= 1 fresh cells holding valueAt(0..count-1) in order; returns its last cell.
template <typename ValueAt>
ListRec* RingOf(int count, ValueAt valueAt) {
    ListRec* ring = AllocListCells(count);
    ListRec* cell = ring->next;
    for (int i = 0; i < count; ++i) {
        cell->value = valueAt(i);
        cell = cell->next;
    }
    return ring;
}

}  // namespace

List::List(int64_t value) {
    Append(value);
}

List::List(const List& other) {
    CopyFrom(other);
}

List& List::operator=(const List& other) {
    Assign(other);
    return *this;
}

void List::CopyFrom(const List& other) {
    assert(IsEmpty());
    AppendAll(other);
}

void List::ReleaseCells() {
    if (m_last != nullptr) FreeListRing(m_last);
}

void List::Clear() {
    ReleaseCells();
    m_last = nullptr;
}

void List::SetToOne(int64_t value) {
    Clear();
    Append(value);
}

void List::AssignInts(const int32_t* values, int count) {
    Clear();
    if (count > 0) m_last = RingOf(count, [values](int i) { return int64_t{values[i]}; });
}

void List::AssignPointers(void* const* values, int count) {
    Clear();
    if (count > 0) {
        m_last = RingOf(count, [values](int i) {
            return static_cast<int64_t>(reinterpret_cast<intptr_t>(values[i]));
        });
    }
}

void List::Assign(const List& other) {
    if (&other == this) return;
    Clear();
    AppendAll(other);
}

void List::Append(int64_t value) {
    Prepend(value);
    m_last = m_last->next;
}

void List::Prepend(int64_t value) {
    ListRec* cell = AllocListCell();
    cell->value = value;
    if (m_last == nullptr) {
        cell->next = cell;
        m_last = cell;
    } else {
        cell->next = m_last->next;
        m_last->next = cell;
    }
}

int64_t List::PopFront() {
    assert(!IsEmpty());
    ListRec* first = m_last->next;
    const int64_t value = first->value;
    Unlink(m_last, first);
    return value;
}

bool List::InsertAfter(int64_t value, int64_t after) {
    ListRec* cell = FindCell(after, nullptr);
    if (cell == nullptr) return false;
    ListRec* added = AllocListCell();
    added->value = value;
    added->next = cell->next;
    cell->next = added;
    if (cell == m_last) m_last = added;
    return true;
}

bool List::InsertSorted(int64_t value) {
    if (IsEmpty()) {
        Append(value);
        return true;
    }
    ListRec* prev = m_last;
    ListRec* cell = m_last->next;
    for (;;) {
        if (cell->value == value) return false;
        if (cell->value > value) break;
        if (cell == m_last) {
            Append(value);
            return true;
        }
        prev = cell;
        cell = cell->next;
    }
    ListRec* added = AllocListCell();
    added->value = value;
    added->next = cell;
    prev->next = added;
    return true;
}

bool List::Remove(int64_t value) {
    ListRec* prev = nullptr;
    ListRec* cell = FindCell(value, &prev);
    if (cell == nullptr) return false;
    Unlink(prev, cell);
    return true;
}

void List::RemoveNth(int n) {
    if (IsEmpty()) return;
    ListRec* prev = n <= 0 ? m_last : CellAt(n - 1);
    Unlink(prev, prev->next);
}

bool List::RemoveAll(const List& other) {
    if (&other == this) {
        const bool any = !IsEmpty();
        Clear();
        return any;
    }
    bool any = false;
    ForEachValue(other, [&](int64_t value) { any = Remove(value) || any; });
    return any;
}

bool List::RemoveSorted(int64_t value) {
    if (IsEmpty() || value < First() || value > Last()) return false;
    return Remove(value);
}

void List::AppendList(List& other) {
    if (&other == this || other.IsEmpty()) return;
    if (m_last != nullptr) {
        ListRec* first = m_last->next;
        m_last->next = other.m_last->next;
        other.m_last->next = first;
    }
    m_last = other.m_last;
    other.m_last = nullptr;
}

void List::AppendAll(const List& other) {
    ForEachValue(other, [this](int64_t value) { Append(value); });
}

void List::UnionWith(const List& other) {
    ForEachValue(other, [this](int64_t value) {
        if (!Contains(value)) Append(value);
    });
}

void List::MergeSorted(const List& other) {
    ForEachValue(other, [this](int64_t value) { (void)InsertSorted(value); });
}

int List::Length() const {
    if (IsEmpty()) return 0;
    int n = 1;
    for (const ListRec* cell = m_last->next; cell != m_last; cell = cell->next) ++n;
    return n;
}

int List::LengthUpTo(int limit) const {
    if (IsEmpty()) return 0;
    int n = 1;
    for (const ListRec* cell = m_last->next; cell != m_last && n <= limit; cell = cell->next) {
        ++n;
    }
    return n;
}

ListRec* List::CellAt(int n) const {
    assert(!IsEmpty());
    ListRec* cell = m_last;
    if (n < 0) return cell;
    for (int i = 0; i <= n; ++i) cell = cell->next;
    return cell;
}

int64_t List::Nth(int n) const {
    return CellAt(n)->value;
}

void List::SetNth(int n, int64_t value) {
    CellAt(n)->value = value;
}

ListRec* List::FindCell(int64_t value, ListRec** prev) const {
    if (IsEmpty()) return nullptr;
    ListRec* before = m_last;
    do {
        ListRec* cell = before->next;
        if (cell->value == value) {
            if (prev != nullptr) *prev = before;
            return cell;
        }
        before = cell;
    } while (before != m_last);
    return nullptr;
}

void List::Unlink(ListRec* prev, ListRec* cell) {
    if (cell == prev) {
        m_last = nullptr;
    } else {
        prev->next = cell->next;
        if (cell == m_last) m_last = prev;
    }
    cell->next = cell;
    FreeListRing(cell);
}

bool List::Contains(int64_t value) const {
    return FindCell(value, nullptr) != nullptr;
}

int List::IndexOf(int64_t value) const {
    int index = 0;
    for (ListIterator it(*this); it; ++it) {
        ++index;
        if (*it == value) return index;
    }
    return 0;
}

int List::CountOf(int64_t value) const {
    int n = 0;
    for (ListIterator it(*this); it; ++it) n += *it == value ? 1 : 0;
    return n;
}

bool List::IsEqual(const List& other) const {
    ListIterator a(*this);
    ListIterator b(other);
    for (; a && b; ++a, ++b) {
        if (*a != *b) return false;
    }
    return !a && !b;
}

bool List::SameMembers(const List& other) const {
    if (Length() != other.Length()) return false;
    for (ListIterator it(*this); it; ++it) {
        if (!other.Contains(*it)) return false;
    }
    for (ListIterator it(other); it; ++it) {
        if (!Contains(*it)) return false;
    }
    return true;
}

bool List::IsOrdered(bool strict) const {
    if (IsEmpty()) return true;
    for (const ListRec* cell = m_last->next; cell != m_last; cell = cell->next) {
        const int64_t next = cell->next->value;
        if (strict ? cell->value >= next : cell->value > next) return false;
    }
    return true;
}

bool List::AllDistinct() const {
    if (IsNonDecreasing()) return IsIncreasing();
    for (ListIterator it(*this); it; ++it) {
        if (CountOf(*it) != 1) return false;
    }
    return true;
}

int32_t List::MinInt() const {
    assert(!IsEmpty());
    int32_t least = static_cast<int32_t>(First());
    for (ListIterator it(*this); it; ++it) least = std::min(least, static_cast<int32_t>(*it));
    return least;
}

const ListRec* List::RandomCell() const {
    if (IsEmpty()) return nullptr;
    if (m_last->next == m_last) return m_last;  // no draw for a single cell
    return CellAt(ParkMillerBelow15(Length()));
}

int32_t List::RandomValue() const {
    const ListRec* cell = RandomCell();
    return cell == nullptr ? 0 : static_cast<int32_t>(cell->value);
}

void* List::RandomItem() const {
    const ListRec* cell = RandomCell();
    return cell == nullptr ? nullptr : reinterpret_cast<void*>(static_cast<intptr_t>(cell->value));
}

void List::SortUnique() {
    std::vector<int64_t> values;
    values.reserve(static_cast<size_t>(Length()));
    for (ListIterator it(*this); it; ++it) values.push_back(*it);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    Clear();
    for (int64_t value : values) Append(value);
}

void List::Reverse() {
    if (IsEmpty()) return;
    ListRec* first = m_last->next;
    ListRec* prev = m_last;
    ListRec* cell = first;
    do {
        ListRec* next = cell->next;
        cell->next = prev;
        prev = cell;
        cell = next;
    } while (cell != first);
    m_last = first;
}

int64_t ListIterator::PeekNext() const {
    if (m_cell == nullptr || m_cell == m_list->m_last) return 0;
    return m_cell->next->value;
}

int64_t ListIterator::PeekAfterNext() const {
    if (m_cell == nullptr || m_cell == m_list->m_last || m_cell->next == m_list->m_last) {
        return 0;
    }
    return m_cell->next->next->value;
}

void ListIterator::SwapWithNext() {
    if (m_cell == nullptr || m_cell == m_list->m_last) return;
    std::swap(m_cell->value, m_cell->next->value);
}

PairIterator::PairIterator(const List& list) : m_list(&list), m_outer(nullptr), m_inner(nullptr) {
    if (list.LengthUpTo(1) >= 2) {
        m_outer = list.LastCell()->next;
        m_inner = m_outer;
    }
}

bool PairIterator::Next(int64_t* first, int64_t* second) {
    if (m_outer == nullptr) return false;
    m_inner = m_inner->next;
    *first = m_outer->value;
    *second = m_inner->value;
    if (m_inner == m_list->LastCell()) {
        m_outer = m_outer->next;
        if (m_outer == m_list->LastCell()) {
            m_outer = nullptr;
        } else {
            m_inner = m_outer;
        }
    }
    return true;
}

void SelectSortParallel(int32_t* values, int count, int32_t* keys, int descending) {
    for (int i = 0; i + 1 < count; ++i) {
        int best = i;
        for (int j = i + 1; j < count; ++j) {
            const bool better = descending == 1 ? keys[j] > keys[best] : keys[j] < keys[best];
            if (better) best = j;
        }
        if (best != i) {
            std::swap(keys[i], keys[best]);
            std::swap(values[i], values[best]);
        }
    }
}
