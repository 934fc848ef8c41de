// ReplacementFile over POSIX: exclusive creation, fsync and rename.
#include "foundation/ReplacementFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Folder part of a path ("." for a bare name), for the temporary file and the folder sync.
String8 FolderOf(const String8& path) {
    const char* slash = FindLastCharIn(path.Text(), '/');
    if (slash == nullptr) return String8(".");
    if (slash == path.Text()) return String8("/");
    String8 folder;
    folder.AssignBytes(path.Text(), static_cast<int>(slash - path.Text()));
    return folder;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is no error.
bool SyncFolder(const String8& folder) {
    const int fd = ::open(folder.Text(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return true;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return synced;
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    Discard();
}

bool ReplacementFile::Open(const String8& path) {
    Discard();
    if (path.IsEmpty()) return false;
    String8 target(path);
    struct stat info {};
    const bool exists = ::stat(path.Text(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode) || ::access(path.Text(), W_OK) != 0) return false;
        // Replace the file a link points at, not the link.
        char resolved[PATH_MAX];
        if (::realpath(path.Text(), resolved) != nullptr) target = resolved;
    }
    static std::atomic<unsigned> serial{0};
    const String8 folder = FolderOf(target);
    String8 name;
    target.GetFileName(name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()),
                      serial.fetch_add(1));
        String8 temp(folder);
        temp.AppendPathComponent(String8("."));
        temp << name << suffix;
        // New files get the usual permissions (0666 less the umask); a replaced file keeps its own.
        const int fd = ::open(temp.Text(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (exists) (void)::fchmod(fd, info.st_mode & 07777);
        m_file = ::fdopen(fd, "wb");
        if (m_file == nullptr) {
            ::close(fd);
            ::unlink(temp.Text());
            return false;
        }
        m_target.Swap(target);
        m_temp.Swap(temp);
        return true;
    }
    return false;
}

bool ReplacementFile::Commit() {
    if (m_file == nullptr) return false;
    bool ok = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    ok = ok && ::fsync(::fileno(m_file)) == 0;
    ok = (std::fclose(m_file) == 0) && ok;
    m_file = nullptr;
    ok = ok && std::rename(m_temp.Text(), m_target.Text()) == 0;
    if (!ok) {
        ::unlink(m_temp.Text());
        return false;
    }
    return SyncFolder(FolderOf(m_target));
}

void ReplacementFile::Discard() {
    if (m_file == nullptr) return;
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_temp.Text());
}
