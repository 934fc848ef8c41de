// The lines of an index file's bytes, for the string-section reader: each line up to its LF
// (the LF not kept, a CR kept), with the bytes left known, so that no count read from the file
// can size anything beyond what the file holds.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "game/GameDb.h"

struct GameDb::LineReader {
    LineReader(const char* bytes, size_t length) : data(bytes), size(length) {}

    // The next line; false at the end of the bytes.
    bool Next(std::string_view& line) {
        if (pos >= size) return false;
        const void* lf = std::memchr(data + pos, '\n', size - pos);
        const size_t end = lf != nullptr ? size_t(static_cast<const char*>(lf) - data) : size;
        line = std::string_view(data + pos, end - pos);
        pos = end < size ? end + 1 : end;
        return true;
    }
    size_t BytesLeft() const { return size - pos; }
    size_t Position() const { return pos; }
    void Rewind(size_t to) { pos = to; }

    const char* data;  // the file's bytes
    size_t size;       // their number
    size_t pos = 0;    // start of the next line
};
