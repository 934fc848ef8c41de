// SgfTree: one game of an SGF file as a tree of nodes whose properties keep their identifiers
// and values. Values are stored once in a text arena (UTF-8 after reading); nodes, properties
// and values are records in flat arrays linked by index, so a tree of any depth or length is
// built, walked and freed without recursion.
#pragma once

#include <algorithm>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tree/PropertyIds.h"

class SgfTree {
  public:
    static constexpr int32_t kNone = -1;
    // A value longer than this makes room for short ones after it (see AddValue).
    static constexpr size_t kLongValue = 65536;

    // A node. Invariant: children are linked first to last through nextSibling; parent is
    // kNone only for the root (node 0). The move is kept here, not as a property: moveId is
    // 0 or B, W, RB, RW (22..25) and move holds its two SGF letters (none for a pass or a
    // resignation).
    struct NodeRec {
        int32_t parent = kNone;
        int32_t firstChild = kNone;
        int32_t lastChild = kNone;
        int32_t nextSibling = kNone;
        int32_t firstProp = kNone;
        int32_t lastProp = kNone;
        uint8_t moveId = 0;
        char move[2] = {0, 0};
        bool indexed = false;  // its properties are in the identifier index (see FindProp)
    };
    // A property: its registered number (1 for an unregistered identifier) and the identifier
    // it is written with (kept in the arena), with its values linked in file order.
    struct PropRec {
        PropID id = prop::none;
        uint32_t identOffset = 0;
        uint32_t identLength = 0;
        int32_t firstValue = kNone;
        int32_t lastValue = kNone;
        int32_t next = kNone;
    };
    struct ValueRec {
        uint32_t offset = 0;
        uint32_t length = 0;
        int32_t next = kNone;
    };

    // Number of nodes (0 for an empty tree; the root is node 0).
    int NumNodes() const { return m_nodeCount; }
    const NodeRec& NodeAt(int node) const { return m_nodes[size_t(node)]; }
    const PropRec& PropAt(int prop) const { return m_props[size_t(prop)]; }
    const ValueRec& ValueAt(int value) const { return m_values[size_t(value)]; }
    std::string_view Ident(int prop) const;
    std::string_view Text(int value) const;

    // Adds a node as the last child of parent (kNone: the root; only when the tree is empty).
    // Inline, as the next three: the reader calls them for every node (and the compiler,
    // left to itself, would call this one from the reader's long loop).
    [[gnu::always_inline]] int AddNode(int parent) {
        const int index = m_nodeCount;
        if (size_t(index) == m_nodes.size()) GrowNodes();
        ++m_nodeCount;
        m_nodes[size_t(index)] = NodeRec();
        m_nodes[size_t(index)].parent = parent;
        if (parent != kNone) {
            NodeRec& p = m_nodes[size_t(parent)];
            if (p.lastChild == kNone) {
                p.firstChild = index;
            } else {
                m_nodes[size_t(p.lastChild)].nextSibling = index;
            }
            p.lastChild = index;
        }
        return index;
    }
    // The move of a node: its number (0 without a move) and its letters (empty for a pass).
    PropID MoveId(int node) const { return m_nodes[size_t(node)].moveId; }
    std::string_view MoveText(int node) const { return MoveText(m_nodes[size_t(node)]); }
    static std::string_view MoveText(const NodeRec& n) {
        return std::string_view(n.move, n.move[0] == 0 ? 0 : n.move[1] == 0 ? 1 : 2);
    }
    // Sets the move of node; text is its point's two letters or empty.
    void SetMove(int node, PropID id, std::string_view text) {
        NodeRec& n = m_nodes[size_t(node)];
        n.moveId = uint8_t(id);
        n.move[0] = text.size() > 0 ? text[0] : 0;
        n.move[1] = text.size() > 1 ? text[1] : 0;
    }
    // Returns the property of node whose identifier is ident; kNone when absent. A node with
    // more than kIndexFrom properties is looked up through a hashed index, so that a node of
    // any number of identifiers is read in linear time.
    // The const form uses the index only where it was built.
    int FindProp(int node, std::string_view ident);
    int FindProp(int node, std::string_view ident) const;
    static constexpr int kIndexFrom = 32;
    // Adds a property with no values at the end of node's list.
    int AddProp(int node, PropID id, std::string_view ident);
    // Appends a value to a property.
    void AddValue(int prop, std::string_view text);
    // Drops every value of a property (the records stay unused in the arrays).
    void ClearValues(int prop) {
        m_props[size_t(prop)].firstValue = m_props[size_t(prop)].lastValue = kNone;
    }
    // Takes a property out of its node's list; false when the node does not hold it.
    bool UnlinkProp(int node, int prop);
    // Re-codes every value with a byte above 127 from encoding to UTF-8; values that cannot be
    // converted stay as they are. Answers how many values could not be converted.
    int ConvertValues(int encoding);
    // True when a value or identifier holds a byte above 127.
    bool HasNonAscii() const;
    // True when a value of the tree is not valid UTF-8: a text kept as read because it was not
    // valid in the game's charset (a file without CA read as UTF-8, say).
    bool HasInvalidUTF8() const;
    // Convenience: the first value of node's property ident, or empty.
    std::string FirstValue(int node, std::string_view ident) const;
    // Number of values of a property.
    int ValueCount(int prop) const;
    // Empties the tree.
    void Clear();
    // Makes room for a tree of the size of other (readers reserve the size of the game before).
    void ReserveLike(const SgfTree& other);
    // Total bytes held (arena and records), for memory figures.
    size_t MemoryBytes() const;

