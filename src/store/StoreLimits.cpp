#include "store/StoreLimits.h"

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > storelimits::kMaxFileNameBytes || name[0] == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
