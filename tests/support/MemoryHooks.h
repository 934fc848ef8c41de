// Fake hooks for the option tests: the fake settings store that also records every write and
// removal in call order, and fake user-interface hooks with a chosen default window.
// Constructing one installs it as the global instance of its interface.
#pragma once

#include "support/FakeHooks.h"

#include <string>
#include <vector>

class MemorySystemHooks : public FakeSystemHooks {
  public:
    void SetIntSetting(const char* key, int32_t value) override;
    void SetTextSetting(const char* key, const String8& value) override;
    void RemoveSetting(const char* key) override;
    bool HideTreeInPortraitByDefault() override { return hideTreeInPortrait; }

    std::vector<std::string> writes;    // keys passed to Set*Setting, in call order
    std::vector<std::string> removals;  // keys passed to RemoveSetting, in call order
    bool hideTreeInPortrait = false;    // answer of HideTreeInPortraitByDefault
};

// The fake user-interface hooks with a chosen default window that counts its queries.
class MemoryUIHooks : public FakeUIHooks {
  public:
    explicit MemoryUIHooks(WindowRect window) : window(window) {}
    WindowRect GetDefaultWindowRect() override {
        ++windowQueries;
        return window;
    }

    WindowRect window;      // answer of GetDefaultWindowRect
    int windowQueries = 0;  // GetDefaultWindowRect calls
};
