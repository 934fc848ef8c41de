#include "platform/SettingsFileWatcher.h"

#include <glib-unix.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "platform/MainLoop.h"

struct SettingsFileWatcherCallbacks {
    static gboolean Ready(gint, GIOCondition, gpointer data) {
        static_cast<SettingsFileWatcher*>(data)->Drain();
        return G_SOURCE_CONTINUE;
    }
};

SettingsFileWatcher::SettingsFileWatcher(MainLoop& loop, const std::string& path,
                                         std::function<void()> changed,
                                         std::function<void(uint32_t mask)> event)
    : m_loop(loop), m_changed(std::move(changed)), m_event(std::move(event)) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    m_name = slash == std::string::npos ? path : path.substr(slash + 1);
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return;
    if (inotify_add_watch(m_fd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE) < 0) {
        close(m_fd);
        m_fd = -1;
        return;
    }
    m_source = g_unix_fd_add(m_fd, G_IO_IN, SettingsFileWatcherCallbacks::Ready, this);
}

SettingsFileWatcher::~SettingsFileWatcher() {
    if (m_timer != 0) m_loop.CancelTimer(m_timer);
    if (m_source != 0) g_source_remove(m_source);
    if (m_fd >= 0) close(m_fd);
}

void SettingsFileWatcher::Drain() {
    alignas(inotify_event) char buffer[4096];
    bool concerned = false;
    for (;;) {
        const ssize_t n = read(m_fd, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && m_name == event->name) {
                concerned = true;
                if (m_event) m_event(event->mask);
            }
            at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
        }
    }
    if (!concerned) return;
    // A burst of writes ends 0.5 s after its last event.
    if (m_timer != 0) m_loop.CancelTimer(m_timer);
    m_timer = m_loop.AddTimerAfter(kDebounce, 0, MainLoop::TimerModes::kAll, [this] {
        m_timer = 0;
        if (m_changed) m_changed();
    });
}
