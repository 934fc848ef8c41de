// ReplacementFile over POSIX: exclusive creation, fsync and rename.
#include "foundation/ReplacementFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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

// Removes stale temporary files (defined below with their name rule).
int RemoveStale(const String8& folder, const String8* name);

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
        // Renaming over a device, a FIFO or a socket would put a plain file in its place.
        if (!S_ISREG(info.st_mode)) {
            errno = kNotAPlainFile;
            return false;
        }
        if (::access(path.Text(), W_OK) != 0) return false;
        // Replace the file a link points at, not the link.
        char resolved[PATH_MAX];
        if (::realpath(path.Text(), resolved) != nullptr) target = resolved;
    }
    static std::atomic<unsigned> serial{0};
    const String8 folder = FolderOf(target);
    String8 name;
    target.GetFileName(name);
    // What an earlier save of this file left when its process was killed goes first.
    (void)RemoveStale(folder, &name);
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

bool ReplacementFile::Commit(Sync sync) {
    if (m_file == nullptr) return false;
    bool ok = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    ok = ok && (sync == Sync::kNone || ::fsync(::fileno(m_file)) == 0);
    ok = (std::fclose(m_file) == 0) && ok;
    m_file = nullptr;
    // The target may have been replaced since Open: never rename over what is not a plain file.
    struct stat info {};
    if (ok && ::stat(m_target.Text(), &info) == 0 && !S_ISREG(info.st_mode)) {
        errno = kNotAPlainFile;
        ok = false;
    }
    ok = ok && std::rename(m_temp.Text(), m_target.Text()) == 0;
    if (!ok) {
        ::unlink(m_temp.Text());
        return false;
    }
    return sync == Sync::kNone || SyncFolder(FolderOf(m_target));
}

const char* ReplacementFile::FailureText(int errorNumber) {
    if (errorNumber == kNotAPlainFile) return "not a plain file (a folder, a pipe, a device or a socket): not written";
    return std::strerror(errorNumber);
}

void ReplacementFile::Discard() {
    if (m_file == nullptr) return;
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_temp.Text());
}

namespace {

// The process id in a temporary file's name "." + name + ".PID.SERIAL.tmp"; 0 when the name
// is not of that form.
long OwnerOfTemporary(const char* entry) {
    const size_t length = std::strlen(entry);
    if (entry[0] != '.' || length < 8 || std::strcmp(entry + length - 4, ".tmp") != 0) return 0;
    std::string rest(entry, length - 4);  // ".name.PID.SERIAL"
    const size_t serialDot = rest.rfind('.');
    if (serialDot == std::string::npos || serialDot == 0) return 0;
    const size_t pidDot = rest.rfind('.', serialDot - 1);
    if (pidDot == std::string::npos || pidDot == 0) return 0;
    const std::string pid = rest.substr(pidDot + 1, serialDot - pidDot - 1);
    const std::string serial = rest.substr(serialDot + 1);
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(pid) || !digits(serial)) return 0;
    return std::strtol(pid.c_str(), nullptr, 10);
}

// Whether entry is "." + name + ".PID.SERIAL.tmp", a temporary of the file called name.
bool IsTemporaryOf(std::string_view entry, const String8& name) {
    const std::string_view own(name.Text(), size_t(name.Length()));
    if (entry.size() <= own.size() + 1 || entry[0] != '.' || entry.substr(1, own.size()) != own) return false;
    std::string_view rest = entry.substr(1 + own.size());  // ".PID.SERIAL.tmp"
    for (int number = 0; number < 2; ++number) {
        if (rest.empty() || rest[0] != '.') return false;
        size_t digits = 1;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits == 1) return false;
        rest.remove_prefix(digits);
    }
    return rest == ".tmp";
}

// Removes the temporaries in folder left by processes no longer running; with name, only
// those of the file of that name (".name.PID.SERIAL.tmp").
int RemoveStale(const String8& folder, const String8* name) {
    DIR* dir = ::opendir(folder.Text());
    if (dir == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = OwnerOfTemporary(entry->d_name);
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        if (name != nullptr && !IsTemporaryOf(entry->d_name, *name)) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
        String8 path(folder);
        path.AppendPathComponent(String8(entry->d_name));
        struct stat info {};
        if (::lstat(path.Text(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.Text()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace

int ReplacementFile::RemoveStaleTemporaries(const String8& folder) {
    return RemoveStale(folder, nullptr);
}

int ReplacementFile::RemoveStaleTemporariesOf(const String8& path) {
    String8 target(path);
    char resolved[PATH_MAX];
    if (::realpath(path.Text(), resolved) != nullptr) target = resolved;
    String8 name;
    target.GetFileName(name);
    if (name.IsEmpty()) return 0;
    return RemoveStale(FolderOf(target), &name);
}

bool ReplacementFile::WriteWhole(const String8& path, std::string_view bytes, Sync sync) {
    ReplacementFile file;
    if (path.IsEmpty() || !file.Open(path)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.File()) != bytes.size()) {
        file.Discard();
        return false;
    }
    return file.Commit(sync);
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
