#include "store/StoreFiles.h"

#include "foundation/ReplacementFile.h"
#include "platform/DirectoryLocations.h"

#include <cstdio>

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (!ReplacementFile::WriteWhole(String8(path.c_str()), bytes)) return false;
    AddSkipBackupAttribute(path);
    return true;
}
