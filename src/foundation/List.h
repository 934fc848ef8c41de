// List family: the core's general container, a circular singly linked list of 64-bit values.
//
// A List is one pointer, to its LAST cell; the last cell's `next` is the first cell, so the
// first and last cells, appending and prepending are all one step away. Cells are two words each
// and come from a pool that belongs to the calling thread (ListPool.cpp); a whole list goes back
// to the pool in one splice. Cells may be freed on another thread than the one that allocated
// them: they join the freeing thread's free list. One list must not be used by two threads at
// once.
//
// Typed forms: ListOf<T> holds pointers it does not own; OwnerListOf<T> deletes its elements.
#pragma once

#include <cassert>
#include <cstdint>

// One cell. Values are pointers or integers stored sign-extended.
struct ListRec {
    ListRec* next;  // following cell; never null inside a list (the ring closes)
    int64_t value;  // the stored value
};

class List {
  public:
    // Empty list.
    List() = default;
    // A one-cell list holding value.
    explicit List(int64_t value);
    // New cells with the other's values in the same order.
    List(const List& other);
    // Gives every cell back in one splice.
    ~List() { ReleaseCells(); }
    // Same as Assign.
    List& operator=(const List& other);

    // --- Construction and assignment ------------------------------------------------------

    // Copies the other's values into new cells; the list must be empty.
    void CopyFrom(const List& other);
    // Gives every cell back to the calling thread's pool; leaves the handle dangling (the
    // destructor's step). Use Clear to go on using the list.
    void ReleaseCells();
    // Gives every cell back and empties the list.
    void Clear();
    // Clears, then holds exactly value.
    void SetToOne(int64_t value);
    // Clears, then holds the count ints sign-extended, in array order.
    void AssignInts(const int32_t* values, int count);
    // Clears, then holds the count pointers, in array order.
    void AssignPointers(void* const* values, int count);
    // Clears, then holds the other's values in order (self-assignment keeps the list).
    void Assign(const List& other);

    // --- Adding and removing --------------------------------------------------------------

    // Adds value after the last cell; it becomes the last. O(1).
    void Append(int64_t value);
    // Adds value before the first cell. O(1).
    void Prepend(int64_t value);
    // Removes the first cell and returns its value. The list must not be empty.
    int64_t PopFront();
    // Inserts value after the first cell holding `after`; false when `after` is absent.
    bool InsertAfter(int64_t value, int64_t after);
    // Keeps ascending signed order: inserts before the first greater value. False, and nothing
    // inserted, when an equal value is met first.
    bool InsertSorted(int64_t value);
    // Removes the first cell holding value; false when absent.
    bool Remove(int64_t value);
    // Removes the cell at 0-based position n (n <= 0 the first, n past the end wraps around the
    // ring); an empty list is left alone.
    void RemoveNth(int n);
    // Removes each of the other's values once, in its order; true when any was removed.
    bool RemoveAll(const List& other);
    // Removes value only when it lies between the first and the last value, inclusive.
    bool RemoveSorted(int64_t value);
    // Moves every cell of other to the end of this list; other becomes empty. O(1).
    void AppendList(List& other);
    // Exchanges the cells of the two lists; nothing is copied. O(1).
    void Swap(List& other) {
        ListRec* held = m_last;
        m_last = other.m_last;
        other.m_last = held;
    }
    // Appends copies of the other's values, in order.
    void AppendAll(const List& other);
    // Appends each value of other that this list does not hold yet.
    void UnionWith(const List& other);
    // InsertSorted of each value of other.
    void MergeSorted(const List& other);

    // --- Queries --------------------------------------------------------------------------

    bool IsEmpty() const { return m_last == nullptr; }
    // Number of cells. O(n).
    int Length() const;
    // min(Length(), limit + 1), walking at most limit + 1 cells.
    int LengthUpTo(int limit) const;
    // Value at 0-based position n: n >= length wraps around the ring, n < 0 gives the last
    // value. The list must not be empty.
    int64_t Nth(int n) const;
    // Stores value at position n, walking as Nth. The list must not be empty.
    void SetNth(int n, int64_t value);
    // First and last values. The list must not be empty.
    int64_t First() const { return m_last->next->value; }
    int64_t Last() const { return m_last->value; }
    bool Contains(int64_t value) const;
    // 1-based position of the first cell holding value; 0 when absent.
    int IndexOf(int64_t value) const;
    // Number of cells holding value.
    int CountOf(int64_t value) const;
    // Same values in the same order.
    bool IsEqual(const List& other) const;
    // Same length, and every value of each list occurs in the other.
    bool SameMembers(const List& other) const;
    // Signed order tests; true for empty and one-cell lists.
    bool IsNonDecreasing() const { return IsOrdered(false); }
    bool IsIncreasing() const { return IsOrdered(true); }
    // No value occurs twice.
    bool AllDistinct() const;
    // Smallest value read as a 32-bit int. The list must not be empty.
    int32_t MinInt() const;
    // A uniformly chosen value (Park-Miller draw unless the list has one cell); 0 when empty.
    int32_t RandomValue() const;
    // The same for a pointer; null when empty.
    void* RandomItem() const;

    // --- Reordering -----------------------------------------------------------------------

    // Ascending signed order without repeated values.
    void SortUnique();
    // Reverse order.
    void Reverse();

    // The last cell, null when empty (for iterators).
    ListRec* LastCell() const { return m_last; }

  private:
    friend class ListIterator;
    // Cell holding value, searching from the first; null when absent. prev gets its
    // predecessor.
    ListRec* FindCell(int64_t value, ListRec** prev) const;
    // Unlinks cell (whose predecessor is prev) and frees it.
    void Unlink(ListRec* prev, ListRec* cell);
    // Whether each value is at most (strict: below) the next.
    bool IsOrdered(bool strict) const;
    // A uniformly chosen cell; null when empty.
    const ListRec* RandomCell() const;
    // Cell reached by walking n + 1 links from the last cell (n < 0: the last cell).
    ListRec* CellAt(int n) const;

