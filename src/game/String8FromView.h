// The readers of the older game formats hold their words as views of the file's bytes; the
// game tree takes String8s.
#pragma once

#include <string_view>

#include "foundation/String8.h"

// A String8 holding the bytes of text as they are (no change of encoding).
inline String8 ToString8(std::string_view text) {
    String8 s;
    s.AppendBytes(text.data(), int(text.size()));
    return s;
}
