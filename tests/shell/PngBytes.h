// PNG pictures made here, for the tests and benchmarks of book packages: grey pictures of any
// size and bit depth, and pictures whose header declares another size than their rows hold.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace pngbytes {

inline uint32_t BigEndian(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

// A PNG chunk: length, type, data, CRC of type and data.
inline std::string Chunk(const char* type, const std::string& data) {
    std::string chunk;
    const uint32_t length = BigEndian(uint32_t(data.size()));
    chunk.append(reinterpret_cast<const char*>(&length), 4);
    chunk.append(type, 4);
    chunk += data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
    const uint32_t crcBytes = BigEndian(uint32_t(crc));
    chunk.append(reinterpret_cast<const char*>(&crcBytes), 4);
    return chunk;
}

}  // namespace pngbytes

// A grey PNG of width x height, bitDepth bits a pixel (1 or 8), whose header declares
// declaredWidth x declaredHeight (when not 0).
inline std::string Png(uint32_t width, uint32_t height, uint32_t declaredWidth = 0,
                       uint32_t declaredHeight = 0, int bitDepth = 8) {
    std::string header;
    const uint32_t w = pngbytes::BigEndian(declaredWidth != 0 ? declaredWidth : width);
    const uint32_t h = pngbytes::BigEndian(declaredHeight != 0 ? declaredHeight : height);
    header.append(reinterpret_cast<const char*>(&w), 4);
    header.append(reinterpret_cast<const char*>(&h), 4);
    header += char(bitDepth);
    header += std::string("\x00\x00\x00\x00", 4);  // grey, no interlace
    const size_t rowBytes = (size_t(width) * size_t(bitDepth) + 7) / 8;
    std::string raw;
    raw.reserve((rowBytes + 1) * height);
    for (uint32_t y = 0; y < height; ++y) raw += std::string(1, '\0') + std::string(rowBytes, '\x80');
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    packed.resize(packedSize);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngbytes::Chunk("IHDR", header) +
           pngbytes::Chunk("IDAT", packed) + pngbytes::Chunk("IEND", "");
}
