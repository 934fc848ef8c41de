// The core holder: starts the core once for the whole process on the first AcquireCore and
// stops it when the last reference is given back. Every window and document takes a
// reference while it lives, so the core outlives all of them.
//
// Start: the hook objects, the options (registered and loaded, TranslateGameInfo forced off),
// every module's Init step in order, then the global data and the user interface. A start that
// fails (an Init step answers false or throws, a constructor throws) is reported with the step
// that failed and answered false; the half-started core is stopped at the last release like a
// running one, and a later AcquireCore starts afresh.
//
// Stop: the user interface, the global data, the hooks, then every module's exit step; an exit
// step that throws does not skip the later ones. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/Options.h"

class KvGlobalData;
class UserInterface;

// How the host makes its parts; the program's defaults are the Linux hooks on the XDG folders
// and the GoUserInterfaceLinux. Tests and the script runner give their own.
struct CoreHostSetup {
    // Creates the four hook objects (each installs itself).
    std::function<void()> installHooks;
    // Creates the user interface over the global data.
    std::function<std::unique_ptr<UserInterface>(KvGlobalData*)> makeUserInterface;
    // Tells the user that the core could not start; the default writes to standard error.
    std::function<void(const std::string& problem)> reportFailure;
};

// Replaces the setup of the next start (empty members keep the defaults).
void SetCoreHostSetup(CoreHostSetup setup);

// What a running core holds.
struct CoreHost {
    Options options;  // the global options object while the core lives
    std::unique_ptr<KvGlobalData> globalData;
    std::unique_ptr<UserInterface> userInterface;
};

// Takes one reference; starts the core on the first. True when the core runs.
bool AcquireCore();
// Gives one reference back; the last one stops the core. More releases than acquisitions
// leave the count at 0.
void ReleaseCore();
// The references held now.
int CoreReferenceCount();
// The host while the core is started (also half-started); null when stopped.
CoreHost* RunningCoreHost();
// Why the last start failed ("" after one that succeeded).
const std::string& CoreStartProblem();
