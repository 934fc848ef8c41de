#include "support/ShellCommand.h"

#include <cstdio>

int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    return pclose(pipe);
}

bool HaveProgram(const char* name) {
    std::string out;
    return RunCommand(std::string("command -v ") + name, out) == 0;
}
