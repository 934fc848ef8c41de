#include "foundation/ThreadWork.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

void YieldToForegroundThreads() {
    constexpr int kNiceStep = 10;
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (errno == 0) (void)setpriority(PRIO_PROCESS, self, std::min(nice + kNiceStep, 19));
}
