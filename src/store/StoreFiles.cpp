#include "store/StoreFiles.h"

#include "foundation/ReplacementFile.h"
#include "platform/DirectoryLocations.h"

#include <cstdio>

bool ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    bytes.clear();
    char buffer[65536];
    size_t n = 0;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (bytes.size() + n > maxBytes) {
            ok = false;
            break;
        }
        bytes.append(buffer, n);
    }
    ok = ok && std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    ReplacementFile file;
    if (path.empty() || !file.Open(String8(path.c_str()))) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.File()) != bytes.size()) {
        file.Discard();
        return false;
    }
    if (!file.Commit()) return false;
    AddSkipBackupAttribute(path);
    return true;
}
