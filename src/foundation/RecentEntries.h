// RecentEntries: a few cached entries kept by last use. Each entry has a `used` count (the
// cache's use count when it was last asked for); when the cache is full, a new entry takes the
// place of the one used longest ago.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The entry a new key goes into: a new one while fewer than kept are held, else the one used
// longest ago, which the caller empties.
template <class Entry>
Entry& SlotForNewEntry(std::vector<Entry>& entries, size_t kept) {
    if (entries.size() < kept) return entries.emplace_back();
    return *std::min_element(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
}
