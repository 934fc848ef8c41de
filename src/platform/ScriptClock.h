// A clock that moves only when told: the script runner's clock and the window demos' clock.
#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/Hooks.h"

// The milliseconds its user moved on (installed as the system hooks while it lives); every other
// service is the one that was installed before.
class ScriptClock : public SystemHooks {
  public:
    explicit ScriptClock(SystemHooks* base) : m_base(base) {}
    ~ScriptClock() override { gSystemHooks = m_base; }

    void GetAppVersion(String8& version, bool& beta) override { m_base->GetAppVersion(version, beta); }
    void GetAppName(String8& name) override { m_base->GetAppName(name); }
    void GetDeviceId(String8& id) override { m_base->GetDeviceId(id); }
    void GetOSVersion(String8& version) override { m_base->GetOSVersion(version); }
    uint64_t GetMilliseconds() override { return now; }
    // Nothing in the user-interface core waits; a wait here only moves the clock.
    void Sleep(int32_t milliseconds) override { now += uint64_t(std::max(0, milliseconds)); }
    void SetTimerRunning(bool running) override { timerRunning = running; }
    int32_t GetProcessorCount() override { return m_base->GetProcessorCount(); }
    bool IsMainThread() override { return m_base->IsMainThread(); }
    int32_t RunEventLoop() override { return 0; }
    int32_t GetIntSetting(const char* key, int32_t def) override { return m_base->GetIntSetting(key, def); }
    void SetIntSetting(const char* key, int32_t value) override { m_base->SetIntSetting(key, value); }
    void GetTextSetting(const char* key, String8& value, const String8& def) override {
        m_base->GetTextSetting(key, value, def);
    }
    void SetTextSetting(const char* key, const String8& value) override { m_base->SetTextSetting(key, value); }
    void RemoveSetting(const char* key) override { m_base->RemoveSetting(key); }
    void SyncSettings() override { m_base->SyncSettings(); }
    bool GetUserName(String8& name) override { return m_base->GetUserName(name); }
    bool HostFlag1() override { return m_base->HostFlag1(); }
    bool HostFlag2() override { return m_base->HostFlag2(); }
    bool HideTreeInPortraitByDefault() override { return m_base->HideTreeInPortraitByDefault(); }
    bool HostFlag3() override { return m_base->HostFlag3(); }
    bool IsPortraitLayout() override { return m_base->IsPortraitLayout(); }
    void MergeTextSetting(const char* key,
                          const std::function<void(const String8& stored, String8& merged)>& merge) override {
        m_base->MergeTextSetting(key, merge);
    }

    SystemHooks& base() { return *m_base; }

    uint64_t now = 1000;
    bool timerRunning = false;

  private:
    SystemHooks* m_base;
};
