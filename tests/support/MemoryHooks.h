// In-memory hook objects for unit tests: a settings store in a map that records every write,
// fixed folders, and headless UIHooks with a chosen default window. Constructing one installs it as
// the global instance of its interface; destroying it clears that global.
#pragma once

#include "foundation/Hooks.h"
#include "platform/UIHooksHeadless.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

class MemorySystemHooks : public SystemHooks {
  public:
    using Value = std::variant<int32_t, std::string>;

    void GetAppVersion(String8& version, bool& beta) override;
    void GetAppName(String8& name) override;
    void GetDeviceId(String8& id) override;
    void GetOSVersion(String8& version) override;
    uint64_t GetMilliseconds() override { return milliseconds; }
    void Sleep(int32_t) override {}
    void SetTimerRunning(bool) override {}
    int32_t GetProcessorCount() override { return 1; }
    bool IsMainThread() override { return true; }
    int32_t RunEventLoop() override { return 0; }
    int32_t GetIntSetting(const char* key, int32_t def) override;
    void SetIntSetting(const char* key, int32_t value) override;
    void GetTextSetting(const char* key, String8& out, const String8& def) override;
    void SetTextSetting(const char* key, const String8& value) override;
    void RemoveSetting(const char* key) override;
    void SyncSettings() override { ++syncs; }
    bool GetUserName(String8& name) override;
    bool HostFlag1() override { return true; }
    bool HostFlag2() override { return false; }
    bool HideTreeInPortraitByDefault() override { return hideTreeInPortrait; }
    bool HostFlag3() override { return false; }
    bool IsPortraitLayout() override { return false; }

    std::map<std::string, Value> settings;  // the store
    std::vector<std::string> writes;        // keys passed to Set*Setting, in call order
    std::vector<std::string> removals;      // keys passed to RemoveSetting, in call order
    int syncs = 0;                          // SyncSettings calls
    uint64_t milliseconds = 0;              // answer of GetMilliseconds
    bool hideTreeInPortrait = false;        // answer of HideTreeInPortraitByDefault
};

class MemoryFileHooks : public FileHooks {
  public:
    MemoryFileHooks();
    const String8& GetDocumentsFolder() override { return documents; }
    const String8& GetDataFolder() override { return data; }
    const String8& GetResourceFolder() override { return resources; }
    const String8& GetTempFolder() override { return temp; }
    void MakeFolder(const String8&) override {}
    void BeginFolderScan(const String8&) override {}
    bool NextFolderEntry(String8&) override { return false; }

    String8 documents;  // "/home/test/Documents"
    String8 data;       // "/home/test/.config/folians"
    String8 resources;  // "/opt/folians/share"
    String8 temp;       // "/tmp"
};

// The headless user-interface hooks with a chosen default window that counts its queries.
class MemoryUIHooks : public UIHooksHeadless {
  public:
    explicit MemoryUIHooks(KvRect window) : window(window) {}
    KvRect GetDefaultWindowRect() override {
        ++windowQueries;
        return window;
    }

    KvRect window;          // answer of GetDefaultWindowRect
    int windowQueries = 0;  // GetDefaultWindowRect calls
};
