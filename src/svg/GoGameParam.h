// GoRules and GoGameParam: the diagram module's rules sets and game parameters, each rules set
// with its presets.
#pragma once

#include <cstdint>
#include <optional>

#include "svg/GoPoint.h"

namespace Kirvano {

enum class GoRules : int64_t { simple, japanese, chinese, agaTerr, agaArea, ing, igs, nz };

// The rules of a raw value 0..7; none for any other value.
std::optional<GoRules> goRulesFromRaw(int64_t raw);

struct GoGameParam {
    // The parameters of a size, handicap and komi, with the presets of rules.
    GoGameParam(int64_t size, int64_t handicapStones, double komiPoints, GoRules rulesSet);
    // The same with a raw rules value: 1..7 select japanese..nz, every other value simple.
    GoGameParam(int64_t size, int64_t handicapStones, double komiPoints, int64_t rawRules);

    friend bool operator==(const GoGameParam&, const GoGameParam&) = default;

    int64_t boardSize = defaultBoardSize;  // board size
    int64_t handicap = 0;                  // handicap stones
    double komi = 0.0;                     // komi
    GoRules rules = GoRules::simple;       // rules set whose presets fill the fields below
    bool superKo = true;                   // positional repetition is forbidden
    bool situational = false;              // repetition is judged with the side to play
    bool selfRemoval = true;               // suicide is allowed
    bool freeHandicap = true;              // handicap stones are placed freely
    bool useAreaCounting = true;           // area scoring (else territory)
    bool countPassStones = false;          // a pass hands over a stone
    int64_t countHandicap = 0;             // adjustment for handicap stones in the count
    int64_t passesToEndGame = 2;           // consecutive passes that end the game
    bool whitePlaysLastMove = false;       // white makes the last move
};

}  // namespace Kirvano
