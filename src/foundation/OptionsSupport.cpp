#include "foundation/OptionsSupport.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace optsupport {

namespace {

std::string g_lastFault;  // message of the last reported fault
int g_faultCount = 0;     // faults reported in this process

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Blanks, then one optional '-'; returns whether the sign was seen.
bool SkipToDigits(const String8& text, int& pos) {
    while (pos < text.Length() && IsBlank(text[pos])) ++pos;
    if (pos < text.Length() && text[pos] == '-') {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

void ReportFault(const char* message, const char* sourcePath, int line) {
    g_lastFault = message != nullptr ? message : "";
    ++g_faultCount;
    std::fprintf(stderr, "%s(%d) %s\n", sourcePath, line, g_lastFault.c_str());
}

const char* LastFault() {
    return g_lastFault.c_str();
}

int FaultCount() {
    return g_faultCount;
}

int CurrentLanguageId() {
    return 9;
}

const String8& TranslatedText(int stringId) {
    static const String8 empty;
    static const String8 blackToPlay("Black to play");
    static const String8 whiteToPlay("White to play");
    if (stringId == 3067) return blackToPlay;
    if (stringId == 3068) return whiteToPlay;
    return empty;
}

bool ReadInt(const String8& text, int& pos, int32_t& value) {
    bool negative = SkipToDigits(text, pos);
    uint32_t v = 0;
    bool any = false;
    for (; pos < text.Length() && text[pos] >= '0' && text[pos] <= '9'; ++pos, any = true)
        v = v * 10u + static_cast<uint32_t>(text[pos] - '0');
    value = static_cast<int32_t>(negative ? 0u - v : v);
    return any;
}

bool ReadReal(const String8& text, int& pos, double& value) {
    bool negative = SkipToDigits(text, pos);
    double v = 0;
    bool any = false;
    for (; pos < text.Length() && text[pos] >= '0' && text[pos] <= '9'; ++pos, any = true)
        v = v * 10 + (text[pos] - '0');
    if (pos < text.Length() && text[pos] == '.') {
        ++pos;
        double scale = 0.1;
        for (; pos < text.Length() && text[pos] >= '0' && text[pos] <= '9'; ++pos, any = true) {
            v += (text[pos] - '0') * scale;
            scale /= 10;
        }
    }
    value = negative ? -v : v;
    return any;
}

void AppendInt(String8& out, int64_t value) {
    out.Append(std::to_string(value).c_str());
}

void AppendReal(String8& out, int decimals, double value) {
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    if (value > 2147483647.0 || value < -2147483647.0) {
        out.Append("number_too_large");
        return;
    }
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
    out.Append(buffer);
}

void AppendPathComponent(String8& out, const String8& component) {
    if (!out.IsEmpty() && out.LastChar() != '/') out.AppendChar('/');
    out.Append(component);
}

}  // namespace optsupport
