#include "platform/SystemHooksLinux.h"

#include "foundation/MainQueue.h"
#include "foundation/ThreadWork.h"
#include "platform/MainLoop.h"

#include <pwd.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include "foundation/AlertQueue.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

// Tells the user about a settings file problem (also on stderr for programs without a window).
void ReportSettingsProblem(const std::string& problem) {
    std::fprintf(stderr, "folians: %s\n", problem.c_str());
    PostAlertText(0, String8(problem.c_str()), kAlertWarning, true);
}

// Reads the decimal number at text[pos] (0 when none) and steps over it and one separator.
long NextNumber(const char* text, size_t& pos, bool& found) {
    long value = 0;
    found = false;
    while (text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        found = true;
    }
    if (text[pos] != '\0') ++pos;
    return value;
}

// First line of a small file, without surrounding white space; empty when unreadable.
std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::string();
    size_t begin = line.find_first_not_of(" \t\r");
    size_t end = line.find_last_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : line.substr(begin, end - begin + 1);
}

}  // namespace

std::string AppSpecificDeviceId(const std::string& machineId) {
    if (machineId.empty()) return std::string();
    // The machine id is the key and the program's own constant the message, so the id handed
    // out cannot be turned back into the machine id nor matched with other programs' ids.
    static const unsigned char kProgramKey[] = "folians device identity 1";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), machineId.data(), int(machineId.size()), kProgramKey,
             sizeof kProgramKey - 1, digest, &length) == nullptr) {
        return std::string();
    }
    static const char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned int i = 0; i < length && i < 16; ++i) {
        id.push_back(kHex[digest[i] >> 4]);
        id.push_back(kHex[digest[i] & 15]);
    }
    return id;
}

bool IsBetaVersion(const char* version) {
    size_t pos = 0;
    long numbers[4] = {0, 0, 0, 0};
    for (long& n : numbers) {
        if (version[pos] == '\0') return false;
        bool found = false;
        n = NextNumber(version, pos, found);
    }
    return numbers[3] != 0;
}

std::string OSVersionFromRelease(const char* release) {
    size_t pos = 0;
    long parts[3] = {0, 0, 0};
    for (long& part : parts) {
        bool found = false;
        if (release[pos] != '\0') part = NextNumber(release, pos, found);
        if (!found) break;  // "6.1-rc" stops at the first piece that is no number
    }
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%ld.%ld.%ld", parts[0], parts[1], parts[2]);
    return buffer;
}

SystemHooksLinux::SystemHooksLinux(const std::string& settingsFolder) {
    // A problem is reported once, at load; a file that loads may still name a bad value.
    if (!m_store.Load(settingsFolder + "/" + SettingsStore::kFileName) ||
        !m_store.Problem().empty())
        ReportSettingsProblem(m_store.Problem());
}

SystemHooksLinux::~SystemHooksLinux() {
    m_store.WriteInForeground();  // waits for the writes handed over; a failed one is dirty
    if (m_store.IsDirty() && !m_store.Save())
        std::fprintf(stderr, "folians: %s\n", m_store.Problem().c_str());
}

void SystemHooksLinux::GetAppVersion(String8& version, bool& beta) {
    version = kAppVersion;
    beta = IsBetaVersion(kAppVersion);
}

void SystemHooksLinux::GetAppName(String8& name) {
    name = "Folians";
}

void SystemHooksLinux::GetDeviceId(String8& id) {
    std::string machine = FirstLineOf("/etc/machine-id");
    if (machine.empty()) machine = FirstLineOf("/var/lib/dbus/machine-id");
    id = AppSpecificDeviceId(machine).c_str();
}

void SystemHooksLinux::GetOSVersion(String8& version) {
    utsname info;
    version = OSVersionFromRelease(uname(&info) == 0 ? info.release : "").c_str();
}

