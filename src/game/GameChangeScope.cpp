#include "game/GameChangeScope.h"

#include "foundation/Assertion.h"

namespace {

constexpr int kStackCapacity = 8;

struct ChangeStack {
    Node* entries[kStackCapacity] = {};
    int count = 0;     // entries held, at most kStackCapacity
    int overflow = 0;  // scopes entered past the capacity, not held
};

ChangeStack& Stack() {
    static ChangeStack stack;
    return stack;
}

}  // namespace

GameChangeHooks& GetGameChangeHooks() {
    static GameChangeHooks hooks;
    return hooks;
}

void NotifyGameWillChange(Node* root) {
    if (GetGameChangeHooks().gameWillChange) GetGameChangeHooks().gameWillChange(root);
}

void NotifyGameDidChange(Node* root) {
    if (GetGameChangeHooks().gameDidChange) GetGameChangeHooks().gameDidChange(root);
}

GameChangeScope::GameChangeScope(Node* root) {
    ChangeStack& stack = Stack();
    if (stack.count == kStackCapacity) {
        CheckAssertion(0, "GameChangeScope: nesting deeper than 8", __FILE__, __LINE__);
        ++stack.overflow;
        return;
    }
    if (stack.count == 0 || stack.entries[stack.count - 1] != root) NotifyGameWillChange(root);
    stack.entries[stack.count++] = root;
}

GameChangeScope::~GameChangeScope() {
    ChangeStack& stack = Stack();
    if (stack.overflow > 0) {
        --stack.overflow;
        return;
    }
    if (stack.count == 0) return;
    Node* root = stack.entries[--stack.count];
    stack.entries[stack.count] = nullptr;
    if (stack.count == 0 || stack.entries[stack.count - 1] != root) NotifyGameDidChange(root);
}

int GameChangeScope::Depth() {
    return Stack().count + Stack().overflow;
}
