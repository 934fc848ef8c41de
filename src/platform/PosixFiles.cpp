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

// Moves path to the first free name of base, base-2, base-3... without ever replacing a file
// that is there: a rename that refuses an existing name, one step, so that a file another
// program renames over path meanwhile is never the one moved or removed. Where the file system
// cannot rename so, a hard link fails on an existing name; without hard links, a name is taken
// only when nothing is there. The name used goes to used.
bool MoveAsideWithoutReplacing(const std::string& path, const std::string& base,
                               std::string& used) {
    for (int n = 1; n <= 1000; ++n) {
        used = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, used.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return false;
        if (link(path.c_str(), used.c_str()) == 0) return unlink(path.c_str()) == 0;
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EXDEV)
            return false;
        struct stat info {};
        if (lstat(used.c_str(), &info) == 0) continue;
        return rename(path.c_str(), used.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}
