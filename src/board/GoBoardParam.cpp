// Rules parameters: presets of the rules kinds, their names and the text parser.
#include "board/GoBoardParam.h"

#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

struct RulesPreset {
    const char* name;
    bool superKo, situational, selfRemoval, freeHandicap, useAreaCounting, countPassStones;
    int32_t countHandicap, passesToEndGame;
    bool whitePlaysLastMove;
};

// Indexed by rules kind; entry 0 is also the default of every unknown kind.
constexpr RulesPreset kPresets[] = {
    {"Simple", true, false, true, true, true, false, 0, 2, false},
    {"Japanese", false, false, false, false, false, false, 0, 2, false},
    {"Chinese", true, false, false, false, true, false, 1, 2, false},
    {"AGA (Territory)", true, true, false, false, false, true, 0, 2, true},
    {"AGA (Area)", true, true, false, false, true, false, -1, 2, true},
    {"GOE", true, true, true, true, true, false, 0, 4, false},
    {"IGS", false, false, false, false, false, false, 0, 3, false},
    {"NZ", true, true, true, true, true, false, 0, 3, false},
};
constexpr int kNumKinds = int(sizeof kPresets / sizeof kPresets[0]);

const RulesPreset& PresetOf(int rulesKind) {
    return kPresets[rulesKind >= 0 && rulesKind < kNumKinds ? rulesKind : 0];
}

}  // namespace

GoBoardParam::GoBoardParam(int size, int handicapStones, int rulesKind,
                           const CouponStack& couponStack, double komiPoints)
    : boardSize(size), handicap(handicapStones), komi(komiPoints), coupons(couponStack) {
    ApplyRulesPresets(rulesKind);
}

void GoBoardParam::ApplyRulesPresets(int rulesKind) {
    const RulesPreset& preset = PresetOf(rulesKind);
    rules = rulesKind;
    superKo = preset.superKo;
    situational = preset.situational;
    selfRemoval = preset.selfRemoval;
    freeHandicap = preset.freeHandicap;
    useAreaCounting = preset.useAreaCounting;
    countPassStones = preset.countPassStones;
    countHandicap = preset.countHandicap;
    passesToEndGame = preset.passesToEndGame;
    whitePlaysLastMove = preset.whitePlaysLastMove;
}

bool GoBoardParam::IsEqual(const GoBoardParam& other) const {
    return boardSize == other.boardSize && handicap == other.handicap && komi == other.komi &&
           rules == other.rules && superKo == other.superKo && situational == other.situational &&
           selfRemoval == other.selfRemoval && freeHandicap == other.freeHandicap &&
           useAreaCounting == other.useAreaCounting && countPassStones == other.countPassStones &&
           countHandicap == other.countHandicap && passesToEndGame == other.passesToEndGame &&
           whitePlaysLastMove == other.whitePlaysLastMove && coupons == other.coupons;
}

void RulesName(int rulesKind, String8& text, bool translated) {
    if (translated) {
        const int id = rulesKind == RulesJapanese       ? kStrRulesJapanese
                       : rulesKind == RulesAgaTerritory ? kStrRulesAgaTerritory
                       : rulesKind == RulesAgaArea      ? kStrRulesAgaArea
                                                        : 0;
        if (id != 0) {
            text = Translate(id);
            return;
        }
    }
    text = PresetOf(rulesKind).name;
}

int RulesKindFromText(const String8& text) {
    int kind = RulesSimple;
    if (text.ContainsNoCase("Japanese")) kind = RulesJapanese;
    if (text.ContainsNoCase("Chinese")) kind = RulesChinese;
    if (text.ContainsNoCase("AGA"))
        kind = text.ContainsNoCase("Area") ? RulesAgaArea : RulesAgaTerritory;
    if (text.ContainsNoCase("GOE") || text.ContainsNoCase("Ing")) kind = RulesGoe;
    if (text.ContainsNoCase("IGS")) kind = RulesIgs;
    if (text.ContainsNoCase("NZ")) kind = RulesNz;
    return kind;
}
