#include "support/ChildRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

int RunTestInChild(const std::string& base, const char* program, const char* filter,
                   const char* modeVar, const char* mode) {
    return WaitForTestChild(StartTestInChild(base, program, filter, modeVar, mode));
}

int StartTestInChild(const std::string& base, const char* program, const char* filter,
                     const char* modeVar, const char* mode) {
    const std::string selected = std::string("--gtest_filter=") + filter;
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setenv(modeVar, mode, 1);
        setenv("FOLIANS_CONFIG_DIR", (base + "/config").c_str(), 1);
        setenv("FOLIANS_DATA_DIR", (base + "/data").c_str(), 1);
        setenv("FOLIANS_DOCUMENTS_DIR", (base + "/docs").c_str(), 1);
        setenv("FOLIANS_RESOURCE_DIR", (base + "/res").c_str(), 1);
        execl("/proc/self/exe", program, selected.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

int WaitForTestChild(int child) {
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