uint64_t SystemHooksLinux::GetMilliseconds() {
    // The first call fixes the origin for the whole process.
    static std::once_flag once;
    static std::chrono::steady_clock::time_point origin;
    std::call_once(once, [] { origin = std::chrono::steady_clock::now(); });
    auto elapsed = std::chrono::steady_clock::now() - origin;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SystemHooksLinux::Sleep(int32_t milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace {

std::function<void(bool)>& TimerHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

}  // namespace

void SystemHooksLinux::SetTimerHandler(std::function<void(bool)> handler) {
    TimerHandler() = std::move(handler);
}

void SystemHooksLinux::SetTimerRunning(bool running) {
    if (TimerHandler()) TimerHandler()(running);
}

int32_t SystemHooksLinux::GetProcessorCount() {
    // The processors this process may use (its affinity and CPU quota), not the machine's.
    return static_cast<int32_t>(std::min<size_t>(ProcessorCount(), INT32_MAX));
}

bool SystemHooksLinux::IsMainThread() {
    // On Linux the main thread's id equals the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

int32_t SystemHooksLinux::RunEventLoop() {
    // One pass of the program's loop, waiting at most a second; without a loop, nothing to run.
    if (MainLoop* loop = MainLoop::Current()) loop->RunPass(1000);
    return 0;
}

int32_t SystemHooksLinux::GetIntSetting(const char* key, int32_t def) {
    return m_store.GetInt(key, def);
}

void SystemHooksLinux::SetIntSetting(const char* key, int32_t value) {
    m_store.SetInt(key, value);
}

void SystemHooksLinux::GetTextSetting(const char* key, String8& out, const String8& def) {
    m_store.GetText(key, out, def);
}

void SystemHooksLinux::SetTextSetting(const char* key, const String8& value) {
    m_store.SetText(key, value);
}

void SystemHooksLinux::RemoveSetting(const char* key) {
    m_store.Remove(key);
}

void SystemHooksLinux::SyncSettings() {
    // Every change syncs (a note, a reading position): a folder that cannot be written is
    // reported once, not at every change, until a save succeeds again. What was set stays in
    // the store and is written by the next sync that succeeds.
    CollectSettingsWrites();
    const bool saved = m_store.Save();
    // Handed to the writer, a save's outcome is known when the write ends.
    if (!saved || !m_store.WritesInBackground()) NoteSyncOutcome(saved);
}

void SystemHooksLinux::MergeTextSetting(
    const char* key, const std::function<void(const String8& stored, String8& merged)>& merge) {
    CollectSettingsWrites();
    NoteSyncOutcome(m_store.UpdateText(key, merge));
}

void SystemHooksLinux::WriteSettingsInBackground() {
    m_store.WriteInBackground();
    // The outcome is taken on the main thread; after the hooks are gone the task does nothing.
    m_store.SetBackgroundWriteHandler([] {
        MainQueue::Post([] {
            if (auto* hooks = dynamic_cast<SystemHooksLinux*>(gSystemHooks)) hooks->CollectSettingsWrites();
        });
    });
}

void SystemHooksLinux::CollectSettingsWrites() {
    if (const std::optional<std::string> ended = m_store.TakeBackgroundResult())
        NoteSyncOutcome(ended->empty());
}

void SystemHooksLinux::NoteSyncOutcome(bool saved) {
    if (saved) {
        m_reportedSyncProblem.clear();
    } else if (m_store.Problem() != m_reportedSyncProblem) {
        m_reportedSyncProblem = m_store.Problem();
        ReportSettingsProblem(m_reportedSyncProblem);
    }
}

bool SystemHooksLinux::GetUserName(String8& name) {
    const passwd* pw = getpwuid(getuid());
    std::string full;
    if (pw != nullptr && pw->pw_gecos != nullptr) {
        full = pw->pw_gecos;
        full = full.substr(0, full.find(','));  // the full name is the first GECOS field
    }
    if (full.empty() && pw != nullptr && pw->pw_name != nullptr) full = pw->pw_name;
    name = full.c_str();
    return true;
}

bool SystemHooksLinux::HostFlag1() {
    return true;
}

bool SystemHooksLinux::HostFlag2() {
    return false;
}

bool SystemHooksLinux::HideTreeInPortraitByDefault() {
    return false;
}

bool SystemHooksLinux::HostFlag3() {
    return false;
}

bool SystemHooksLinux::IsPortraitLayout() {
    return false;
}
