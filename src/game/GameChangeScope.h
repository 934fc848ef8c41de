// The game-change bracket: every edit of a game's tree or game information runs inside a
// GameChangeScope on the game's root, so the observers of the game's file hear once that the
// game will change and, when the outermost scope for it ends, that it did change.
//
// The notices go to hooks that the games library installs when it starts; without them the
// bracket keeps its stack and tells nobody. Main thread only.
#pragma once

class Node;

struct GameChangeHooks {
    void (*gameWillChange)(Node* root) = nullptr;
    void (*gameDidChange)(Node* root) = nullptr;
};

// The installed hooks (null until the games library installs its own; tests install recorders).
GameChangeHooks& GetGameChangeHooks();

// Sends the will-change / did-change notice for root through the hooks, when installed.
void NotifyGameWillChange(Node* root);
void NotifyGameDidChange(Node* root);

// Entering sends NotifyGameWillChange (root) unless root is already the top entry of the one
// global stack, then pushes root. Leaving pops it and sends NotifyGameDidChange (root) unless the
// entry now on top is root too. Nested scopes on one root therefore send one pair; a scope for
// another root inside them sends its own pair. The stack grows as deep as callers nest, and the
// pairs stay balanced at any depth.
class GameChangeScope {
public:
    explicit GameChangeScope(Node* root);
    ~GameChangeScope();
    GameChangeScope(const GameChangeScope&) = delete;
    GameChangeScope& operator=(const GameChangeScope&) = delete;

    // Entries on the global stack (for tests).
    static int Depth();
};
