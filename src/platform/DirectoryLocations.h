// DirectoryLocations: where the book library and store keep their files, and the small file
// services they need. The folders come from XdgFolders unless a program or test sets them
// (SetStoreDirectories).
#pragma once

#include <string>

// The per-user application data folder (books, catalogue, image cache), created when missing;
// empty when it cannot be found or created.
std::string ApplicationSupportDirectory();
// The folder of the application's read-only resources (the bundled catalogue and images).
std::string BundleResourceDirectory();
// Sets both folders for the rest of the process (tests, portable installs); an empty text goes
// back to the XDG folder.
void SetStoreDirectories(const std::string& applicationSupport, const std::string& bundle);
// Marks a file as not to be backed up. Linux has no such attribute: true when the file exists.
bool AddSkipBackupAttribute(const std::string& path);
