// CompressedBomb: builds, in a few milliseconds, the compressed "Data" file of a huge text:
// prefix, then count copies of one byte, then suffix, as one valid zlib stream. The 1 MB file
// of a 1 GB comment is the classic hostile input for a reader of compressed files.
//
// Each megabyte is deflated on its own after a full flush, so every middle megabyte compresses
// to the same bytes and is repeated instead of compressed again; the checksum is combined.
// Header-only: the tests, the benchmarks and the fuzz seeds share it.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace compressedbomb {

// Deflates input with a full flush at its end (byte-aligned, no reference to earlier bytes).
inline std::string DeflateBlock(z_stream& zs, const std::string& input) {
    std::string out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    zs.avail_in = static_cast<uInt>(input.size());
    unsigned char buffer[65536];
    do {
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        deflate(&zs, Z_FULL_FLUSH);
        out.append(reinterpret_cast<char*>(buffer), sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
    return out;
}

inline uLong Adler(const std::string& bytes) {
    return adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                   static_cast<uInt>(bytes.size()));
}

// The zlib stream of prefix + count bytes of fill + suffix.
inline std::string ZlibOfRepeated(const std::string& prefix, char fill, int64_t count,
                                  const std::string& suffix) {
    constexpr int64_t kBlock = 1 << 20;
    z_stream zs{};
    deflateInit(&zs, 9);
    const int64_t first = count < kBlock ? count : kBlock;
    std::string out = DeflateBlock(zs, prefix + std::string(size_t(first), fill));
    uLong check = Adler(prefix + std::string(size_t(first), fill));
    int64_t left = count - first;
    const std::string block(size_t(kBlock), fill);
    const uLong blockCheck = Adler(block);
    std::string packedBlock;
    for (; left >= kBlock; left -= kBlock) {
        if (packedBlock.empty()) packedBlock = DeflateBlock(zs, block);
        out += packedBlock;
        check = adler32_combine(check, blockCheck, kBlock);
    }
    const std::string tail = std::string(size_t(left), fill) + suffix;
    out += DeflateBlock(zs, tail);
    check = adler32_combine(check, Adler(tail), static_cast<z_off_t>(tail.size()));
    deflateEnd(&zs);
    out += std::string("\x03\x00", 2);  // a final, empty block with fixed codes
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(check >> shift & 0xFF));
    return out;
}

// A whole compressed game file: the "Data" header line, then the stream.
inline std::string DataFileOfRepeated(const std::string& prefix, char fill, int64_t count,
                                      const std::string& suffix) {
    return "Data004 bomb\n" + ZlibOfRepeated(prefix, fill, count, suffix);
}

}  // namespace compressedbomb
