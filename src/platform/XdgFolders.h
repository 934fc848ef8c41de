// XdgFolders: where the Linux build keeps its files, following the XDG base-directory rules.
// Every folder can be redirected by an environment variable of its own, so that tests and
// portable installs never touch the user's files:
//   FOLIANS_CONFIG_DIR     settings folder       (else $XDG_CONFIG_HOME/folians, ~/.config/folians)
//   FOLIANS_DATA_DIR       application data      (else $XDG_DATA_HOME/folians,
//   ~/.local/share/folians) FOLIANS_DOCUMENTS_DIR  documents folder      (else XDG_DOCUMENTS_DIR
//   from the environment or
//                                                 user-dirs.dirs, else ~/Documents)
//   FOLIANS_RESOURCE_DIR   read-only resources   (else <program folder>/../share/folians)
//   TMPDIR                 temporary folder      (else /tmp)
// Paths are absolute when the inputs are and never end in '/' (except the root itself).
#pragma once

#include <string>

struct XdgFolders {
    std::string settings;            // holds the settings file
    std::string applicationSupport;  // per-user data of the application (books, caches)
    std::string documents;           // the user's documents folder
    std::string resources;           // the application's read-only resources
    std::string temp;                // temporary files

    // Computes every folder from the environment; creates nothing.
    static XdgFolders FromEnvironment();
};

// The value of XDG_DOCUMENTS_DIR in the text of a user-dirs.dirs file, with "$HOME" expanded
// to home; empty when the file does not set it.
std::string DocumentsFolderFromUserDirs(const std::string& fileText, const std::string& home);
