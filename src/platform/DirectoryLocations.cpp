#include "platform/DirectoryLocations.h"

#include "platform/PosixFiles.h"
#include "platform/XdgFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex gMutex;          // guards the two overrides
std::string gSupport;       // set by SetStoreDirectories, else empty
std::string gBundle;        // set by SetStoreDirectories, else empty

}  // namespace

std::string ApplicationSupportDirectory() {
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        folder = gSupport;
    }
    if (folder.empty()) folder = XdgFolders::FromEnvironment().applicationSupport;
    if (folder.empty() || !MakeFolderPath(folder)) {
        std::fprintf(stderr,
                     "folians: Unable to find or create application support directory:\n%s\n",
                     folder.empty() ? "no data folder (HOME and XDG_DATA_HOME unset)"
                                    : folder.c_str());
        return std::string();
    }
    return folder;
}

std::string BundleResourceDirectory() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (!gBundle.empty()) return gBundle;
    }
    return XdgFolders::FromEnvironment().resources;
}

void SetStoreDirectories(const std::string& applicationSupport, const std::string& bundle) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSupport = applicationSupport;
    gBundle = bundle;
}

bool AddSkipBackupAttribute(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) return true;
    const size_t slash = path.find_last_of('/');
    std::fprintf(stderr, "folians: Error excluding %s from backup %s\n",
                 (slash == std::string::npos ? path : path.substr(slash + 1)).c_str(),
                 std::strerror(errno));
    return false;
}
