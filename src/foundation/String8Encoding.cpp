// String8 conversions between platform encodings and UTF-8, through the text hooks.
#include "foundation/Hooks.h"
#include "foundation/String8.h"

String8::String8(const char* bytes, int encoding) : String8() {
    if (bytes == nullptr || *bytes == '\0') return;
    if (encoding == kEncodingUTF8) {
        SetText(bytes);
    } else if (gTextHooks != nullptr) {
        gTextHooks->ConvertToUTF8(bytes, encoding, *this);
    }
}

bool String8::ConvertFromEncoding(int encoding) {
    if (encoding == kEncodingUTF8) return true;
    if (gTextHooks == nullptr) return false;
    if (IsEmpty()) return true;
    // Converted into a copy: bytes that are not valid in the encoding keep the text as it was
    // rather than emptying it.
    String8 converted;
    gTextHooks->ConvertToUTF8(m_pString, encoding, converted);
    if (converted.IsEmpty()) return false;
    Swap(converted);
    return true;
}

int EncodingFromCharsetName(const String8& charsetName) {
    return gTextHooks != nullptr ? gTextHooks->EncodingFromCharset(charsetName) : kEncodingUTF8;
}

void CharsetNameOfEncoding(int encoding, String8& out) {
    if (gTextHooks != nullptr) gTextHooks->CharsetFromEncoding(encoding, out);
}
