#include "platform/UnicodeNormalize.h"

#include <glib.h>

std::string NormalizeNFC(std::string_view text) {
    // Pure ASCII is already in NFC; most catalogue texts take this path.
    bool ascii = true;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) return std::string(text);
    // g_utf8_normalize trusts its input; invalid bytes (embedded NULs too) stay as they are.
    if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) return std::string(text);
    gchar* normal = g_utf8_normalize(text.data(), static_cast<gssize>(text.size()), G_NORMALIZE_NFC);
    if (normal == nullptr) return std::string(text);
    std::string out(normal);
    g_free(normal);
    return out;
}
