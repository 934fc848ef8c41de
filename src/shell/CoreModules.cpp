// Ordered start-up and shut-down of the core modules.
//
// Modules of subsystems that are not part of this build yet have their places marked below;
// each one goes exactly there when it arrives.
#include "shell/CoreModules.h"

#include "board/GoBoard.h"
#include "board/GoBoardConst.h"
#include "board/HashCode.h"
#include "board/PointSet.h"
#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "foundation/Random.h"
#include "foundation/TextModule.h"
#include "foundation/UIServices.h"
#include "game/GameModule.h"
#include "tabs/GamesLibraryModule.h"
#include "game/IshiPressReader.h"
#include "tree/NodePool.h"
#include "tree/Property.h"

namespace {

// Runs one exit step; nothing it throws may stop the steps after it.
template <typename Step>
void RunExitStep(Step step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

bool InitCoreModules(int startLanguage, const String8& languageFilePath,
                     const String8& gameInfoFilePath, const String8& onomasticonFilePath) {
    if (!PointSet::InitBoardMasks()) return false;
    CreateGoBoardConst();  // starts the list module; result not tested

    InitRandom(true);  // result not tested: before any table is filled from it

    if (!GoBoardConst::InitModule()) return false;

    if (!CreateListKeys()) return false;

    if (!HashCode::InitTables()) return false;
    if (!InitNodeModule()) return false;
    if (!Property::RegisterAll()) return false;

    if (!InitTextModule(startLanguage, languageFilePath, gameInfoFilePath, onomasticonFilePath)) {
        return false;
    }
    if (!InitUIServices()) return false;

    if (!GoBoard::InitModule()) return false;
    if (!GoBoardConst::BuildDirectionTable()) return false;
    if (!InitNodePools()) return false;
    if (!InitFileModule()) return false;
    if (!GameModuleInit()) return false;
    if (!GamesLibraryInit()) return false;
    return true;
}

void ExitCoreModules() {
    // Tabs: the user interface and the global data are deleted here, before the hooks.
    // Each destructor uninstalls its object, leaving the global null.
    delete gSystemHooks;
    delete gFileHooks;
    delete gUIHooks;
    delete gTextHooks;

    RunExitStep([] { AlertQueue::Clear(); });
    RunExitStep([] { GamesLibraryExit(); });
    RunExitStep([] { ExitFileModule(); });
    RunExitStep([] { GameModuleFinish(); });
    RunExitStep([] { IshiPressReader::FreeShared(); });
    RunExitStep([] { FreeNodePools(); });
    RunExitStep([] { GoBoard::FiniModule(); });
    RunExitStep([] { ExitUIServices(); });
    RunExitStep([] { FiniTextModule(); });
    RunExitStep([] { Property::UnregisterAll(); });
    RunExitStep([] { ExitNodeModule(); });
    RunExitStep([] { DeleteListKeys(); });
    RunExitStep([] { GoBoardConst::FiniModule(); });
    // Ends the list module too. The pools are thread-local, so ending them after
    // DeleteListKeys is safe.
    RunExitStep([] { DestroyGoBoardConst(); });
}
