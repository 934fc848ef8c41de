// FileNodes: makes what a path may name besides a plain file (a folder, a FIFO, a socket, a
// device) inside a test's own folder, for tests of readers and writers that must refuse them.
#pragma once

#include <sys/types.h>

#include <string>

enum class FileNode { kPlain, kFolder, kFifo, kSocket, kDevice };

// Makes a node of kind at path (a plain file holds "old"; the device is a character device
// like the null device, so needs root). False when it cannot be made here.
[[nodiscard]] bool MakeFileNode(FileNode kind, const std::string& path);
// The kind bits (S_IFMT) of path itself, a link not followed; 0 when there is nothing.
mode_t FileTypeAt(const std::string& path);
// A name for kind in failure messages.
const char* FileNodeName(FileNode kind);
