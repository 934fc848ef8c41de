#include "support/FileNodes.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

#include "support/ScratchFolder.h"

bool MakeFileNode(FileNode kind, const std::string& path) {
    switch (kind) {
        case FileNode::kPlain: return WriteWholeFile(path, "old");
        case FileNode::kFolder: return mkdir(path.c_str(), 0755) == 0;
        case FileNode::kFifo: return mkfifo(path.c_str(), 0644) == 0;
        case FileNode::kDevice: return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        case FileNode::kSocket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            if (path.size() >= sizeof address.sun_path) return false;
            std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            // The socket's node stays after its descriptor is closed.
            const bool bound =
                fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            if (fd >= 0) close(fd);
            return bound;
        }
    }
    return false;
}

mode_t FileTypeAt(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

const char* FileNodeName(FileNode kind) {
    switch (kind) {
        case FileNode::kPlain: return "plain file";
        case FileNode::kFolder: return "folder";
        case FileNode::kFifo: return "FIFO";
        case FileNode::kSocket: return "socket";
        case FileNode::kDevice: return "device";
    }
    return "?";
}
