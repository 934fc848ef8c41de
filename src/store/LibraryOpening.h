// LibraryOpening: what a double-click on a book of the library window does. A book of the store
// opens as its free sample, from the stored copy when it matches the catalogue, else downloaded;
// one that cannot be had posts alert 473 when the server can be reached and 467 when it cannot.
// A book of the user's library opens only from a matching stored copy; else a forced
// synchronisation runs and the stored copy is tried once more after it succeeded.
#pragma once

#include <memory>
#include <string>

#include "foundation/OptionIds.h"
#include "foundation/Options.h"

class ReachabilityProvider;

constexpr int kStrSampleNotLoaded = 473;
constexpr int kStrServerNotReachable = 467;

// Main thread. Opening and alerts happen on the main thread.
void OpenBookOfLibrary(const std::string& sku, bool inStore);

// The reachability asked when a sample cannot be had; the system's by default (tests set theirs;
// null goes back to the system's).
void SetLibraryReachabilityProvider(std::shared_ptr<ReachabilityProvider> provider);
