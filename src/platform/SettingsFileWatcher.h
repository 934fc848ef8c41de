// Watches the settings file for changes by other programs (inotify on its folder, so a file
// replaced by a rename is seen too). Changes are gathered for 0.5 s on the main loop's clock;
// then changed runs once, on the main thread. The events arrive through GLib's main context,
// so a program watching runs its loop on it (the window host's waiter). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class MainLoop;

class SettingsFileWatcher {
  public:
    static constexpr uint64_t kDebounce = 500;  // ms after the last event

    // Watches path (a file; its folder must exist). changed runs after each burst of changes;
    // event (when given) at once for each event that concerns the file, with its inotify mask.
    SettingsFileWatcher(MainLoop& loop, const std::string& path, std::function<void()> changed,
                        std::function<void(uint32_t mask)> event = nullptr);
    ~SettingsFileWatcher();
    SettingsFileWatcher(const SettingsFileWatcher&) = delete;
    SettingsFileWatcher& operator=(const SettingsFileWatcher&) = delete;

    // False when inotify could not watch the folder (nothing is watched then).
    bool IsWatching() const { return m_source != 0; }

  private:
    friend struct SettingsFileWatcherCallbacks;
    // Reads the pending events; restarts the quiet timer when one concerns the file.
    void Drain();

    MainLoop& m_loop;
    std::string m_name;            // the file's name in its folder
    std::function<void()> m_changed;
    std::function<void(uint32_t)> m_event;
    int m_fd = -1;                 // the inotify descriptor
    unsigned m_source = 0;         // GLib's source of m_fd; 0 when not watching
    int m_timer = 0;               // the quiet timer; 0 when none runs
};
