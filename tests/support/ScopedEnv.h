// Test helpers for code that reads its folders from the environment: an environment variable
// set for a scope, and the path of a scratch folder itself.
#pragma once

#include "support/ScratchFolder.h"

#include <optional>
#include <string>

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

// The scratch folder's own path, without a trailing '/'.
std::string RootOf(const ScratchFolder& folder);
