// Fake platform hooks for tests: in-memory settings, fixed folders, a recorded clipboard and
// notifications, and a Latin-1 text converter. Each constructor installs the fake as the global
// instance of its interface, like the host's implementations.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "foundation/Hooks.h"

class FakeSystemHooks : public SystemHooks {
  public:
    void GetAppVersion(String8& version, bool& beta) override;
    void GetAppName(String8& name) override;
    void GetDeviceId(String8& id) override;
    void GetOSVersion(String8& version) override;
    uint64_t GetMilliseconds() override;
    void Sleep(int32_t milliseconds) override;
    void SetTimerRunning(bool running) override { timerRunning = running; }
    int32_t GetProcessorCount() override { return 4; }
    bool IsMainThread() override;
    int32_t RunEventLoop() override { return 0; }
    int32_t GetIntSetting(const char* key, int32_t defaultValue) override;
    void SetIntSetting(const char* key, int32_t value) override;
    void GetTextSetting(const char* key, String8& value, const String8& defaultValue) override;
    void SetTextSetting(const char* key, const String8& value) override;
    void RemoveSetting(const char* key) override;
    void SyncSettings() override { ++syncCount; }
    bool GetUserName(String8& name) override;
    bool HostFlag1() override { return true; }
    bool HostFlag2() override { return false; }
    bool HideTreeInPortraitByDefault() override { return false; }
    bool HostFlag3() override { return false; }
    bool IsPortraitLayout() override { return false; }

    std::map<std::string, int32_t> intSettings;       // the settings store's integers
    std::map<std::string, std::string> textSettings;  // the settings store's texts
    uint64_t milliseconds = 0;                        // advanced by Sleep
    bool timerRunning = false;
    int syncCount = 0;
};

class FakeFileHooks : public FileHooks {
  public:
    FakeFileHooks();
    const String8& GetDocumentsFolder() override { return documents; }
    const String8& GetDataFolder() override { return documents; }
    const String8& GetResourceFolder() override { return resources; }
    const String8& GetTempFolder() override { return temp; }
    void MakeFolder(const String8& path) override {}
    void BeginFolderScan(const String8& root) override {}
    bool NextFolderEntry(String8& path) override { return false; }

    String8 documents;
    String8 resources;
    String8 temp;
};

class FakeUIHooks : public UIHooks {
  public:
    WindowRect GetDefaultWindowRect() override { return WindowRect{0, 0, 480, 320}; }
    void Notify(int32_t what) override {
        ++notifyCount;
        lastNotify = what;
    }
    bool GetClipboardText(String8& text) override;
    bool SetClipboardText(const String8& text) override;
    bool ReservedQuery(int32_t a, int32_t b, int32_t c, String8& text) override;
    void PlaySound(uint32_t kind) override { lastSound = kind >= 9 ? 0 : kind; }
    // What readFound says when it is not kText (a read too slow, a text too large), else what
    // the clipboard holds.
    ClipboardFound ReadClipboardText(String8& text) override;

    std::atomic<int> notifyCount{0};
    int32_t lastNotify = 0;
    String8 clipboard;
    ClipboardFound readFound = ClipboardFound::kText;  // a failure every read answers
    uint32_t lastSound = 99;
};

class FakeTextHooks : public TextHooks {
  public:
    int32_t EncodingFromCharset(const String8& charset) override;
    void CharsetFromEncoding(int32_t encoding, String8& charset) override;
    void EncodingDisplayName(int32_t encoding, String8& name) override;
    // Converts Latin-1 to UTF-8; any other encoding but UTF-8 empties the result.
    void ConvertToUTF8(const char* bytes, int32_t encoding, String8& utf8) override;
};

// Creates the four fakes on the heap in host order (they install themselves). The core's
// shut-down deletes them.
void InstallFakeHooks();
