// Small POSIX file helpers shared by the Linux hook implementations.
#pragma once

#include <cstddef>
#include <string>

// Creates path and every missing parent folder (mode 0700 for new ones). True when the folder
// exists afterwards; an existing file at path gives false and is left alone.
bool MakeFolderPath(const std::string& path);
// The folder part of path: everything before the last '/', "." when there is none.
std::string FolderOfPath(const std::string& path);
// The whole file into bytes; false when it cannot be opened or read, is no regular file (a FIFO,
// a device, a folder: refused without waiting on it), or holds more than maxBytes.
[[nodiscard]] bool ReadFileUpTo(const std::string& path, size_t maxBytes, std::string& bytes);
