#include "platform/TextBridge.h"

#include "foundation/TextModule.h"

std::optional<std::string> ToDesktopText(const String8& text) {
    if (!text.IsValidUTF8()) return std::nullopt;
    return std::string(text.Text(), size_t(text.Length()));
}

void FromDesktopText(const char* text, String8& out) {
    if (text == nullptr) {
        out.Reset();
        return;
    }
    out = text;
}

std::optional<std::string> StringIdToDesktopText(int stringId) {
    return ToDesktopText(Translate(stringId));
}

std::optional<std::string> StringIdToDesktopTextIn(int stringId, int language) {
    return ToDesktopText(TranslateTo(stringId, language));
}

int DesktopStringId(int stringId) {
    static const int kReplacements[][2] = {{4113, 4114}, {4116, 4117}, {4131, 3367},
                                           {4134, 3365}, {4145, 437},  {4339, 67},
                                           {4340, 300},  {4341, 4080}, {4433, 4312}};
    for (const auto& pair : kReplacements) {
        if (pair[0] == stringId) return pair[1];
    }
    return stringId;
}

std::optional<std::string> DesktopStringIdToText(int stringId) {
    return StringIdToDesktopText(DesktopStringId(stringId));
}
