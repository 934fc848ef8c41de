// Games array: sort keys, comparing games by them, and the Shell sort of the passing block.
//
// Keys 168..171 look at the games' match entries rather than at the game records: the match
// value, the pattern letter at the match point, and the player of the matched colour or the
// other one. Every other key compares the roots by that property.
#include <algorithm>

#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/Property.h"

const int32_t GamesArray::kSortGaps[kGapCount] = {
    1, 8, 23, 77, 281, 1073, 4193, 16577, 65921, 262913, 1050113, 4197377, 16783361,
    67121153, 268460033};

namespace {

// How many insertions ahead the sort fetches the games it will compare.
constexpr int kPrefetchAhead = 16;

// Asks for the record of an entry (a root's flags, links and game information) ahead of its use.
void PrefetchGame(const Node* entry) {
    const char* at = reinterpret_cast<const char*>(entry);
    static_assert(sizeof(RootNode) <= 192, "three cache lines hold a root record");
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 128);
    __builtin_prefetch(at + sizeof(RootNode) - 1);
}

int Sign(int a, int b) {
    return (a > b) - (a < b);
}

}  // namespace

void GamesArray::SetSortKeys(const List& keys) {
    if (keys.IsEqual(m_sortKeys)) return;
    m_sortKeys.Assign(keys);
    m_needsSort = true;
}

void GamesArray::SortIfNeeded() {
    if (m_sortKeys.IsEmpty() || !m_needsSort) return;
    m_needsSort = false;
    Sort();
}

int GamesArray::FirstSortGap(int n) {
    return kSortGaps[FirstGapIndex(n)];
}

int GamesArray::FirstGapIndex(int n) {
    const int limit = n / 9;
    int k = 0;
    while (k < kGapCount - 1 && kSortGaps[k] <= limit) ++k;
    return k;
}

int GamesArray::CompareEntriesByKey(Node* rootA, MatchInGame matchA, Node* rootB,
                                    MatchInGame matchB, int key, bool ascending) const {
    switch (key) {
        case prop::matchAtN:
        case prop::nextMove: {
            const bool byValue = key == prop::matchAtN;
            // A game without match entries has value 0 and the "no move" point.
            const int a = byValue ? matchA.Value() : PatternLetter(matchA.Point());
            const int b = byValue ? matchB.Value() : PatternLetter(matchB.Point());
            const int order = Sign(a, b);
            return ascending ? order : -order;
        }
        case prop::player1:
        case prop::player2: {
            int ca = matchA.PlayerColour();
            int cb = matchB.PlayerColour();
            if (key == prop::player2) {
                ca = 3 - ca;
                cb = 3 - cb;
            }
            return Node::CompareGamesRoot(rootA, rootB,
                                          Property::IdForColor(prop::playerBlack, ca),
                                          Property::IdForColor(prop::playerBlack, cb), ascending);
        }
        default:
            return Node::CompareGames(rootA, rootB, key, ascending, 0);
    }
}

int GamesArray::CompareEntries(Node* rootA, MatchInGame matchA, Node* rootB, MatchInGame matchB,
                               const List& keys) const {
    for (ListIterator it(keys); it; ++it) {
        const int key = int(*it);
        const int order =
            CompareEntriesByKey(rootA, matchA, rootB, matchB, key < 0 ? -key : key, key > 0);
        if (order != 0) return order;
    }
    return 0;
}

int GamesArray::CompareGames(Node* root, MatchInGame match, int index, int key,
                             bool ascending) const {
    return CompareEntriesByKey(root, match, RootAt(index), MatchAt(index), key, ascending);
}

int GamesArray::CompareByKeys(Node* root, MatchInGame match, int index, const List& keys) const {
    return CompareEntries(root, match, RootAt(index), MatchAt(index), keys);
}

void GamesArray::Sort() {
    NoticeBatch batch;
    SortInto(batch);
    Deliver(batch);
}

void GamesArray::SortInto(NoticeBatch& batch) {
    const int n = m_passCount;
    int first = n;
    const bool oneKey = m_sortKeys.LengthUpTo(1) == 1;
    const int firstKey = oneKey ? int(m_sortKeys.First()) : 0;
    // Whether the game of root (with its match entry) sorts strictly before the game at j.
    auto before = [&](Node* root, MatchInGame match, int j) {
        if (m_matches) return CompareByKeys(root, match, j, m_sortKeys) < 0;
        if (oneKey) {
            return Node::CompareGames(root, RootAt(j), firstKey < 0 ? -firstKey : firstKey,
                                      firstKey > 0, 0) < 0;
        }
        return Node::CompareBySortKeys(root, RootAt(j), m_sortKeys) < 0;
    };
    for (int k = FirstGapIndex(n); k >= 0; --k) {
        const int h = kSortGaps[k];
        for (int i = h; i < n; ++i) {
            // Most insertions stop at their first comparison, so the games of a later step
            // are fetched now: the comparisons wait on memory, not on arithmetic.
            if (i + kPrefetchAhead < n) {
                PrefetchGame(m_items[i + kPrefetchAhead]);
                PrefetchGame(m_items[i + kPrefetchAhead - h]);
            }
            Node* const v = m_items[i];
            Node* const root = Node::Root(v);
            const MatchInGame match = MatchAt(i);
            int j = i;
            while (j >= h && before(root, match, j - h)) {
                if (j >= 2 * h) PrefetchGame(m_items[j - 2 * h]);
                m_items[j] = m_items[j - h];
                if (m_matches) m_matches[j] = m_matches[j - h];
                first = std::min(first, j - h);
                j -= h;
            }
            if (j != i) {
                m_items[j] = v;
                if (m_matches) m_matches[j] = match;
            }
        }
    }
    batch.Add(Notice::kGamesChanged, first, m_passCount - 1);
}
