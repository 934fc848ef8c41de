// Undo logs: take any number of changes back exactly, newest first.
//
// - UndoStack saves, before a 32-bit word changes, the word's value and its address; popping to
//   a mark writes the saved values back.
// - UndoPool is one growable int storage whose every change is logged on an UndoStack.
// - UndoArray is a variable-length int array inside an UndoPool, so arrays can grow within one
//   logged step and come back exactly.
//
// All three hold raw addresses (of logged words, of the pool, of the stack), and the addresses
// of their own fields are logged, so they can be neither copied nor moved.
#pragma once

#include <cstdint>

// A log of (value, address) pairs separated by marks.
//
// Layout of the entries, bottom to top: a mark is the single entry 0; a pair is the saved
// value (the 32-bit word sign-extended) followed by the word's address (never 0). Walking down
// from the top in steps of two therefore meets either an address or a mark.
struct UndoStack {
    // An empty stack without storage; pushes allocate.
    UndoStack() = default;
    // An empty stack with room for `initialCapacity` entries.
    explicit UndoStack(int initialCapacity);
    ~UndoStack();
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    // Makes sure `freeEntries` more entries fit without growing; grows when needed.
    void Reserve(int freeEntries);

    // Pushes a mark: the start of one undoable step.
    void PushMark() {
        if (count + 1 > capacity) Grow(1);
        entries[count++] = 0;
    }

    // Pushes a saved value and the address it came from. Needs a non-null address.
    void PushPair(int32_t value, const void* address) {
        if (count + 2 > capacity) Grow(2);
        entries[count] = value;
        entries[count + 1] = static_cast<int64_t>(reinterpret_cast<intptr_t>(address));
        count += 2;
    }

    // Logs a word before the caller changes it: pushes its current value and its address.
    void SaveWord(const int32_t* word) { PushPair(*word, word); }
    void SaveWord(const uint32_t* word) { PushPair(static_cast<int32_t>(*word), word); }

    // Restores the words saved since the last mark, newest first, and removes that mark.
    // With no mark left, restores every saved word. Returns false, changing nothing, when the
    // stack is empty (nothing was recorded).
    bool PopToMark();

    // After a buffer whose words were saved moved from [oldBegin, oldEnd) to newBegin, rebases
    // every saved address inside the old range by the exact distance.
    void Relocate(const void* oldBegin, const void* oldEnd, const void* newBegin);

    // Whether nothing is recorded, not even a mark.
    bool IsEmpty() const { return count == 0; }

    // Removes every entry; keeps the storage.
    void Clear() { count = 0; }

  private:
    // Grows the storage so that `needed` more entries fit.
    void Grow(int needed);

  public:
    int capacity = 0;            // entries allocated
    int count = 0;               // entries in use, 0 .. capacity
    int64_t* entries = nullptr;  // the log; null while capacity is 0
};

// One growable int storage whose changes are logged. Ints are handed out from the front and
// never given back except by undo; the storage never shrinks.
struct UndoPool {
    // An empty pool logging on `stack` (which must outlive the pool).
    explicit UndoPool(UndoStack* stack);
    // A pool of `initialCapacity` ints logging on `stack`.
    UndoPool(UndoStack* stack, int initialCapacity);
    ~UndoPool();
    UndoPool(const UndoPool&) = delete;
    UndoPool& operator=(const UndoPool&) = delete;

    // Hands out n consecutive ints (n >= 0) and returns the index of the first. Logged: the
    // handed-out count comes back on undo. Grows the storage as often as needed and relocates
    // the saved addresses that point into it, so undo across a growth stays exact.
    int Allocate(int n);

    // The int at index i (0 <= i < capacity). The address changes when the storage grows.
    int& At(int i) { return data[i]; }
    int At(int i) const { return data[i]; }

    UndoStack* stack;     // the log recording the pool's changes; not owned
    int capacity = 0;     // ints allocated in data
    int* data = nullptr;  // the storage of every array; null while capacity is 0
    int used = 0;         // ints handed out so far, 0 .. capacity

  private:
    // Grows the storage to at least `needed` ints, doubling.
    void Grow(int needed);
};

// A variable-length int array living in an UndoPool (a block's liberty list).
//
// The elements are pool ints [start, start + count). The slot just past the last element is
// scratch for sentinel searches, so count < capacity always holds; the array moves to a place
// of twice the capacity when an append would fill its last slot.
struct UndoArray {
    UndoArray() = default;
    UndoArray(const UndoArray&) = delete;
    UndoArray& operator=(const UndoArray&) = delete;

    // Reserves `initialCapacity` (>= 1) slots in the pool and empties the array. Logged.
    void Init(UndoPool* inPool, int initialCapacity);

    // Adds a value at the end, moving the array when it is full. Logged.
    void Append(int value);

    // Adds a value unless it is already present. Logged. Returns whether it was added.
    bool AddUnique(int value);

    // Whether the value is present.
    bool Contains(int value) const;

    // Element i, 0 <= i < count.
    int Get(int i) const { return pool->At(start + i); }

    // Address of element i for a logged change (0 <= i < count); the caller saves the word on
    // the pool's stack before writing it. Valid until the pool grows.
    int* Slot(int i) { return &pool->At(start + i); }

    UndoPool* pool = nullptr;  // the storage; not owned
    int count = 0;             // elements in use, 0 .. capacity - 1
    int capacity = 0;          // slots reserved in the pool, >= 1 after Init
    int start = 0;             // pool index of the first slot

  private:
    // Moves the elements to a new place of twice the capacity. Logged.
    void Move();
};
