#include "platform/TextHooksLinux.h"

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "platform/TextEncodings.h"

#include <cstring>
#include <string>

int32_t TextHooksLinux::EncodingFromCharset(const String8& charset) {
    return EncodingFromCharsetName(charset.Text());
}

void TextHooksLinux::CharsetFromEncoding(int32_t encoding, String8& out) {
    const char* name = CharsetNameOfEncoding(encoding);
    out = name != nullptr ? name : "";
}

int TextHooksLinux::DisplayNameStringId(int32_t encoding) {
    switch (encoding) {
        case kEncodingLatin1:
            return kStrEncodingLatin1;
        case kEncodingGB18030:
            return kStrEncodingGB18030;
        case kEncodingShiftJIS:
            return kStrLanguageJapanese;
        case kEncodingUTF8:
            return kStrEncodingUTF8;
        default:
            return 0;
    }
}

void TextHooksLinux::EncodingDisplayName(int32_t encoding, String8& out) {
    out = Translate(DisplayNameStringId(encoding));
}

void TextHooksLinux::ConvertToUTF8(const char* bytes, int32_t encoding, String8& out) {
    // Copy the source first: bytes may point into out.
    std::string source = bytes != nullptr ? std::string(bytes, std::strlen(bytes)) : std::string();
    std::string utf8;
    if (encoding == kEncodingUTF8)
        utf8 = std::move(source);
    else if (!ConvertBytesToUTF8(source.data(), source.size(), encoding, utf8))
        utf8.clear();
    out.AssignBytes(utf8.data(), static_cast<int>(utf8.size()));
}
