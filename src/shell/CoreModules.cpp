// Ordered start-up and shut-down of the core modules.
//
// Modules of subsystems that are not part of this build yet have their places marked below;
// each one goes exactly there when it arrives.
#include "shell/CoreModules.h"

#include <functional>

#include "board/GoBoard.h"
#include "board/GoBoardConst.h"
#include "board/HashCode.h"
#include "board/PointSet.h"
#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/Random.h"
#include "foundation/TextModule.h"
#include "foundation/UIServices.h"
#include "game/GameModule.h"
#include "tabs/GamesLibraryModule.h"
#include "game/IshiPressReader.h"
#include "tree/NodePool.h"
#include "tree/Property.h"

namespace {

CoreStepProbe* g_probe = nullptr;  // test seam; null in the program
int g_failedStep = 0;              // the step the last InitCoreModules stopped at

// Runs one exit step; nothing it throws may stop the steps after it.
template <typename Step>
void RunExitStep(const char* name, Step step) {
    try {
        if (g_probe != nullptr) g_probe->BeforeExit(name);
        step();
    } catch (...) {
    }
}

}  // namespace

const char* InitStepName(int step) {
    static const char* const kNames[kInitStepCount] = {
        "PointSet::InitBoardMasks", "CreateGoBoardConst", "InitRandom",
        "GoBoardConst::InitModule", "CreateListKeys", "HashCode::InitTables", "InitNodeModule",
        "Property::RegisterAll", "InitTextModule", "InitUIServices", "GoBoard::InitModule",
        "GoBoardConst::BuildDirectionTable", "InitNodePools", "InitFileModule", "GameModuleInit",
        "GamesLibraryInit"};
    return step >= 1 && step <= kInitStepCount ? kNames[step - 1] : "";
}

void SetCoreStepProbe(CoreStepProbe* probe) { g_probe = probe; }

CoreStepProbe* ActiveCoreStepProbe() { return g_probe; }

int FailedInitStep() { return g_failedStep; }

bool InitCoreModules(int startLanguage, const String8& languageFilePath,
                     const String8& gameInfoFilePath, const String8& onomasticonFilePath) {
    g_failedStep = 0;
    // Steps whose result the start does not test answer true here.
    const std::function<bool()> steps[kInitStepCount] = {
        [] { return PointSet::InitBoardMasks(); },
        [] { CreateGoBoardConst(); return true; },  // starts the list module
        [] { InitRandom(true); return true; },      // before any table is filled from it
        [] { return GoBoardConst::InitModule(); },
        [] { return CreateListKeys(); },
        [] { return HashCode::InitTables(); },
        [] { return InitNodeModule(); },
        [] { return Property::RegisterAll(); },
        [&] {
            return InitTextModule(startLanguage, languageFilePath, gameInfoFilePath,
                                  onomasticonFilePath);
        },
        [] { return InitUIServices(); },
        [] { return GoBoard::InitModule(); },
        [] { return GoBoardConst::BuildDirectionTable(); },
        [] { return InitNodePools(); },
        [] { return InitFileModule(); },
        [] { return GameModuleInit(); },
        [] { return GamesLibraryInit(); },
    };
    for (int step = 1; step <= kInitStepCount; ++step) {
        bool ok = false;
        try {
            ok = (g_probe == nullptr || g_probe->BeforeInit(step)) && steps[step - 1]();
        } catch (...) {
            // A step that throws failed like one that answered false; the caller stops the
            // half-started core.
            ok = false;
        }
        if (!ok) {
            g_failedStep = step;
            return false;
        }
    }
    return true;
}

bool StartCoreOnHooks() {
    Options::Get()->RegisterOptions();
    String8 language, gameInfo, names;
    Options::LanguageFilePath(language, false);
    Options::GameInfoFilePath(gameInfo, false);
    Options::OnomasticonFilePath(names);
    // Game information is never translated at start, whatever was stored.
    Options::SetInt(kOptTranslateGameInfo, 0);
    return InitCoreModules(9, language, gameInfo, names);
}

void ExitCoreModules() {
    // Tabs: the user interface and the global data are deleted here, before the hooks.
    // Each destructor uninstalls its object, leaving the global null.
    RunExitStep("SystemHooks", [] { delete gSystemHooks; });
    RunExitStep("FileHooks", [] { delete gFileHooks; });
    RunExitStep("UIHooks", [] { delete gUIHooks; });
    RunExitStep("TextHooks", [] { delete gTextHooks; });

    RunExitStep("AlertQueue::Clear", [] { AlertQueue::Clear(); });
    RunExitStep("GamesLibraryExit", [] { GamesLibraryExit(); });
    RunExitStep("ExitFileModule", [] { ExitFileModule(); });
    RunExitStep("GameModuleFinish", [] { GameModuleFinish(); });
    RunExitStep("IshiPressReader::FreeShared", [] { IshiPressReader::FreeShared(); });
    RunExitStep("FreeNodePools", [] { FreeNodePools(); });
    RunExitStep("GoBoard::FiniModule", [] { GoBoard::FiniModule(); });
    RunExitStep("ExitUIServices", [] { ExitUIServices(); });
    RunExitStep("FiniTextModule", [] { FiniTextModule(); });
    RunExitStep("Property::UnregisterAll", [] { Property::UnregisterAll(); });
    RunExitStep("ExitNodeModule", [] { ExitNodeModule(); });
    RunExitStep("DeleteListKeys", [] { DeleteListKeys(); });
    RunExitStep("GoBoardConst::FiniModule", [] { GoBoardConst::FiniModule(); });
    // Ends the list module too. The pools are thread-local, so ending them after
    // DeleteListKeys is safe.
    RunExitStep("DestroyGoBoardConst", [] { DestroyGoBoardConst(); });
}
