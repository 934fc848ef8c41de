// The global user interface pointer.
#include "board/UserInterface.h"

#include <atomic>

namespace {
std::atomic<UserInterface*> g_userInterface{nullptr};
}  // namespace

UserInterface::UserInterface() {
    UserInterface* expected = nullptr;
    g_userInterface.compare_exchange_strong(expected, this);
}

UserInterface::~UserInterface() {
    UserInterface* expected = this;
    g_userInterface.compare_exchange_strong(expected, nullptr);
}

UserInterface* UserInterface::Global() {
    return g_userInterface.load();
}
