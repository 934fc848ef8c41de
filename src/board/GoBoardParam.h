// GoBoardParam: which game is played on a board: size, handicap, komi, rules kind, the rule
// flags the kind implies, and the coupon stack.
#pragma once

#include <cstdint>

#include "board/Coupon.h"

class String8;

// Rules kinds (GoBoardParam::rules).
enum RulesKind : int32_t {
    RulesSimple = 0,
    RulesJapanese = 1,
    RulesChinese = 2,
    RulesAgaTerritory = 3,
    RulesAgaArea = 4,
    RulesGoe = 5,
    RulesIgs = 6,
    RulesNz = 7,
};

struct GoBoardParam {
    // A 19-line even game under the simple rules, no coupons.
    GoBoardParam() : GoBoardParam(19, 0, RulesSimple, CouponStack(), 0.0) {}
    // Stores the numbers and the coupons, then the flags of the rules kind (any kind outside
    // 0..7 keeps the flags of kind 0 and is stored unchanged). The size is stored as given;
    // boards clamp it into 2..19.
    GoBoardParam(int size, int handicapStones, int rulesKind, const CouponStack& couponStack,
                 double komiPoints);

    // Stores rules and sets the flags as the constructor does; keeps the other fields.
    void ApplyRulesPresets(int rulesKind);
    // Copies every field.
    void CopyConstruct(const GoBoardParam& other) { *this = other; }
    void Assign(const GoBoardParam& other) { *this = other; }
    // True when every field is equal (komi as a double: a NaN komi is never equal), coupons
    // included.
    bool IsEqual(const GoBoardParam& other) const;

    int32_t boardSize;        // lines of the board, 2..19 for boards
    int32_t handicap;         // number of handicap stones
    double komi;              // komi in points
    int32_t rules;            // rules kind, 0..7 for the known kinds
    bool superKo;             // repeating an earlier whole-board position is illegal
    bool situational;         // the repetition test takes the side to play into account
    bool selfRemoval;         // suicide of more than one stone is allowed
    bool freeHandicap;        // free placement of handicap stones
    bool useAreaCounting;     // area counting
    bool countPassStones;     // pass stones are counted
    int32_t countHandicap;    // handicap counting: 0, 1 or -1
    int32_t passesToEndGame;  // consecutive passes that end the game
    bool whitePlaysLastMove;  // white plays the last move
    CouponStack coupons;      // coupon stack of the game
};

// Clears text and sets the name of a rules kind ("Simple" for any unknown kind). With
// translated, the Japanese and both AGA kinds take the current language's text.
void RulesName(int rulesKind, String8& text, bool translated);

// Returns the rules kind a free text names (case-insensitive substring tests, later ones
// overriding earlier ones); 0 when it names none.
int RulesKindFromText(const String8& text);
