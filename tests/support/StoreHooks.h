// StoreHooks: platform hooks and a registered options table for the store tests that read the
// program's version, the account e-mail and the store's options. Installed while it lives.
#pragma once

#include <memory>
#include <string>

#include "foundation/Options.h"
#include "support/MemoryHooks.h"

// The memory settings store with a program version the test chooses.
class VersionedSystemHooks : public MemorySystemHooks {
  public:
    void GetAppVersion(String8& version, bool& beta) override;

    std::string appVersion = "1.0.0";  // answered by GetAppVersion
};

class StoreHooks {
  public:
    StoreHooks();
    ~StoreHooks();

    // A text option's value.
    std::string TextOption(int index) const;
    // The text stored in the settings store under key ("" when absent).
    std::string Setting(const std::string& key) const;

    VersionedSystemHooks system;  // installed first
    FakeFileHooks files;          //
    Options options;              // registered by the constructor
};
