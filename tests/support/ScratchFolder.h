// ScratchFolder: a fresh folder under the system temporary folder for one test, removed with
// everything in it when the object goes; plus small whole-file helpers for checking output.
#pragma once

#include <string>
#include <vector>

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path joined with name.
    std::string Path(const std::string& name) const;
    // Names of the entries of the folder, sorted.
    std::vector<std::string> Entries() const;

  private:
    std::string m_path;  // the folder, created by the constructor
};

// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Writes bytes as the whole content of a file; false on failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
