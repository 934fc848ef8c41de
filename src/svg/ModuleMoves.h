// The diagram module's two move types: CodedMove (a move or stone placement as handed in) and
// GoMove (a point and a player).
#pragma once

#include <string>

#include "svg/GoPoint.h"

namespace Kirvano {

struct CodedMove {
    friend bool operator==(const CodedMove&, const CodedMove&) = default;

    GoPoint point;                                     // where; stored unchecked
    EmptyBlackWhite player = EmptyBlackWhite::empty;   // who
    bool isAddStone = false;                           // a stone placed rather than played
    bool isRemoveStone = false;                        // a stone taken away
    bool isIllegalPoint = false;                       // a point marked as illegal
    EmptyBlackWhite toPlayAfterMove = EmptyBlackWhite::empty;  // side to play afterwards
};

struct GoMove {
    // "B" or "W", a blank, then the SGF text of the point (nothing after the blank for a pass).
    std::string text() const;
    friend bool operator==(const GoMove&, const GoMove&) = default;

    GoPoint point;                         // where
    BlackWhite player = BlackWhite::black; // who
};

}  // namespace Kirvano
