// Games arrays full of named games, for the tests and the bench of unique game names.
#pragma once

#include "game/GameContest.h"
#include "game/GamesArray.h"
#include "tree/Node.h"

// Appends games named base followed by the suffixes of from..to (1 a, 2 b, ..., 27 aa).
inline void AddNamedGames(GamesArray& games, const char* base, int from, int to) {
    for (int n = from; n <= to; ++n) {
        String8 name(base), suffix;
        GameNameSuffix(n, suffix);
        name.Append(suffix);
        Node* root = Node::NewRoot();
        Node::SetText(root, prop::gameName, name);
        games.AddGame(root);
    }
}
