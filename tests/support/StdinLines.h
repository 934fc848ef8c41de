// Standard input for the window demos driven by a test script: a thread of its own reads it
// line by line and posts each line to the main loop, where handle runs; it stops after "quit"
// or at the end of input. The thread is detached (it may still wait on input at exit).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "foundation/MainQueue.h"

inline void PostStdinLines(std::function<void(const std::string&)> handle) {
    std::thread reader([handle] {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            MainQueue::Post([handle, line] { handle(line); });
            if (line == "quit") break;
        }
    });
    reader.detach();
}
