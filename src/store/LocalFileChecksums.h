// LocalFileChecksums: the checksum texts of files in the data folder, remembered per path
// together with the file's device, inode, size and modification time, so that a large book is
// hashed again only after it changed. Any thread.
#pragma once

#include <cstdint>
#include <string>

class LocalFileChecksums {
  public:
    // The checksum text of the file at path into sha; false when there is no such regular file
    // or it cannot be read. Hashes the file only when it is not remembered as it is now.
    [[nodiscard]] static bool ShaOfFile(const std::string& path, std::string& sha);
    // Remembers sha for the file now at path (a file just written and verified).
    static void Remember(const std::string& path, const std::string& sha);
    // Forgets every remembered checksum.
    static void Forget();
    // Whole-file hashes computed since the process started.
    static int64_t HashCount();
};
