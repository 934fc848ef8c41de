// Shared by the window demos driven by a test script: the core started on the headless user
// interface (as the script runner's tabs are), and the main loop of a GTK window that prints
// "ready" once it has drawn, runs the demo's own work before each pass, closes the window when
// quit was asked, and prints "closed" once it went.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include "platform/GtkViewHost.h"
#include "platform/MainLoop.h"
#include "shell/CoreHost.h"
#include "shell/HeadlessUserInterface.h"

// AcquireCore with the headless user interface; false when the core did not start.
inline bool AcquireDemoCore() {
    CoreHostSetup setup;
    setup.makeUserInterface = [](KvGlobalData* data) -> std::unique_ptr<UserInterface> {
        return std::make_unique<HeadlessUserInterface>(data);
    };
    SetCoreHostSetup(setup);
    return AcquireCore();
}

// Shows the window and runs the loop until it closed; eachPass runs before every pass once the
// window has drawn.
inline void RunDemoWindow(MainLoop& loop, GtkViewHost& host, const bool& quitAsked,
                          const std::function<void()>& eachPass = nullptr) {
    bool closed = false;
    host.setClosedHandler([&] { closed = true; });
    host.Show();
    bool ready = false;
    loop.RunUntil([&] {
        if (closed) return true;  // the window's views are gone
        if (!ready && host.HasDrawn()) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
        if (ready && eachPass) eachPass();
        if (quitAsked && !closed) host.Close();
        return closed;
    });
    std::printf("closed\n");
    std::fflush(stdout);
}
