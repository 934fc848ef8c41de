// Game-information helpers shared by games lists, the book builder and the file writer that
// are not node members: property statistics of a tree, the iterator over the root's texts,
// and making a game-information text safe to stand as one field of a separated list.
#pragma once

#include <cstdint>

#include "tree/Node.h"

// Per property number: how often it occurs and how many bytes its SGF text takes.
class PropertyStatistics {
  public:
    static constexpr int kSize = prop::tableSize;

    // All counters 0.
    void Clear();
    // Adds the move, the root members and the list properties of n; with withSizes also the
    // bytes of their SGF texts (value, identifier letters and two brackets).
    void AddNode(const Node* n, bool withSizes, int writeFlags);
    // AddNode for every node of top's subtree in tree order.
    void AddTree(Node* top, bool withSizes, int writeFlags);
    // AddNode for every node of a list of node pointers.
    void AddNodes(const List& nodes, bool withSizes, int writeFlags);

    uint32_t Count(PropID id) const { return id >= 0 && id < kSize ? m_counts[id] : 0; }
    uint32_t Size(PropID id) const { return id >= 0 && id < kSize ? m_sizes[id] : 0; }

  private:
    uint32_t m_counts[kSize] = {};  // occurrences per property number
    uint32_t m_sizes[kSize] = {};   // SGF bytes per property number (withSizes only)
};

// Steps over 13 text members of a root: PW PB DT RE T EV RO PC CP RU BR WR GN.
class RootTextIterator {
  public:
    static constexpr int kCount = 13;
    bool More() const { return m_index < kCount; }
    PropID Id() const;
    void Next() { ++m_index; }

  private:
    int m_index = 0;  // 0..13
};

// Game names and other game-information texts are kept raw, so they may hold ',' or TAB. Any
// consumer that puts such a text into a separated list (book ids in the reading-position list,
// which separates entries by TAB and fields by ',') uses this form instead: every TAB, CR, LF
// and ',' becomes a blank. Whether anything was replaced.
bool MakeListFieldSafe(String8& text);
