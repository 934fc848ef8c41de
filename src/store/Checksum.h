// Checksums in the text form the book catalogue stores: SHA-1 as 40 lower-case hexadecimal
// digits, first byte first. Equal to what `sha1sum` prints for the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Sha1.h"

// The checksum text of a digest.
std::string ChecksumText(const Sha1Digest& digest);
// The checksum text of bytes.
std::string ComputeShaOfData(std::string_view bytes);
// Streams the file at path: its checksum text into sha and its length into length; false, both
// unchanged, when the file cannot be opened or read to its end (an unreadable file has no
// checksum).
[[nodiscard]] bool ComputeSha1OfFileAt(const std::string& path, std::string& sha, int64_t& length);
