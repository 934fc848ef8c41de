// SystemHooksLinux: identity, time, threads and the settings store of the Linux build. Settings
// live in a JSON file in the settings folder (XdgFolders); SyncSettings replaces it atomically.
// Settings set without a SyncSettings are written when the object is destroyed.
#pragma once

#include "foundation/Hooks.h"
#include "platform/SettingsStore.h"

#include <functional>
#include <string>

class SystemHooksLinux : public SystemHooks {
  public:
    // Version reported by GetAppVersion.
    static constexpr const char* kAppVersion = "0.1.0";

    // Reads the settings file of settingsFolder (created when first saved).
    explicit SystemHooksLinux(const std::string& settingsFolder);
    // Writes settings that were set but not yet synced.
    ~SystemHooksLinux() override;

    void GetAppVersion(String8& version, bool& beta) override;
    void GetAppName(String8& name) override;
    void GetDeviceId(String8& id) override;
    void GetOSVersion(String8& version) override;
    uint64_t GetMilliseconds() override;
    void Sleep(int32_t milliseconds) override;
    void SetTimerRunning(bool running) override;
    int32_t GetProcessorCount() override;
    bool IsMainThread() override;
    int32_t RunEventLoop() override;
    int32_t GetIntSetting(const char* key, int32_t def) override;
    void SetIntSetting(const char* key, int32_t value) override;
    void GetTextSetting(const char* key, String8& out, const String8& def) override;
    void SetTextSetting(const char* key, const String8& value) override;
    void RemoveSetting(const char* key) override;
    void SyncSettings() override;
    bool GetUserName(String8& name) override;
    bool HostFlag1() override;
    bool HostFlag2() override;
    bool HideTreeInPortraitByDefault() override;
    bool HostFlag3() override;
    bool IsPortraitLayout() override;
    // Merged and written at once under the settings file's lock (SettingsStore::UpdateText); a
    // failed write is reported as a failed sync is.
    void MergeTextSetting(const char* key,
                          const std::function<void(const String8& stored, String8& merged)>& merge) override;

    // What went wrong reading or writing the settings file, empty when nothing did. The shell
    // shows it to the user.
    const std::string& SettingsProblem() const { return m_store.Problem(); }
    // Who starts and stops the tab timer SetTimerRunning asks for (the desktop program's
    // application); empty: nobody, as in programs without windows.
    static void SetTimerHandler(std::function<void(bool running)> handler);
    SettingsStore& Store() { return m_store; }
    // Syncs from now on write the settings file on a thread of its own (the desktop program:
    // a page turn saves the reading position and must not wait for the disk). A write that
    // fails is reported as a failed sync is, once it ended. Main thread.
    void WriteSettingsInBackground();
    // Reports the outcome of the background writes that ended since the last look.
    void CollectSettingsWrites();

  private:
    void NoteSyncOutcome(bool saved);

    SettingsStore m_store;              // the persistent settings, loaded at construction
    std::string m_reportedSyncProblem;  // the failed sync last reported; empty after a success
};

// The device id of a machine id: 32 hex digits of a keyed hash (HMAC-SHA-256, the machine id
// as key) of the program's own constant; stable for one machine, empty for an empty machine id.
std::string AppSpecificDeviceId(const std::string& machineId);
// beta from a version text: its fourth number, the numbers read one after another as decimal
// integers with one separator character skipped after each; false with fewer numbers.
bool IsBetaVersion(const char* version);
// "major.minor.patch" from a kernel release text such as "6.1.0-18-amd64"; missing numbers 0.
std::string OSVersionFromRelease(const char* release);
