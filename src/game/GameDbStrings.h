// GameDbStrings: the table of distinct texts of one game-information property in a game-library
// database. Entries are indices into a StringStore (the global game-information store unless
// another is given); a game's record stores the position of its value in the table.
//
// Entry 0 always holds store index 0, the empty text, so a table with an array has at least one
// entry and has entries of its own when Count() > 1. Positions are found through a hash index
// (id -> first position), so building the tables of many games stays linear.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

class StringStore;
class String8;

class GameDbStrings {
  public:
    static constexpr int kMinCapacity = 256;

    // A table on store (null: the global store); with a positive initial capacity it has an
    // array of at least 256 entries holding entry 0.
    explicit GameDbStrings(StringStore* store = nullptr, int initialCapacity = 0);
    GameDbStrings(const GameDbStrings&) = delete;
    GameDbStrings& operator=(const GameDbStrings&) = delete;

    // Empties the table and points it at store (null: the global store).
    void Reset(StringStore* store = nullptr);
    // Makes room for n entries (entry 0 included); creates the array with entry 0 when none.
    void Reserve(int n);

    // The first position of store index id; -1 when absent.
    int IndexOf(int id) const;
    // The position of text's store entry; -1 when the store or the table does not hold it.
    int IndexOfText(const String8& text) const;
    // Appends id (duplicates allowed); returns its position.
    int Append(int id);
    // Interns text and appends its id.
    int AppendText(const String8& text);
    // The position of id, appending it when absent.
    int AddUnique(int id);
    int AddUniqueText(const String8& text);

    // The store's text of the entry at position; the empty text for a position outside the table.
    const String8& TextAt(int position) const;
    // The store index of the entry at position; 0 outside the table or without an array.
    int IdAt(int position) const;
    // Entries, entry 0 included (0 without an array).
    int Count() const { return int(m_ids.size()); }
    // Whether the table holds texts besides entry 0.
    bool HasEntries() const { return m_ids.size() > 1; }
    StringStore& Store() const { return *m_store; }

    // Sorts the entries by text (empty text first, so entry 0 stays at 0). The texts of a table
    // are distinct, so the order is that of any sort.
    void Sort();

  private:
    void EnsureArray();
    void RebuildIndex();

    StringStore* m_store;                      // the store the ids refer to; never null
    std::vector<int32_t> m_ids;                // store index per position; empty: no array
    std::unordered_map<int32_t, int> m_index;  // store index -> first position holding it
};