  private:
    // The identifier index of one node: an open-addressed table of property numbers (kNone
    // in an empty slot) by the hash of their identifiers, probed linearly, at most half full.
    // Four bytes a slot: a node of millions of identifiers costs some 12 bytes more for each.
    struct NodeIndex {
        std::vector<int32_t> slots;  // a power of two of them
        int32_t count = 0;           // slots in use
    };

    // Makes room for more nodes (twice as many).
    void GrowNodes();
    int ConvertValuesOneByOne(int encoding);
    // The slot where the hash of ident starts its probe in a table of mask + 1 slots.
    static size_t HomeSlot(std::string_view ident, size_t mask);
    // Puts prop (of the node of index) into index, growing its table when it would be more
    // than half full.
    void IndexInsert(NodeIndex& index, int32_t prop);
    // Takes prop out of index; nothing when it is not there.
    void IndexErase(NodeIndex& index, int32_t prop);
    // Puts every property of node into a new index of its own.
    void IndexNode(int node);

    std::string m_text;  // identifiers and values, back to back
    // The nodes are the first m_nodeCount records; the rest is room, kept between games so
    // that adding a node is a store, not a vector's growth check and call.
    std::vector<NodeRec> m_nodes;
    int m_nodeCount = 0;
    std::vector<PropRec> m_props;
    std::vector<ValueRec> m_values;
    // The index of each indexed node; made as lookups need it.
    std::unordered_map<int32_t, NodeIndex> m_index;
};

// The board point (x + 20 * (y - 1)) of the two SGF letters at position at of text, on a board
// of size lines; 0 when they are missing or not a board point.
inline int SgfLettersPoint(std::string_view text, size_t at, int size) {
    if (at + 1 >= text.size()) return 0;
    const int x = text[at] - 'a' + 1;
    const int y = text[at + 1] - 'a' + 1;
    if (x < 1 || x > size || y < 1 || y > size) return 0;
    return x + 20 * (y - 1);
}
// The lines of the square board that holds a board of SZ text: the number, or for a
// rectangular board ("columns:rows") the larger of the two; 0 when text begins with no number.
// rectangular, when given, tells whether the text was rectangular.
// The columns and rows of a board of SZ text: both the number, or for a rectangular board
// ("columns:rows") its two numbers; 0 where text gives no number. True when the text was
// rectangular.
inline bool SidesOfSizeText(std::string_view text, int& columns, int& rows) {
    const auto number = [&text](size_t& at) {
        while (at < text.size() && text[at] == ' ') ++at;
        int n = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && n < 1000; ++at)
            n = n * 10 + (text[at] - '0');
        return n;
    };
    size_t at = 0;
    columns = rows = number(at);
    while (at < text.size() && text[at] == ' ') ++at;
    const bool twoNumbers = at < text.size() && text[at] == ':';
    if (twoNumbers) {
        ++at;
        rows = number(at);
    }
    return twoNumbers;
}
inline int SquareOfSizeText(std::string_view text, bool* rectangular = nullptr) {
    int columns = 0;
    int rows = 0;
    const bool twoNumbers = SidesOfSizeText(text, columns, rows);
    if (rectangular != nullptr) *rectangular = twoNumbers;
    return std::max(columns, rows);
}
// True when text is "tt", the letters of a pass on boards up to 19 (compared without memcmp:
// every move of a game is asked).
inline bool IsTtLetters(std::string_view text) {
    return text.size() == 2 && text[0] == 't' && text[1] == 't';
}
