// StringStore: interns texts (player names, events, anchors...) under small indices that stay
// valid for the life of the store. An entry is a row of TAB-separated language columns:
//   0 English (the key)  1 Japanese  2 Korean  3 simplified Chinese  4 traditional Chinese
//   5.. other forms (language 0)
// Unneeded columns are dropped from the end of the row; a row of English only has no TAB.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/String8.h"

class XMLReader;

class StringStore {
  public:
    static constexpr int kMinCapacity = 256;

    // An empty store of capacity slots (at least 256) holding entry 0, the empty text.
    explicit StringStore(int capacity);
    ~StringStore();
    StringStore(const StringStore&) = delete;
    StringStore& operator=(const StringStore&) = delete;

    // Frees every entry, then grows to capacity (at least 256) and interns the empty text.
    void Reset(int capacity);
    // Grows to n slots, keeping every entry at its index and re-filing the buckets; nothing when
    // the store already has n slots.
    void Grow(int n);
    // Grows (doubling) when the next new entry would leave no free slot.
    void EnsureRoom();

    // Index of the entry whose key (text up to the first TAB) equals text's key; a new entry
    // holding text when there is none. An existing row is never changed.
    int Intern(const String8& text);
    // The same search without adding; -1 when absent.
    int Find(const String8& text) const;
    // Appends text as a new entry without searching, filed in its bucket.
    int AddNew(const String8& text);
    // Stores text at the next index without growing or filing it (lookups do not find it); the
    // caller guarantees a free slot.
    int AppendUnhashed(const String8& text);
    // Interns text and stores value in its value slot.
    void SetValue(const String8& text, int32_t value);
    int32_t GetValue(int index) const;

    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    // The whole row of entry index (index below Count()).
    String8& At(int index);
    const String8& At(int index) const;

    // out = the column of language in entry index (empty when absent or blank). A key that
    // holds "&" is translated part by part instead (TranslateCompound).
    void GetColumn(int index, int language, String8& out) const;
    // GetColumn with fallbacks: simplified and traditional Chinese try each other, then Japanese;
    // everything ends at English.
    void GetWithFallback(int index, int language, String8& out) const;
    // column false: the whole row. Otherwise the language's column (English for 9, 0 and the
    // languages without a column), or the whole row when that column is absent or blank.
    void GetLanguageText(int index, int language, bool column, String8& out) const;
    // For a text holding "&": out = each "&"-separated part, trimmed and translated when it is a
    // key of the store, joined by " & " (" と " in Japanese); true. False, out untouched, without
    // "&".
    bool TranslateCompound(const String8& text, int language, String8& out) const;
    // Replaces the column of language (17, 18, 4, 23; 0 takes a comma-separated list) and
    // rewrites the row without unneeded trailing columns. English (the key) never changes.
    void SetColumn(int index, int language, const String8& text);

    // Reads the translation units of a TMX file into columns: English texts are interned and get
    // the Japanese, Korean and simplified Chinese texts of their unit. Nothing for an empty path
    // or a file that cannot be opened.
    void ReadTMXFile(const String8& path);
    // Reads one unit; reader stands on a "tu" element.
    void ReadTMXUnits(XMLReader& reader);

  private:
    // Bucket of a text's key.
    int BucketOf(const String8& text) const;
    // Index of the entry with text's key in the chain of bucket, or -1; last receives the last
    // entry of the chain (-1 for an empty bucket).
    int FindInBucket(const String8& text, int bucket, int* last) const;
    // Stores text at m_count and links it after last in bucket (-1: as the bucket's first).
    int Append(const String8& text, int bucket, int last);
    // Stores text as row m_count (making room for it) and counts it.
    int StoreRow(const String8& text);
    // Row index (below m_count).
    String8& Row(int index) { return m_rows[size_t(index) / kRowsPerBlock][size_t(index) % kRowsPerBlock]; }
    const String8& Row(int index) const {
        return m_rows[size_t(index) / kRowsPerBlock][size_t(index) % kRowsPerBlock];
    }
    // Frees the bucket and value arrays (the rows stay).
    void FreeArrays();

    // Rows are made a block at a time as entries come: a store of many slots and few entries
    // (the global one starts with 65536) costs memory for its entries only.
    static constexpr size_t kRowsPerBlock = 1024;

    int32_t m_count;     // entries in use: indices 0 .. m_count - 1; always below m_capacity
    int32_t m_capacity;  // slots, and the number of hash buckets
    std::vector<std::unique_ptr<String8[]>> m_rows;  // blocks of rows; holds rows 0 .. m_count - 1
    int32_t* m_buckets;  // first entry of each bucket, -1 when empty
    int32_t* m_next;     // next entry of the same bucket (in increasing index order), -1 at the end
    int32_t* m_values;   // one caller value per entry (SetValue); only set slots are read
};
