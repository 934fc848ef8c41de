// Small POSIX file helpers shared by the Linux hook implementations.
#pragma once

#include <string>

// Creates path and every missing parent folder (mode 0700 for new ones). True when the folder
// exists afterwards; an existing file at path gives false and is left alone.
bool MakeFolderPath(const std::string& path);
// The folder part of path: everything before the last '/', "." when there is none.
std::string FolderOfPath(const std::string& path);
