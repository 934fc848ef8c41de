// Zip archives written with minizip's writer, for the tests of book packages and of the
// documents that open them.
#pragma once

#include <zip.h>
#include <zlib.h>

#include <string>
#include <vector>

// One file of an archive: its name, its bytes and how they are kept.
struct ZipEntry {
    std::string name;
    std::string data;
    int method = Z_DEFLATED;  // 0: stored
};

// Writes entries as a zip archive (deflated ones at level 6); false when the writer refuses.
inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   entry.method, entry.method == 0 ? 0 : 6, 0) == ZIP_OK;
        ok = ok &&
             zipWriteInFileInZip(zip, entry.data.data(), unsigned(entry.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
