// NameIndex: finds a name in a fixed table of names by hashing, where a reader would otherwise
// compare it with each entry in turn (element tags and attribute names, looked up for every
// element and attribute of a book).
#pragma once

#include <string_view>
#include <unordered_map>

class NameIndex {
  public:
    // The entries names[first..last]; a null entry is skipped, and of equal names the first
    // counts.
    NameIndex(const char* const* names, int first, int last) {
        for (int i = first; i <= last; ++i) {
            if (names[i] != nullptr) m_index.emplace(names[i], i);
        }
    }

    // The index of name (compared as a C string), or none.
    int Find(const char* name, int none) const {
        const auto it = m_index.find(name);
        return it == m_index.end() ? none : it->second;
    }

  private:
    std::unordered_map<std::string_view, int> m_index;
};
