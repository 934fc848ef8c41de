#include "store/StoreFiles.h"

#include "foundation/ReplacementFile.h"
#include "platform/DirectoryLocations.h"

#include <cstdio>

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
