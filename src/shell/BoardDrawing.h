// What the board's drawings share: the board view's drawer, the board images and the board
// pictures draw their texts in one face and their arcs with one circle constant.
#pragma once

#include <numbers>

// The face of every text drawn on a board: labels, move numbers and coordinates.
inline constexpr const char* kBoardFace = "DejaVu Sans";
// Half a turn in radians, for the arcs of stones, marks and arrow heads.
inline constexpr double kPi = std::numbers::pi;
