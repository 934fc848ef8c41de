#include "store/LocalFileChecksums.h"

#include "store/Checksum.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

namespace {

// What identifies one version of a file: a rename puts a new inode in place, a write in place
// changes the size or the modification time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

struct Remembered {
    FileStamp stamp;  // of the file that was hashed
    std::string sha;  // its checksum text
};

std::mutex gChecksumsMutex;                              // guards the two fields below
std::unordered_map<std::string, Remembered> gByPath;    // by path as asked
int64_t gHashCount = 0;                                 // whole-file hashes computed

bool StampOf(const std::string& path, FileStamp& stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNs = int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
    return true;
}

}  // namespace

bool LocalFileChecksums::ShaOfFile(const std::string& path, std::string& sha) {
    FileStamp before;
    if (!StampOf(path, before)) return false;
    {
        std::lock_guard<std::mutex> lock(gChecksumsMutex);
        const auto it = gByPath.find(path);
        if (it != gByPath.end() && it->second.stamp == before) {
            sha = it->second.sha;
            return true;
        }
    }
    // Hash outside the lock: a book may take a while, and other files need not wait.
    std::string computed;
    int64_t length = 0;
    if (!ComputeSha1OfFileAt(path, computed, length)) return false;
    FileStamp after;
    std::lock_guard<std::mutex> lock(gChecksumsMutex);
    ++gHashCount;
    // A file that changed while it was read gives an answer, but is not remembered.
    if (StampOf(path, after) && after == before && length == static_cast<int64_t>(before.size)) {
        gByPath[path] = Remembered{before, computed};
    } else {
        gByPath.erase(path);
    }
    sha = std::move(computed);
    return true;
}

void LocalFileChecksums::Remember(const std::string& path, const std::string& sha) {
    FileStamp stamp;
    std::lock_guard<std::mutex> lock(gChecksumsMutex);
    if (StampOf(path, stamp)) {
        gByPath[path] = Remembered{stamp, sha};
    } else {
        gByPath.erase(path);
    }
}

void LocalFileChecksums::Forget() {
    std::lock_guard<std::mutex> lock(gChecksumsMutex);
    gByPath.clear();
}

int64_t LocalFileChecksums::HashCount() {
    std::lock_guard<std::mutex> lock(gChecksumsMutex);
    return gHashCount;
}
