// Undo logs: the value-and-address stack, the logged int pool and the arrays inside it.
#include "foundation/UndoLog.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

namespace {

// Reallocates a block of `count` elements to `newCount`; out of memory ends the program, as a
// log that cannot record would make every later undo wrong.
template <typename T>
T* Reallocate(T* block, int newCount) {
    void* grown = std::realloc(block, sizeof(T) * static_cast<size_t>(newCount));
    if (grown == nullptr) std::abort();
    return static_cast<T*>(grown);
}

// The next capacity at least `needed`, doubling from `current`.
int GrownCapacity(int current, int needed) {
    int grown = std::max(current, 16);
    while (grown < needed) grown *= 2;
    return grown;
}

}  // namespace

UndoStack::UndoStack(int initialCapacity) {
    assert(initialCapacity >= 0);
    if (initialCapacity > 0) {
        entries = Reallocate<int64_t>(nullptr, initialCapacity);
        capacity = initialCapacity;
    }
}

UndoStack::~UndoStack() {
    std::free(entries);
}

void UndoStack::Reserve(int freeEntries) {
    if (count + freeEntries > capacity) Grow(freeEntries);
}

void UndoStack::Grow(int needed) {
    // Nothing holds addresses into the entries themselves, so they may move.
    const int newCapacity = GrownCapacity(capacity, count + needed);
    entries = Reallocate(entries, newCapacity);
    capacity = newCapacity;
}

bool UndoStack::PopToMark() {
    if (count == 0) return false;
    while (count > 0 && entries[count - 1] != 0) {
        assert(count >= 2);
        auto* word = reinterpret_cast<int32_t*>(static_cast<intptr_t>(entries[count - 1]));
        *word = static_cast<int32_t>(entries[count - 2]);
        count -= 2;
    }
    if (count > 0) --count;  // the mark
    return true;
}

void UndoStack::Relocate(const void* oldBegin, const void* oldEnd, const void* newBegin) {
    const intptr_t begin = reinterpret_cast<intptr_t>(oldBegin);
    const intptr_t end = reinterpret_cast<intptr_t>(oldEnd);
    const intptr_t distance = reinterpret_cast<intptr_t>(newBegin) - begin;
    int i = count;
    while (i > 0) {
        if (entries[i - 1] == 0) {  // a mark
            --i;
            continue;
        }
        const intptr_t address = static_cast<intptr_t>(entries[i - 1]);
        if (address >= begin && address < end) entries[i - 1] = address + distance;
        i -= 2;
    }
}

UndoPool::UndoPool(UndoStack* inStack) : stack(inStack) {
    assert(stack != nullptr);
}

UndoPool::UndoPool(UndoStack* inStack, int initialCapacity) : UndoPool(inStack) {
    assert(initialCapacity >= 0);
    if (initialCapacity > 0) {
        data = Reallocate<int>(nullptr, initialCapacity);
        std::memset(data, 0, sizeof(int) * static_cast<size_t>(initialCapacity));
        capacity = initialCapacity;
    }
}

UndoPool::~UndoPool() {
    std::free(data);
}

int UndoPool::Allocate(int n) {
    assert(n >= 0);
    stack->SaveWord(&used);
    const int first = used;
    used += n;
    if (used > capacity) Grow(used);
    return first;
}

void UndoPool::Grow(int needed) {
    // A fresh block rather than realloc: the stack's saved addresses are rebased from the old
    // range, which must stay readable until the copy is done.
    const int newCapacity = GrownCapacity(capacity, needed);
    int* grown = Reallocate<int>(nullptr, newCapacity);
    if (capacity > 0) std::memcpy(grown, data, sizeof(int) * static_cast<size_t>(capacity));
    std::memset(grown + capacity, 0, sizeof(int) * static_cast<size_t>(newCapacity - capacity));
    if (data != nullptr) stack->Relocate(data, data + capacity, grown);
    std::free(data);
    data = grown;
    capacity = newCapacity;
}

void UndoArray::Init(UndoPool* inPool, int initialCapacity) {
    assert(inPool != nullptr && initialCapacity >= 1);
    pool = inPool;
    UndoStack* stack = pool->stack;
    stack->SaveWord(&start);
    start = pool->Allocate(initialCapacity);
    stack->SaveWord(&capacity);
    capacity = initialCapacity;
    stack->SaveWord(&count);
    count = 0;
}

void UndoArray::Move() {
    UndoStack* stack = pool->stack;
    const int oldStart = start;
    const int newStart = pool->Allocate(2 * capacity);  // may move the pool's storage
    stack->SaveWord(&start);
    start = newStart;
    stack->SaveWord(&capacity);
    capacity *= 2;
    for (int i = 0; i < count; ++i) {
        int* slot = &pool->At(newStart + i);
        stack->SaveWord(slot);
        *slot = pool->At(oldStart + i);
    }
}

void UndoArray::Append(int value) {
    assert(pool != nullptr);
    if (count + 1 >= capacity) Move();
    // The slot past the count has no meaning, so this store needs no log.
    pool->At(start + count) = value;
    pool->stack->SaveWord(&count);
    ++count;
}

bool UndoArray::AddUnique(int value) {
    if (Contains(value)) return false;
    Append(value);
    return true;
}

bool UndoArray::Contains(int value) const {
    // The scratch slot would allow a sentinel, but a plain loop keeps this a const query.
    const int* elements = &pool->data[start];
    return std::find(elements, elements + count, value) != elements + count;
}
