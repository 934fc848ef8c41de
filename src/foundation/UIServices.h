// Core UI services: the module steps around the alert queue, the notify scope that brackets
// long operations for the host, and the flagged string list.
#pragma once

#include <cstdint>

#include "foundation/String8.h"

// Module start-up: empties the flagged string list; returns true. The alert queue is usable
// before it runs.
bool InitUIServices();
// Module shut-down: frees any record still queued.
void ExitUIServices();

// Brackets a long operation: UIHooks::Notify(1) on construction and again on destruction, each
// only when UIHooks is installed.
class UIHooksNotifyScope {
  public:
    UIHooksNotifyScope();
    ~UIHooksNotifyScope();
    UIHooksNotifyScope(const UIHooksNotifyScope&) = delete;
    UIHooksNotifyScope& operator=(const UIHooksNotifyScope&) = delete;
};

// A fixed list of up to 51 texts with one flag byte each. Every index is checked: adding to a
// full list is refused and an index outside 0 .. Count() - 1 reads and changes nothing.
class FlaggedStringList {
  public:
    static constexpr int kCapacity = 51;

    // The process-wide list.
    static FlaggedStringList& Global();

    // Count 0 and the first flag cleared.
    void Clear();
    // Stores text at index Count() with flag 0 and returns that index; -1, storing nothing,
    // when the list is full.
    int Add(const String8& text);
    int Count() const { return m_count; }
    bool IsValidIndex(int i) const { return i >= 0 && i < m_count; }
    // Copies entry i into out when out is given; returns whether i is valid.
    bool Get(int i, String8* out) const;
    // Sets, flips bit 0 of, and reads the flag of entry i; an invalid index changes nothing
    // and reads 0.
    void SetFlag(int i, uint8_t flag);
    void ToggleFlag(int i);
    uint8_t GetFlag(int i) const;
    // Index of the first entry equal to text; -1 when none is.
    int IndexOf(const String8& text) const;

  private:
    String8 m_texts[kCapacity];       // entries 0 .. m_count - 1 are valid
    uint8_t m_flags[kCapacity] = {};  // flag byte per entry
    int m_count = 0;                  // 0 .. kCapacity
};
