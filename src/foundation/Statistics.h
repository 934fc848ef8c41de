// Statistics registry: names for the 64-bit work counters that modules keep.
//
// The registry holds names and pointers only; each counter belongs to its module, which updates
// it directly. Entries are appended at module start-up and never removed.
#pragma once

#include <cstdint>

class String8;

class Statistics {
  public:
    // Capacity of the registry.
    static constexpr int MAX_NUM_STATS = 70;

    // Appends (name, counter); counter must live as long as the process. Registering the same
    // name with the same counter again (a restarted core) keeps the one entry. A full registry
    // reports "Statistics::RegisterStatistics: MAX_NUM_STATS too small" through CheckAssertion
    // and drops the entry.
    static void RegisterStatistics(const char* name, uint64_t* counter);
    // Name and current value of entry i; false when i is not in 0 .. Count() - 1.
    static bool GetStatistic(int i, String8& name, uint64_t* value);
    // Current value of the first entry named name (case-sensitive); false when none.
    static bool FindStatistic(const String8& name, uint64_t* value);
    // Number of entries.
    static int Count();
};
