// Whether a process the tests started (an engine, a child program) has ended and been reaped.
#pragma once

#include <signal.h>

#include <cerrno>

// Whether process pid is gone for good (not even a zombie is left).
inline bool IsGone(int pid) {
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}
