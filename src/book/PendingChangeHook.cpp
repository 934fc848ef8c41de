// The games library's clearing step for pending change notices, as installed.
#include "book/PendingChangeHook.h"

namespace {

ClearPendingChangeFn g_clearPending = nullptr;  // installed by the games library; may be null

}  // namespace

void SetClearPendingChangeHook(ClearPendingChangeFn fn) {
    g_clearPending = fn;
}

void ClearPendingChange() {
    if (g_clearPending != nullptr) g_clearPending();
}
