// The global host of the board diagnostic's view.
#include "board/DiagnosticViewHost.h"

#include <atomic>

namespace {
std::atomic<DiagnosticViewHost*> g_host{nullptr};
}  // namespace

DiagnosticViewHost::DiagnosticViewHost() {
    DiagnosticViewHost* expected = nullptr;
    g_host.compare_exchange_strong(expected, this);
}

DiagnosticViewHost::~DiagnosticViewHost() {
    DiagnosticViewHost* expected = this;
    g_host.compare_exchange_strong(expected, nullptr);
}

DiagnosticViewHost* DiagnosticViewHost::Global() {
    return g_host.load();
}
