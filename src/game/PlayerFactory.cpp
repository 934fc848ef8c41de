// The base factory's mapping of a player name to a kind.
#include "game/PlayerFactory.h"

#include "foundation/String8.h"

bool PlayerFactory::PlayerTypeOfName(const String8& name, int& kind) {
    for (int candidate = 5; candidate <= 12; ++candidate) {
        String8 kindName;
        if (!PlayerName(candidate, kindName) || kindName.IsEmpty()) continue;
        if (name.Contains(kindName.Text(), false)) {
            kind = candidate;
            return true;
        }
    }
    return false;
}
