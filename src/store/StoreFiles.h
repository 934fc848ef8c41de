// Files of the store in the application data folder: read whole under a cap, and written so
// that a failure never leaves a half-written or truncated file in place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/PosixFiles.h"  // ReadFileUpTo

// Replaces the file at path with bytes atomically and marks it as not to be backed up; false,
// with the old file untouched and no temporary file left, when any step fails.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view bytes);
