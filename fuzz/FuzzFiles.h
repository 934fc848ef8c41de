// Helpers of the fuzz programs: a scratch file per process for inputs read through a path.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzfiles {

// A file of this process under the temporary folder, created once and removed at exit.
inline const std::string& ScratchPath(const char* stem) {
    static const std::string path = [stem] {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern =
            std::string(folder != nullptr ? folder : "/tmp") + "/" + stem + "-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) std::abort();
        close(fd);
        static std::string removed;
        removed = pattern;
        std::atexit([] { std::remove(removed.c_str()); });
        return pattern;
    }();
    return path;
}

// Replaces the scratch file's content by head, then size bytes of data; aborts when it cannot.
inline const std::string& WriteScratch(const char* stem, const std::string& head,
                                       const uint8_t* data, size_t size) {
    const std::string& path = ScratchPath(stem);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    ok = (size == 0 || std::fwrite(data, 1, size, file) == size) && ok;
    if (std::fclose(file) != 0 || !ok) std::abort();
    return path;
}

}  // namespace fuzzfiles
