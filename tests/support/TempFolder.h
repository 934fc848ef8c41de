// Test helpers: a temporary folder removed with its contents at the end of its scope, an
// environment variable set for a scope, and whole-file reads and writes.
#pragma once

#include <optional>
#include <string>

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Absolute path without a trailing '/'.
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;  // the folder made by mkdtemp
};

// Sets (or with nullopt unsets) an environment variable and restores it on destruction.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string m_name;                  // the variable
    std::optional<std::string> m_saved;  // its value before, nullopt when it was unset
};

// The whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Replaces the file with the bytes; false on error.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
