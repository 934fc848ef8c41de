// Ordered start-up and shut-down of the core modules.
//
// The order matters: the random generators are seeded with the fixed seed before the hash tables
// are filled from them, and the hash tables exist before the text module starts (text hashing
// reads them). Shut-down runs the module exits in its own fixed order.
#pragma once

#include "foundation/String8.h"

// Number of Init steps of InitCoreModules, numbered from 1 in their order.
constexpr int kInitStepCount = 16;

// The name of Init step (1..kInitStepCount), as a failed start reports it; "" for others.
const char* InitStepName(int step);

// Test seam: told before every Init step and every exit step. BeforeInit may answer false (the
// step fails) or throw (the step fails the same way).
class CoreStepProbe {
  public:
    virtual ~CoreStepProbe() = default;
    virtual bool BeforeInit(int step) { return true; }
    // name is the exit step: a hook's interface name or the module's exit function.
    virtual void BeforeExit(const char* name) {}
};

// Installs probe (null removes it); the caller keeps it alive while installed.
void SetCoreStepProbe(CoreStepProbe* probe);
CoreStepProbe* ActiveCoreStepProbe();

// The Init step the last InitCoreModules stopped at; 0 after a start that succeeded.
int FailedInitStep();

// Runs the Init function of every core module in order and answers false at the first one that
// answers false or throws (FailedInitStep names it). The host's hook objects must be installed. startLanguage and the three paths
// (translations, game information, onomasticon) go to the text module.
bool InitCoreModules(int startLanguage, const String8& languageFilePath,
                     const String8& gameInfoFilePath, const String8& onomasticonFilePath);

// Deletes the installed hook objects in creation order (SystemHooks, FileHooks, UIHooks,
// TextHooks; they must have been created with new), then runs the exit function of every core
// module in the shut-down order. An exception escaping an exit step is swallowed so that the
// later steps still run.
void ExitCoreModules();

// The start after the hooks are installed: registers the options (they load their stored
// values through the system hooks), forces option TranslateGameInfo off, and runs
// InitCoreModules in English with the translation, game-information and onomasticon files of
// the options. The global options object must exist.
bool StartCoreOnHooks();
