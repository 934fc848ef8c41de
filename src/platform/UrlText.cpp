#include "platform/UrlText.h"

#include <cctype>
#include <cstring>

namespace {

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Whether byte may stand in a URL as it is.
bool StandsInUrl(unsigned char byte) {
    if (byte <= 0x20 || byte >= 0x7F) return false;
    return std::strchr("\"<>\\^`{|}", byte) == nullptr;
}

}  // namespace

UrlTarget PrepareUrl(const String8& text, std::string& url) {
    url.clear();
    if (text.IsEmpty() || !text.IsValidUTF8()) return UrlTarget::kNone;
    const std::string raw(text.Text(), size_t(text.Length()));
    const size_t colon = raw.find(':');
    if (colon == std::string::npos) return UrlTarget::kNone;
    // Schemes are compared and passed on in lower case: "HTTP:" is "http:".
    std::string scheme = raw.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    UrlTarget target = UrlTarget::kNone;
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        target = UrlTarget::kDesktop;
    } else if (scheme == kOwnUrlScheme) {
        target = UrlTarget::kOwnScheme;
    } else {
        return UrlTarget::kNone;
    }
    static const char kDigits[] = "0123456789ABCDEF";
    url = scheme;
    for (size_t i = colon; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        const bool validEscape = byte == '%' && i + 2 < raw.size() &&
                                 IsHex(raw[i + 1]) && IsHex(raw[i + 2]);
        if ((byte != '%' && StandsInUrl(byte)) || validEscape) {
            url.push_back(char(byte));
        } else {
            url.push_back('%');
            url.push_back(kDigits[byte >> 4]);
            url.push_back(kDigits[byte & 15]);
        }
    }
    return target;
}
