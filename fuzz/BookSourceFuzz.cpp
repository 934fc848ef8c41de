// Fuzz target of the book source reader and writer: any bytes are cut into elements and parsed;
// the elements are written and the text written is cut and parsed again. The two parses must
// agree element by element, and writing the second gives the same bytes as writing the first
// (SourceReadsBackTheSame).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "book/BookSourceCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);  // read up to a NUL
    if (!SourceReadsBackTheSame(String8(bytes.c_str()))) std::abort();
    return 0;
}
