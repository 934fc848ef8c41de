// The core started for a benchmark on the headless user interface, with its settings, data
// and cache folders (and, when asked, its documents folder) in a folder of this process under
// the system's temporary folder, never the user's.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "commands/CommandFactory.h"
#include "foundation/Options.h"
#include "platform/HeadlessUserInterface.h"
#include "platform/LinuxHooks.h"
#include "platform/XdgFolders.h"
#include "shell/CoreModules.h"
#include "tabs/KvGlobalData.h"

struct HeadlessCore {
    // tag names the folder ("folians-<tag>-<pid>"); withDocuments gives the documents folder
    // a place there too.
    explicit HeadlessCore(const char* tag, bool withDocuments = false) {
        home = (std::filesystem::temp_directory_path() /
                (std::string("folians-") + tag + "-" + std::to_string(getpid())))
                   .string();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const std::string dir = home + "/" + name;
            std::filesystem::create_directories(dir);
            setenv(name, dir.c_str(), 1);
        }
        if (withDocuments) {
            documents = home + "/documents";
            std::filesystem::create_directories(documents);
            setenv("FOLIANS_DOCUMENTS_DIR", documents.c_str(), 1);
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

    std::string home;       // the folder of this process
    std::string documents;  // the documents folder; empty unless asked for
    Options options;        // the global options object of the process
    std::unique_ptr<KvGlobalData> data;
    std::unique_ptr<HeadlessUserInterface> ui;
};
