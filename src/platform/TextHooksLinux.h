// TextHooksLinux: text encodings through glibc iconv (TextEncodings).
#pragma once

#include "foundation/Hooks.h"

class TextHooksLinux : public TextHooks {
  public:
    int32_t EncodingFromCharset(const String8& charset) override;
    // out = the IANA name; empty for an encoding without one.
    void CharsetFromEncoding(int32_t encoding, String8& out) override;
    void EncodingDisplayName(int32_t encoding, String8& out) override;
    // Invalid bytes or an unknown encoding empty out; never crashes on any input.
    void ConvertToUTF8(const char* bytes, int32_t encoding, String8& out) override;

    // The string id of the display name of an encoding; 0 for unlisted encodings.
    static int DisplayNameStringId(int32_t encoding);
};
