// The desktop's list of recently used files (GTK's recent manager).
#pragma once

#include <string>

// Adds the file at path (bytes as the file system has them) to the desktop's recent files.
void AddRecentDocument(const std::string& path);
