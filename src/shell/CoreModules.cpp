// Ordered start-up and shut-down of the core modules.
//
// Modules of subsystems that are not part of this build yet have their places marked below;
// each one goes exactly there when it arrives.
#include "shell/CoreModules.h"

#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "foundation/Random.h"
#include "foundation/TextModule.h"
#include "foundation/UIServices.h"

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
    // Board: PointSet::InitBoardMasks() goes here; a false result ends the start-up.

    // Board: CreateGoBoardConst() goes here in place of the next line (it starts the list
    // module itself); its result is not tested.
    InitListModule();

    InitRandom(true);  // result not tested: before any table is filled from it

    // Board: GoBoardConst::InitModule() goes here; a false result ends the start-up.

    if (!CreateListKeys()) return false;

    // Board: HashCode::InitTables() goes here; a false result ends the start-up.
    // Game tree: the node module's Init goes here.
    // Game tree: the property registry's Init goes here.

    if (!InitTextModule(startLanguage, languageFilePath, gameInfoFilePath, onomasticonFilePath)) {
        return false;
    }
    if (!InitUIServices()) return false;

    // Board: GoBoard::InitModule() goes here.
    // Board: GoBoardConst::BuildDirectionTable() goes here.
    // Game tree: the node pools' Init goes here.
    // Foundation: InitFileModule() goes here.
    // Game files: the game module's Init goes here.
    // Games library: the library's Init goes here.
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
    // Games library: the library's exit goes here.
    // Foundation: ExitFileModule() goes here.
    // Game files: the game module's exit goes here.
    // Game tree: the node pools' exit goes here.
    // Board: GoBoard::FiniModule() goes here.
    RunExitStep([] { ExitUIServices(); });
    RunExitStep([] { FiniTextModule(); });
    // Game tree: the property registry's exit goes here.
    // Game tree: the node module's exit goes here.
    RunExitStep([] { DeleteListKeys(); });
    // Board: GoBoardConst::FiniModule() goes here.
    // Board: DestroyGoBoardConst() goes here in place of the next line (it ends the list
    // module itself). The pools are thread-local, so ending them after DeleteListKeys is safe.
    RunExitStep([] { ExitListModule(); });
}
