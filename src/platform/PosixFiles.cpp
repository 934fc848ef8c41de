#include "platform/PosixFiles.h"

#include "foundation/OutsideFile.h"

#include <cstdio>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool MakeFolderPath(const std::string& path) {
    if (path.empty()) return false;
    if (IsFolder(path)) return true;
    // Create each prefix ending before a '/', then the whole path.
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        std::string prefix = path.substr(0, pos);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsFolder(path);
}

std::string FolderOfPath(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& bytes) {
    OutsideOpen why;
    return ReadOutsideFile(path.c_str(), int64_t(maxBytes), bytes, why);
}
