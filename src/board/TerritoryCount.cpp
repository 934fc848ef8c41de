// Territory: counting each colour's score with population counts over the point sets.
#include "board/Territory.h"

PointSet Territory::ClaimedBy(int colour) const {
    return (sets[colour - 1] & Board()) - sets[2 - colour];
}

float Territory::CountColor(int colour, int toPlay, bool japanese, ScoreParts& parts) const {
    parts = ScoreParts();
    if (colour != 1 && colour != 2) return 0;
    const int opponent = 3 - colour;
    const PointSet claimed = ClaimedBy(colour);
    parts.territory = (claimed - sets[BlackStones + colour - 1]).Count();
    parts.dead = (claimed & sets[BlackStones + opponent - 1]).Count();
    parts.prisoners = prisoners[colour - 1];
    parts.komi = colour == 2 ? -float(komiBonus) / 16.0f : 0.0f;
    if (!japanese) parts.extra = conceded[opponent - 1] + (colour == 1 && toPlay == 2 ? 1 : 0);
    parts.totalWithoutExtra = float(parts.territory + parts.dead + parts.prisoners) + parts.komi;
    return parts.totalWithoutExtra + float(parts.extra);
}

float Territory::ScoreDifference(int toPlay, bool japanese) const {
    ScoreParts parts;
    const float white = CountColor(2, toPlay, japanese, parts);
    const float black = CountColor(1, toPlay, japanese, parts);
    return black - white;
}

void Territory::AddStonesToArea() {
    sets[BlackArea] |= sets[BlackStones] - sets[WhiteArea];
    sets[WhiteArea] |= sets[WhiteStones] - sets[BlackArea];
}

float Territory::AreaCount(int colour, int& count, float& komi, int& extra) const {
    count = 0;
    komi = 0;
    extra = 0;
    if (colour != 1 && colour != 2) return 0;
    count = ClaimedBy(colour).Count();
    if (colour == 2) {
        komi = -float(komiBonus) / 16.0f;
        extra = handicap >= 2 ? handicap - 1 : 0;
    }
    return float(count) + komi + float(extra);
}

float Territory::QuickScore(bool territoryCount, int extra) const {
    const PointSet& board = Board();
    const PointSet& unsettled = sets[Unsettled];
    int x = 0;
    if (territoryCount) {
        const PointSet black = (sets[BlackArea] & board) - sets[BlackStones] - unsettled;
        const PointSet white = (sets[WhiteArea] & board) - sets[WhiteStones] - unsettled;
        x = extra + (black.Count() + (black & sets[WhiteStones]).Count()) -
            (white.Count() + (white & sets[BlackStones]).Count());
    } else {
        const PointSet black = (sets[BlackArea] & board) - sets[WhiteArea] - unsettled;
        const PointSet white = (sets[WhiteArea] & board) - sets[BlackArea] - unsettled;
        x = black.Count() - white.Count();
        if (handicap > 1) x -= handicap - 1;
    }
    return float(komiBonus) / 16.0f + float(x);
}
