// Runs the built command-line program the way a user does, with its settings and data in a
// scratch folder, so that no stored setting of the user's changes what it shows.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

struct ProgramRun {
    int status = -1;     // exit status, -1 when the program could not be run
    std::string output;  // standard output and standard error together
};

// Runs the program with arguments (given to the shell as they are: quote paths) and gathers
// what it prints. A run that waits is killed after two minutes (status 124), so a regression
// that blocks fails instead of hanging the suite.
inline ProgramRun RunProgramWith(const std::string& arguments) {
    ScratchFolder home;
    ScopedEnv config("FOLIANS_CONFIG_DIR", home.Path("config"));
    ScopedEnv data("FOLIANS_DATA_DIR", home.Path("data"));
    ScopedEnv resources("FOLIANS_RESOURCE_DIR", std::nullopt);  // the build tree's own layout
    const std::string command =
        std::string("timeout -k 10 120 '") + FOLIANS_PROGRAM + "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
