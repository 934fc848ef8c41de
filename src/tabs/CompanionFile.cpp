#include "tabs/CompanionFile.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "foundation/OutsideFile.h"
#include "foundation/ReplacementFile.h"

namespace {

// The start of each record: a game of its own, without a place in the file.
constexpr std::string_view kFileStart = "(;GM[1]FF[4]LIBFILE[";
constexpr std::string_view kEndStart = "(;GM[1]FF[4]LIBEND[";

uint32_t Crc(uint32_t crc, const char* bytes, size_t count) {
    while (count > 0) {
        const uInt part = count > 0x40000000u ? 0x40000000u : uInt(count);
        crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bytes), part));
        bytes += part;
        count -= part;
    }
    return crc;
}

// "<start><count>][<crc, 8 hex digits>])".
String8 Record(std::string_view start, int64_t count, uint32_t crc) {
    char values[48];
    std::snprintf(values, sizeof values, "%lld][%08x])", static_cast<long long>(count),
                  unsigned(crc));
    String8 record;
    record.AssignBytes(start.data(), int(start.size()));
    record.Append(values);
    return record;
}

// Reads "<count>][<crc>])" at pos, exactly as Record writes it; pos then stands after it. False
// when anything else is there.
bool ReadRecordValues(const std::string& bytes, size_t& pos, int64_t& count, uint32_t& crc) {
    const size_t digits = pos;
    count = 0;
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9' && pos - digits < 18)
        count = count * 10 + (bytes[pos++] - '0');
    if (pos == digits || bytes.compare(pos, 2, "][") != 0) return false;
    pos += 2;
    crc = 0;
    for (int i = 0; i < 8; ++i, ++pos) {
        if (pos >= bytes.size()) return false;
        const char c = bytes[pos];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        crc = (crc << 4) | uint32_t(digit);
    }
    if (bytes.compare(pos, 2, "])") != 0) return false;
    pos += 2;
    return true;
}

}  // namespace

FileFingerprint CompanionFile::Of(const std::string& bytes) {
    return {int64_t(bytes.size()), Crc(0, bytes.data(), bytes.size())};
}

FileFingerprint CompanionFile::OfFile(const String8& path) {
    OutsideOpen why;
    FILE* file = OpenOutsideStream(path.Text(), INT64_MAX, why);
    if (file == nullptr) return {};
    FileFingerprint print{0, 0};
    char block[65536];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) {
        print.crc = Crc(print.crc, block, n);
        print.bytes += int64_t(n);
    }
    if (std::ferror(file) != 0) print = {};
    std::fclose(file);
    return print;
}

String8 CompanionFile::FileRecord(const FileFingerprint& file) {
    String8 record = Record(kFileStart, file.bytes, file.crc);
    record.AppendChar('\n');
    return record;
}

String8 CompanionFile::EndRecord(const String8& before) {
    return Record(kEndStart, before.Length(), Crc(0, before.Text(), size_t(before.Length())));
}

CompanionFile::Kind CompanionFile::Check(const std::string& bytes, FileFingerprint& file) {
    if (bytes.compare(0, kFileStart.size(), kFileStart) != 0) {
        // Written before companions had the first record; else cut inside it, or changed.
        const bool cut = !bytes.empty() && bytes.size() < kFileStart.size() &&
                         kFileStart.compare(0, bytes.size(), bytes) == 0;
        const bool framed = bytes.find(std::string(kFileIdent) + "[") != std::string::npos ||
                            bytes.find(std::string(kEndIdent) + "[") != std::string::npos;
        return cut || framed ? Kind::kDamaged : Kind::kOld;
    }
    size_t pos = kFileStart.size();
    int64_t size = 0;
    uint32_t crc = 0;
    if (!ReadRecordValues(bytes, pos, size, crc)) return Kind::kDamaged;
    const size_t end = bytes.rfind(kEndStart);
    if (end == std::string::npos || end < pos) return Kind::kDamaged;
    size_t at = end + kEndStart.size();
    int64_t count = 0;
    uint32_t check = 0;
    if (!ReadRecordValues(bytes, at, count, check) || at != bytes.size() || count != int64_t(end) ||
        check != Crc(0, bytes.data(), end)) {
        return Kind::kDamaged;
    }
    file = {size, crc};
    return Kind::kWhole;
}

String8 CompanionFile::SetAside(const String8& path) {
    std::string used;
    const std::string from(path.Text());
    if (!MoveAsideWithoutReplacing(from, from + ".not-applied", used)) return String8();
    return String8(used.c_str());
}
