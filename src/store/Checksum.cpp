#include "store/Checksum.h"

#include "foundation/OutsideFile.h"
#include "platform/Sha1.h"

#include <cstdio>
#include <vector>

std::string ChecksumText(const Sha1Digest& digest) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(40);
    for (const uint8_t b : digest) {
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text;
}

std::string ComputeShaOfData(std::string_view bytes) {
    return ChecksumText(Sha1::Of(bytes.data(), bytes.size()));
}

bool ComputeSha1OfFileAt(const std::string& path, std::string& sha, int64_t& length) {
    // Only a regular file is summed: a FIFO or a device put in its place would never end.
    OutsideOpen why;
    FILE* file = OpenOutsideStream(path.c_str(), inputlimits::kMaxFileBytes, why);
    if (file == nullptr) return false;
    Sha1 digest;
    std::vector<char> buffer(size_t{1} << 16);
    int64_t total = 0;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        digest.Update(buffer.data(), n);
        total += static_cast<int64_t>(n);
        if (total > inputlimits::kMaxFileBytes) break;  // grew past the limit while read
    }
    const bool failed = std::ferror(file) != 0 || total > inputlimits::kMaxFileBytes;
    std::fclose(file);
    if (failed) return false;
    sha = ChecksumText(digest.Finish());
    length = total;
    return true;
}
