// Games array: sort keys, comparing games by them, and the Shell sort of the passing block.
//
// Keys 168..171 look at the games' match entries rather than at the game records: the match
// value, the pattern letter at the match point, and the player of the matched colour or the
// other one. Every other key compares the roots by that property.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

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

// The Shell sort of n slots with the gaps from kSortGaps[firstGap] down to 1, each pass an
// insertion sort. The slots are reached through the callbacks: ahead (i, h) before slot i is
// inserted with gap h, hold (i) takes slot i's element out, before (j) whether the held element
// sorts strictly before slot j, shift (from, to) moves an element, put (j) puts the held element
// back. Answers the first slot that moved (n when none did).
template <typename Ahead, typename Hold, typename Before, typename Shift, typename Put>
int ShellSort(int n, int firstGap, Ahead ahead, Hold hold, Before before, Shift shift, Put put) {
    int first = n;
    for (int k = firstGap; k >= 0; --k) {
        const int h = GamesArray::kSortGaps[k];
        for (int i = h; i < n; ++i) {
            ahead(i, h);
            hold(i);
            int j = i;
            while (j >= h && before(j - h)) {
                shift(j - h, j);
                first = std::min(first, j - h);
                j -= h;
            }
            if (j != i) put(j);
        }
    }
    return first;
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

bool GamesArray::EntryRanks(int key, bool ascending, std::vector<uint32_t>& ranks) const {
    const PropID id = key == prop::score ? prop::result : PropID(key);
    const bool byName = id == prop::gameName;
    if (!byName && !RootNode::IsStringMember(id)) return false;
    const int n = m_passCount;
    // Each game's entry: its string-store index, or for the game name (kept in the root) a
    // number given to each distinct name.
    std::vector<int> entries(size_t(n), 0);
    std::unordered_map<std::string, int> nameEntries;
    int largest = 0;
    for (int i = 0; i < n; ++i) {
        int entry = 0;
        if (byName) {
            const String8 name = RootNode::GetString(RootAt(i), id);
            entry = nameEntries.emplace(std::string(name.Text(), size_t(name.Length())),
                                        int(nameEntries.size()))
                        .first->second;
        } else {
            entry = RootNode::StringIndex(RootAt(i), id);
        }
        entries[size_t(i)] = entry;
        largest = std::max(largest, entry);
    }
    // One game stands for each entry; the entries are ordered by comparing those games.
    std::vector<int> gameOf(size_t(largest) + 1, -1);
    std::vector<int> distinct;
    for (int i = 0; i < n; ++i) {
        int& game = gameOf[size_t(entries[size_t(i)])];
        if (game != -1) continue;
        game = i;
        distinct.push_back(entries[size_t(i)]);
    }
    auto less = [&](int a, int b) {
        return Node::CompareGames(RootAt(gameOf[size_t(a)]), RootAt(gameOf[size_t(b)]), key,
                                  ascending, 0) < 0;
    };
    // A merge sort stays inside the list even for a comparison that is not a strict order.
    std::stable_sort(distinct.begin(), distinct.end(), less);
    std::vector<uint32_t> rankOf(size_t(largest) + 1, 0);
    uint32_t rank = 0;
    for (size_t k = 0; k < distinct.size(); ++k) {
        if (k > 0 && less(distinct[k - 1], distinct[k])) ++rank;
        rankOf[size_t(distinct[k])] = rank;
    }
    ranks.resize(size_t(n));
    for (int i = 0; i < n; ++i) ranks[size_t(i)] = rankOf[size_t(entries[size_t(i)])];
    return true;
}

bool GamesArray::MatchRanks(int key, bool ascending, std::vector<uint32_t>& ranks) const {
    if (!m_matches || (key != prop::matchAtN && key != prop::nextMove)) return false;
    const int n = m_passCount;
    ranks.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const MatchInGame match = m_matches[i];
        const int value = key == prop::matchAtN ? match.Value() : PatternLetter(match.Point());
        // The sign bit flipped orders signed values as unsigned ones.
        const uint32_t rank = uint32_t(value) ^ 0x80000000u;
        ranks[size_t(i)] = ascending ? rank : ~rank;
    }
    return true;
}

void GamesArray::SortInto(NoticeBatch& batch) {
    const int n = m_passCount;
    const bool oneKey = m_sortKeys.LengthUpTo(1) == 1;
    const int firstKey = oneKey ? int(m_sortKeys.First()) : 0;
    const int key = firstKey < 0 ? -firstKey : firstKey;
    const int firstGap = FirstGapIndex(n);
    int first = n;
    std::vector<uint32_t> ranks;
    const bool matchKey = key == prop::matchAtN || key == prop::nextMove || key == prop::player1 ||
                          key == prop::player2;
    if (oneKey && ((m_matches && matchKey) ? MatchRanks(key, firstKey > 0, ranks)
                                            : EntryRanks(key, firstKey > 0, ranks))) {
        // A key that reads one text of the game information, or one number of the match
        // entries: each game compares by the rank of its value among the distinct values,
        // which decides every comparison as the values themselves would, so the sort makes
        // the very same moves.
        Node* held = nullptr;
        MatchInGame heldMatch;
        uint32_t heldRank = 0;
        first = ShellSort(
            n, firstGap, [](int, int) {},
            [&](int i) {
                held = m_items[i];
                heldMatch = MatchAt(i);
                heldRank = ranks[size_t(i)];
            },
            [&](int j) { return heldRank < ranks[size_t(j)]; },
            [&](int from, int to) {
                m_items[to] = m_items[from];
                if (m_matches) m_matches[to] = m_matches[from];
                ranks[size_t(to)] = ranks[size_t(from)];
            },
            [&](int j) {
                m_items[j] = held;
                if (m_matches) m_matches[j] = heldMatch;
                ranks[size_t(j)] = heldRank;
            });
        batch.Add(Notice::kGamesChanged, first, m_passCount - 1);
        return;
    }
    // Whether the held game (its root, with its match entry) sorts strictly before the game at j.
    Node* held = nullptr;
    Node* heldRoot = nullptr;
    MatchInGame heldMatch;
    auto before = [&](int j) {
        if (m_matches) return CompareByKeys(heldRoot, heldMatch, j, m_sortKeys) < 0;
        if (oneKey) return Node::CompareGames(heldRoot, RootAt(j), key, firstKey > 0, 0) < 0;
        return Node::CompareBySortKeys(heldRoot, RootAt(j), m_sortKeys) < 0;
    };
    int gap = 0;
    first = ShellSort(
        n, firstGap,
        [&](int i, int h) {
            // Most insertions stop at their first comparison, so the games of a later step
            // are fetched now: the comparisons wait on memory, not on arithmetic.
            gap = h;
            if (i + kPrefetchAhead < n) {
                PrefetchGame(m_items[i + kPrefetchAhead]);
                PrefetchGame(m_items[i + kPrefetchAhead - h]);
            }
        },
        [&](int i) {
            held = m_items[i];
            heldRoot = Node::Root(held);
            heldMatch = MatchAt(i);
        },
        before,
        [&](int from, int to) {
            if (from >= gap) PrefetchGame(m_items[from - gap]);
            m_items[to] = m_items[from];
            if (m_matches) m_matches[to] = m_matches[from];
        },
        [&](int j) {
            m_items[j] = held;
            if (m_matches) m_matches[j] = heldMatch;
        });
    batch.Add(Notice::kGamesChanged, first, m_passCount - 1);
}
