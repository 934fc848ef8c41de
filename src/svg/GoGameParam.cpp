// GoGameParam: the presets table of the rules sets.
#include "svg/GoGameParam.h"

namespace Kirvano {

namespace {

struct Preset {
    bool superKo, situational, selfRemoval, freeHandicap, useAreaCounting, countPassStones;
    int64_t countHandicap, passesToEndGame;
    bool whitePlaysLastMove;
};

// By GoRules raw value.
constexpr Preset kPresets[] = {
    {true, false, true, true, true, false, 0, 2, false},       // simple
    {false, false, false, false, false, false, 0, 2, false},   // japanese
    {true, false, false, false, true, false, 1, 2, false},     // chinese
    {true, true, false, false, false, true, 0, 2, true},       // agaTerr
    {true, true, false, false, true, false, -1, 2, true},      // agaArea
    {true, true, true, true, true, false, 0, 4, false},        // ing
    {false, false, false, false, false, false, 0, 3, false},   // igs
    {true, true, true, true, true, false, 0, 3, false},        // nz
};

}  // namespace

std::optional<GoRules> goRulesFromRaw(int64_t raw) {
    if (raw >= 0 && raw <= 7) return GoRules(raw);
    return std::nullopt;
}

GoGameParam::GoGameParam(int64_t size, int64_t handicapStones, double komiPoints,
                         GoRules rulesSet)
    : boardSize(size), handicap(handicapStones), komi(komiPoints), rules(rulesSet) {
    const Preset& p = kPresets[size_t(rulesSet)];
    superKo = p.superKo;
    situational = p.situational;
    selfRemoval = p.selfRemoval;
    freeHandicap = p.freeHandicap;
    useAreaCounting = p.useAreaCounting;
    countPassStones = p.countPassStones;
    countHandicap = p.countHandicap;
    passesToEndGame = p.passesToEndGame;
    whitePlaysLastMove = p.whitePlaysLastMove;
}

GoGameParam::GoGameParam(int64_t size, int64_t handicapStones, double komiPoints,
                         int64_t rawRules)
    : GoGameParam(size, handicapStones, komiPoints,
                  rawRules >= 1 && rawRules <= 7 ? GoRules(rawRules) : GoRules::simple) {}

}  // namespace Kirvano
