// The core started as the program starts it, without windows, for the benchmarks that perform
// commands on a games tab: the Linux hooks in headless mode, the options, the core modules in
// English, the command maker, the global data and the headless user interface. The settings
// live in a folder of this process, never the user's.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commands/CommandFactory.h"
#include "foundation/Options.h"
#include "platform/LinuxHooks.h"
#include "platform/XdgFolders.h"
#include "shell/CoreModules.h"
#include "shell/HeadlessUserInterface.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"

struct HeadlessCore {
    HeadlessCore() {
        const std::string home = (std::filesystem::temp_directory_path() /
                                  ("folians-bench-" + std::to_string(getpid())))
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
        data = std::make_unique<KvGlobalData>();
        ui = std::make_unique<HeadlessUserInterface>(data.get());
    }
    // A new games tab of type (plain when the factory makes none), owned by the caller.
    std::unique_ptr<GamesTab> NewTab(int type) {
        std::unique_ptr<GamesTab> tab(CreateGamesTab(&data->Tabs().Store(), type));
        if (tab == nullptr) tab = std::make_unique<GamesTab>(type, &data->Tabs().Store(), false);
        return tab;
    }

    Options options;  // the global options object of the process
    std::unique_ptr<KvGlobalData> data;
    std::unique_ptr<HeadlessUserInterface> ui;
};
