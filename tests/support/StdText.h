// Test helper: a String8 as a std::string of exactly its bytes, for comparisons and messages.
#pragma once

#include "foundation/String8.h"

#include <string>

inline std::string Str(const String8& s) {
    return std::string(s.Text(), static_cast<size_t>(s.Length()));
}

// Whether text holds part.
inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
