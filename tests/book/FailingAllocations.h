// FailingAllocations: running the workers of the book code out of memory. This test program
// replaces the global operator new and delete (over malloc and free); while a FailingAllocations
// lives, allocations on every thread but the one that made it succeed a given number of times,
// then throw std::bad_alloc, as they do when a process meets its address-space limit. The
// thread that made it (the test's, standing for the window's) allocates as ever.
#pragma once

#include <cstdint>

class FailingAllocations {
  public:
    // Other threads may allocate allowed more times; every allocation after those fails.
    explicit FailingAllocations(int64_t allowed);
    // Every allocation succeeds again.
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // The allocations that failed so far.
    static int64_t Failed();
};
