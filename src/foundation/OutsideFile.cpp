// Opening files from outside: never waiting on a FIFO or a device, reading only regular files.
#include "foundation/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/MessageTexts.h"
#include "foundation/String8.h"

namespace {

// Reads fd to its end into bytes, at most maxBytes; false (why filled) past it or on an error.
bool ReadToEnd(int fd, int64_t maxBytes, std::string& bytes, OutsideOpen& why) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why.errorNumber = errno;
            return false;
        }
        if (n == 0) return true;
        if (int64_t(bytes.size()) + n > maxBytes) {
            why.refusal = OutsideRefusal::kTooLarge;
            why.limit = maxBytes;
            return false;
        }
        bytes.append(buffer, size_t(n));
    }
}

}  // namespace

int OpenOutsideFile(const char* path, int64_t maxBytes, OutsideOpen& why) {
    why = OutsideOpen{};
    // O_NONBLOCK: opening a FIFO without a writer (or a device that waits) returns at once.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why.refusal = OutsideRefusal::kCannotOpen;
        why.errorNumber = errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why.refusal = OutsideRefusal::kCannotOpen;
        why.errorNumber = errno;
    } else if (S_ISDIR(info.st_mode)) {
        why.refusal = OutsideRefusal::kFolder;
    } else if (!S_ISREG(info.st_mode)) {
        why.refusal = OutsideRefusal::kNotAFile;
    } else if (info.st_size > maxBytes) {
        why.refusal = OutsideRefusal::kTooLarge;
        why.limit = maxBytes;
    } else {
        why.size = info.st_size;
        // A regular file is read with ordinary blocking reads.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) return fd;
        why.refusal = OutsideRefusal::kCannotOpen;
        why.errorNumber = errno;
    }
    ::close(fd);
    return -1;
}

FILE* OpenOutsideStream(const char* path, int64_t maxBytes, OutsideOpen& why) {
    const int fd = OpenOutsideFile(path, maxBytes, why);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        why.refusal = OutsideRefusal::kCannotOpen;
        why.errorNumber = errno;
        ::close(fd);
    }
    return file;
}

bool ReadOutsideFile(const char* path, int64_t maxBytes, std::string& bytes, OutsideOpen& why) {
    bytes.clear();
    const int fd = OpenOutsideFile(path, maxBytes, why);
    if (fd < 0) return false;
    const bool read = ReadToEnd(fd, maxBytes, bytes, why);
    ::close(fd);
    return read;
}

bool IsStandardInputName(const char* path) {
    return std::strcmp(path, "-") == 0 || std::strcmp(path, "/dev/stdin") == 0;
}

bool ReadStandardInput(int64_t maxBytes, std::string& bytes, OutsideOpen& why) {
    why = OutsideOpen{};
    // Standard input may have been left non-blocking by whoever gave it: read it as a stream.
    const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
    if (flags != -1 && (flags & O_NONBLOCK) != 0) (void)::fcntl(STDIN_FILENO, F_SETFL, flags & ~O_NONBLOCK);
    const bool read = ReadToEnd(STDIN_FILENO, maxBytes, bytes, why);
    why.size = int64_t(bytes.size());
    return read;
}

void AppendOutsideRefusalText(const OutsideOpen& why, String8& out) {
    switch (why.refusal) {
        case OutsideRefusal::kNone:
            if (why.errorNumber != 0) out.Append(std::strerror(why.errorNumber));
            return;
        case OutsideRefusal::kCannotOpen:
            out.Append(std::strerror(why.errorNumber != 0 ? why.errorNumber : EIO));
            return;
        case OutsideRefusal::kFolder:
            AppendReadFailureText(ReadFailure::kFolder, 0, 0, out);
            return;
        case OutsideRefusal::kNotAFile:
            AppendReadFailureText(ReadFailure::kNotAFile, 0, 0, out);
            return;
        case OutsideRefusal::kTooLarge:
            AppendReadFailureText(ReadFailure::kTooLarge, 0, why.limit, out);
            return;
    }
}
