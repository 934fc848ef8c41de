// LeastRecentlyDrawn: the entry a cache of drawn things gives up first when over its budget.
#pragma once

#include <iterator>

// The entry of kept (a map whose values have a `drawn` count, higher for a later draw) drawn
// least recently, skipping the entry of key newest; kept.end() when there is no other.
template <class Map, class Key>
typename Map::iterator LeastRecentlyDrawn(Map& kept, const Key& newest) {
    auto oldest = kept.end();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->first == newest) continue;
        if (oldest == kept.end() || it->second.drawn < oldest->second.drawn) oldest = it;
    }
    return oldest;
}
