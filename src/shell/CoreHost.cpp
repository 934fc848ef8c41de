#include "shell/CoreHost.h"

#include <cstdio>
#include <stdexcept>

#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "platform/LinuxHooks.h"
#include "shell/CoreModules.h"
#include "shell/GoUserInterfaceLinux.h"
#include "shell/LanguageFileCheck.h"
#include "tabs/KvGlobalData.h"

namespace {

int g_references = 0;
CoreHost* g_host = nullptr;
CoreHostSetup g_setup;
std::string g_problem;

void Note(const char* step) {
    if (CoreStepProbe* probe = ActiveCoreStepProbe()) probe->BeforeExit(step);
}

void Report(const std::string& problem) {
    g_problem = problem;
    if (g_setup.reportFailure) {
        g_setup.reportFailure(problem);
    } else {
        std::fprintf(stderr, "folians: %s\n", problem.c_str());
    }
}

// Tells the user when the translation file gave no texts; the start goes on with the
// built-in ones.
void WarnAboutTexts() {
    String8 path;
    Options::LanguageFilePath(path, false);
    const std::string problem = LanguageFileProblem(path);
    if (problem.empty()) return;
    std::fprintf(stderr, "folians: %s\n", problem.c_str());
    PostAlertText(0, String8(problem.c_str()), kAlertWarning, true);
}

// Builds everything after the options object; false (reported) when a step fails.
bool StartCore(CoreHost& host) {
    const char* step = "the platform hooks";
    try {
        if (g_setup.installHooks) {
            g_setup.installHooks();
        } else {
            InstallLinuxHooks(XdgFolders::FromEnvironment(), LinuxUI::Headless);
        }
        step = "the options";
        if (!StartCoreOnHooks()) {
            Report(std::string("the core could not start: ") + InitStepName(FailedInitStep()) +
                   " failed");
            return false;
        }
        WarnAboutTexts();
        step = "the global data";
        host.globalData = std::make_unique<KvGlobalData>();
        step = "the user interface";
        if (g_setup.makeUserInterface) {
            host.userInterface = g_setup.makeUserInterface(host.globalData.get());
        } else {
            host.userInterface = std::make_unique<GoUserInterfaceLinux>(host.globalData.get());
        }
        if (host.userInterface == nullptr) throw std::runtime_error("no user interface");
    } catch (const std::exception& error) {
        Report(std::string("the core could not start: ") + step + " failed (" + error.what() +
               ")");
        return false;
    } catch (...) {
        Report(std::string("the core could not start: ") + step + " failed");
        return false;
    }
    g_problem.clear();
    return true;
}

}  // namespace

void SetCoreHostSetup(CoreHostSetup setup) { g_setup = std::move(setup); }

bool AcquireCore() {
    if (g_references++ > 0) return g_host != nullptr && g_problem.empty();
    g_host = new CoreHost;  // its options object becomes the global one
    return StartCore(*g_host);
}

void ReleaseCore() {
    if (g_references <= 0) {
        g_references = 0;
        return;
    }
    if (--g_references > 0 || g_host == nullptr) return;
    Note("UserInterface");
    g_host->userInterface.reset();
    Note("GlobalData");
    g_host->globalData.reset();
    ExitCoreModules();
    delete g_host;
    g_host = nullptr;
}

int CoreReferenceCount() { return g_references; }

CoreHost* RunningCoreHost() { return g_host; }

const std::string& CoreStartProblem() { return g_problem; }
