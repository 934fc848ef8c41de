// The core started without windows for the benchmarks that perform commands: the platform
// hooks, the options, the core modules and the command maker, with the settings kept in a
// folder of this process, never the user's.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/CommandFactory.h"
#include "foundation/Options.h"
#include "platform/LinuxHooks.h"
#include "platform/XdgFolders.h"
#include "shell/CoreModules.h"

// Starts the core once per process; options is the process's options object.
inline void StartHeadlessCore(Options& options) {
    const std::string home =
        (std::filesystem::temp_directory_path() / ("folians-bench-" + std::to_string(getpid())))
            .string();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const std::string dir = home + "/" + name;
        std::filesystem::create_directories(dir);
        setenv(name, dir.c_str(), 1);
    }
    InstallLinuxHooks(XdgFolders::FromEnvironment(), LinuxUI::Headless);
    options.RegisterOptions();
    String8 language, gameInfo, names;
    Options::LanguageFilePath(language, false);
    Options::GameInfoFilePath(gameInfo, false);
    Options::OnomasticonFilePath(names);
    InitCoreModules(9, language, gameInfo, names);
    InstallCoreCommands();
}
