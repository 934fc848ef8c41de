// TextRunList: the owned runs of a paragraph, kept in order and merged as they are added.
//
// Order: start ascending; of two runs with one start the longer comes first (an enclosing run
// precedes what it encloses); runs equal in both keep the order they were added in.
// Merging: no two style runs of one style number, and no two font runs of one font name,
// overlap (share a code point); one that would is merged into the first of them in list order,
// which takes the union of the ranges and keeps its own value. Runs that only touch stay
// apart. No style or font run is ever stored empty; other empty runs are anchors and stay.
//
// Cost: adding a run is a binary search plus the runs it merges with (an index per style and
// font holds their disjoint runs by start), so a paragraph of many thousand runs builds in
// O(n log n). Moving positions (MapPositions) re-sorts and rebuilds the index once. A list of
// fewer than kIndexFrom runs, as most paragraphs have, keeps no index (a book of many
// thousand paragraphs would hold megabytes of it) and looks through its runs instead.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "book/TextRun.h"

class TextRunList {
  public:
    using Runs = std::vector<std::unique_ptr<TextRun>>;

    TextRunList() = default;
    // Clones every run of other in list order.
    TextRunList(const TextRunList& other);
    TextRunList& operator=(const TextRunList& other);
    TextRunList(TextRunList&&) noexcept = default;
    TextRunList& operator=(TextRunList&&) noexcept = default;
    ~TextRunList() = default;

    // Nothing for a null run; an empty style or font run is deleted; any other run is put in
    // its place in the order and merged as the header says.
    void Add(std::unique_ptr<TextRun> run);
    // Removes run from the list and hands it back; null when the list does not hold it.
    std::unique_ptr<TextRun> Take(const TextRun* run);
    // Empties the list and hands back its runs in list order.
    Runs TakeAll();
    // Replaces the runs by runs, put in order (stably) but not merged: runs cut from a sound
    // list, or handed over whole, stay as they are.
    void Assign(Runs runs);
    void Clear();

    // Every start and end becomes map(position); map must never decrease (x <= y gives
    // map(x) <= map(y)). Style and font runs that become empty are dropped; the order is
    // restored.
    template <typename Map>
    void MapPositions(const Map& map) {
        for (auto& run : m_runs) {
            run->start = map(run->start);
            run->end = map(run->end);
        }
        Reorder();
    }

    // After runs were changed in place (At): drops empty style and font runs, restores the
    // order, and merges overlapping runs of one style or font into the first of them in list
    // order, as adding them one by one would.
    void Restore();

    int Size() const { return static_cast<int>(m_runs.size()); }
    bool IsEmpty() const { return m_runs.empty(); }
    const TextRun& operator[](int index) const { return *m_runs[size_t(index)]; }
    TextRun& At(int index) { return *m_runs[size_t(index)]; }
    Runs::const_iterator begin() const { return m_runs.begin(); }
    Runs::const_iterator end() const { return m_runs.end(); }

    // Lists of at least this many runs keep the merge index.
    static constexpr size_t kIndexFrom = 24;

  private:
    // Style runs by style number; font runs under kFontKey and their font name.
    using MergeKey = std::pair<int, std::string>;
    static constexpr int kFontKey = INT_MIN;
    static MergeKey KeyOf(const TextRun& run);
    // Whether two mergeable runs have one merge key.
    static bool SameKey(const TextRun& a, const TextRun& b);

    // Inserts run after every run that does not come after it in the order.
    void InsertSorted(std::unique_ptr<TextRun> run);
    // Index in m_runs of run, -1 when absent (binary search on its start and end).
    int IndexOf(const TextRun* run) const;
    // Drops empty style and font runs, sorts stably and rebuilds the merge index.
    void Reorder();
    // Makes the merge index again, or drops it when the list is short.
    void RebuildIndex();

    Runs m_runs;  // in list order
    // Per merge key, that key's runs by start: they are disjoint and non-empty, so the starts
    // differ and are ordered like the ends. Holds exactly the style and font runs of m_runs.
    using Index = std::map<MergeKey, std::map<int, TextRun*>>;
    // Null unless the list had kIndexFrom runs when the index was last made: most paragraphs
    // never have, and an empty map takes 48 bytes in each of them.
    std::unique_ptr<Index> m_index;
};
