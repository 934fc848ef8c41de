#include "game/GameChangeScope.h"

#include <vector>

namespace {

// The roots of the open scopes, innermost last. Grows as deep as callers nest.
std::vector<Node*>& Stack() {
    static std::vector<Node*> stack;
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
    std::vector<Node*>& stack = Stack();
    if (stack.empty() || stack.back() != root) NotifyGameWillChange(root);
    stack.push_back(root);
}

GameChangeScope::~GameChangeScope() {
    std::vector<Node*>& stack = Stack();
    if (stack.empty()) return;
    Node* root = stack.back();
    stack.pop_back();
    if (stack.empty() || stack.back() != root) NotifyGameDidChange(root);
}

int GameChangeScope::Depth() {
    return int(Stack().size());
}
