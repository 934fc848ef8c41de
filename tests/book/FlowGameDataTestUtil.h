// Helpers of the game-data and diagram flow tests: one line describing what a go or diagram
// flow holds, and the texts of generated game data.
#pragma once

#include <string>

#include "book/FlowDiagram.h"
#include "book/FlowGoData.h"

// "sz19 b ab[D4] aw[Q16] mv[C3 R17] mn1 base:g1 at1 to0", and for a diagram after it
// " vw[A1-T19] ok[D4C3;] bad[] lb[..] tr[..] ... w1 c6 txt[...]", empty fields left out.
std::string DescribeGameData(const FlowGoData& flow);
// The points as coordinates joined by blanks.
std::string PointsText(const List& points, int size);
// The "mv" value of count moves without captures on 19 lines: black fills rows from one
// edge, white from the other (count at most 300).
std::string QuietMoves(int count);
// The messages of a flow's element, joined with " / ".
std::string ErrorsOf(const Flow& flow);
