// The program as a GtkApplication: one instance per user over D-Bus. Register makes this
// process the first instance (startup runs, then the program opens its files or activates) or
// hands the files to the first instance and reports that this one is done. The program's own
// main loop runs the events (GLib's main context through MakeGLibWaiter); the application does
// not run a loop of its own. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

typedef struct _GtkApplication GtkApplication;

class GtkApplicationHost {
  public:
    struct Handlers {
        std::function<void()> startup;   // once, in the first instance; GTK is ready
        std::function<void()> activate;  // started without files, or started again
        // Files to open, with the hint the start that named them gave (Register).
        std::function<void(const std::vector<std::string>& paths, const std::string& hint)> open;
    };

    // id: the application id on the session bus ("org.example.Program").
    GtkApplicationHost(const std::string& id, Handlers handlers);
    ~GtkApplicationHost();
    GtkApplicationHost(const GtkApplicationHost&) = delete;
    GtkApplicationHost& operator=(const GtkApplicationHost&) = delete;

    // Registers. Answers false with why when that failed. remote is set when another process
    // is the first instance: the files (or an activation) went to it. hint says how the files
    // are to be opened; it goes with them to whichever instance opens them.
    bool Register(const std::vector<std::string>& paths, const std::string& hint, bool& remote,
                  std::string& why);
    GtkApplication* application() const { return m_application; }

  private:
    friend struct GtkApplicationHostCallbacks;
    GtkApplication* m_application;
    Handlers m_handlers;
};