    ListRec* m_last = nullptr;  // last cell; null when empty; m_last->next is the first
};

// Walks a list from the first cell to the last. `for (ListIterator it(list); it; ++it)`.
class ListIterator {
  public:
    explicit ListIterator(const List& list)
        : m_list(&list), m_cell(list.IsEmpty() ? nullptr : list.m_last->next) {}

    // Whether the iterator is on a cell.
    explicit operator bool() const { return m_cell != nullptr; }
    // Value of the current cell. Needs a current cell.
    int64_t operator*() const { return m_cell->value; }
    // Moves to the next cell; past the last cell the iterator ends.
    void operator++() { m_cell = m_cell == m_list->m_last ? nullptr : m_cell->next; }
    // Value of the next cell; 0 when the current cell is the last.
    int64_t PeekNext() const;
    // Value two cells ahead; 0 when fewer than two remain.
    int64_t PeekAfterNext() const;
    // Exchanges the values of the current and the next cell; nothing at the last cell or end.
    void SwapWithNext();

  private:
    const List* m_list;  // the list walked
    ListRec* m_cell;     // current cell; null at the end
};

// Yields every pair of distinct positions (i < j) in the order (1,2), (1,3) .. (n-1,n).
class PairIterator {
  public:
    explicit PairIterator(const List& list);
    // Next pair into first and second; false when all pairs were yielded.
    bool Next(int64_t* first, int64_t* second);

  private:
    const List* m_list;  // the list walked
    ListRec* m_outer;    // cell of the first value; null when finished
    ListRec* m_inner;    // cell of the last second value
};

// A list of pointers to T that does not own them.
template <typename T>
class ListOf : public List {
  public:
    ListOf() = default;
    explicit ListOf(T* item) : List(ToValue(item)) {}

    void Append(T* item) { List::Append(ToValue(item)); }
    void Prepend(T* item) { List::Prepend(ToValue(item)); }
    T* PopFront() { return FromValue(List::PopFront()); }
    bool Remove(T* item) { return List::Remove(ToValue(item)); }
    bool Contains(T* item) const { return List::Contains(ToValue(item)); }
    int IndexOf(T* item) const { return List::IndexOf(ToValue(item)); }
    T* Nth(int n) const { return FromValue(List::Nth(n)); }
    T* First() const { return FromValue(List::First()); }
    T* Last() const { return FromValue(List::Last()); }
    T* RandomItem() const { return static_cast<T*>(List::RandomItem()); }

    // Walks the pointers from the first to the last.
    class Iterator {
      public:
        explicit Iterator(const ListOf& list) : m_it(list) {}
        explicit operator bool() const { return static_cast<bool>(m_it); }
        T* operator*() const { return FromValue(*m_it); }
        void operator++() { ++m_it; }

      private:
        ListIterator m_it;  // the untyped walk
    };

    static int64_t ToValue(T* item) {
        return static_cast<int64_t>(reinterpret_cast<intptr_t>(item));
    }
    static T* FromValue(int64_t value) {
        return reinterpret_cast<T*>(static_cast<intptr_t>(value));
    }
};

// A list of pointers to T that owns them: clearing and destruction delete every element, then
// give the cells back. Not copyable: two owners would delete the same elements.
template <typename T>
class OwnerListOf : public ListOf<T> {
  public:
    OwnerListOf() = default;
    OwnerListOf(const OwnerListOf&) = delete;
    OwnerListOf& operator=(const OwnerListOf&) = delete;
    ~OwnerListOf() { DeleteElements(); }

    // Deletes every element and empties the list.
    void Clear() {
        DeleteElements();
        List::Clear();
    }

  private:
    void DeleteElements() {
        for (typename ListOf<T>::Iterator it(*this); it; ++it) delete *it;
    }
};

// Selection sort of keys (descending when descending is 1, else ascending), applying every swap
// to values too; among equal extremes the first found is chosen.
void SelectSortParallel(int32_t* values, int count, int32_t* keys, int descending);

// --- Cell pools and module entry points (ListPool.cpp) -------------------------------------
//
// Each thread's pool lives in thread-local storage, so lists work on any thread before
// CreateListKeys and after DeleteListKeys, whatever the order of the module steps. A chunk
// holds 2048 cells; chunks are freed only when every one of their cells is free on the pool
// that releases them, so no cell still in a list or on another thread's free list is ever freed.
// When a thread ends, its chunks and free cells pass to a shared reserve that other threads
// draw on before allocating new chunks.

// Takes one cell from the calling thread's pool; its fields are set by the caller.
ListRec* AllocListCell();
// Takes n >= 1 cells closed into a ring; returns the first one taken (the ring's last cell
// for AssignInts: the values are written starting from its successor).
ListRec* AllocListCells(int n);
// Gives a ring of cells (given by its last cell) back to the calling thread's pool in one splice.
void FreeListRing(ListRec* last);

// Module steps of the core start-up and shut-down. The keys are kept for the order of the
// steps; the pools need none of them.
bool CreateListKeys();
void DeleteListKeys();
void InitListModule();
// Releases every chunk of the calling thread whose cells are all free on its free list, and
// likewise in the shared reserve; chunks with cells still in use stay.
void ExitListModule();
// The same release without ending anything.
void CompactListPool();
// Cells of the calling thread's chunks, and how many of them are not on its free list.
void ListPoolStatistics(int64_t* totalCells, int64_t* cellsInUse);
