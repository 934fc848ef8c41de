// The games library's part in building a diagram's game tree: building a tree must leave no
// pending change notice behind in the library. The games library installs its clearing step
// here when it starts; until then nothing is pending and ClearPendingChange does nothing.
#pragma once

using ClearPendingChangeFn = void (*)();

// Installs the games library's step (null removes it). Set at start-up, before any diagram
// is exported.
void SetClearPendingChangeHook(ClearPendingChangeFn fn);
// Runs the installed step; nothing when none is installed.
void ClearPendingChange();
