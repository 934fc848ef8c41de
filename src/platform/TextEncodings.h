// TextEncodings: the encoding numbers of the core (the host string-encoding numbering, 0x08000100
// UTF-8, 0x0201 ISO Latin 1, 0x0A01 Shift JIS, 0x0632 GB 18030, ...) mapped to IANA charset
// names (as game files name them in their CA property) and to glibc iconv converters.
#pragma once

#include "foundation/Hooks.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The encoding of an IANA charset name or common alias, ignoring case, blanks around it and the
// difference between '-' and '_'; UTF-8 when the name is not recognised.
int32_t EncodingFromCharsetName(const char* name);
// The IANA name of the encoding, or null when the encoding is not known.
const char* CharsetNameOfEncoding(int32_t encoding);
// Decodes count bytes in the encoding into UTF-8. False with out emptied when the encoding is
// unknown or the bytes are not valid in it (an incomplete sequence at the end included).
// Safe to call from any thread.
bool ConvertBytesToUTF8(const char* bytes, size_t count, int32_t encoding, std::string& out);
