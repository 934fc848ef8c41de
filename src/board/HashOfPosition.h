// Hash codes of chosen stones of a rules board: the XOR of the stone codes of the given points
// that hold a stone, each under its colour. Empty and off-board points add nothing.
#pragma once

#include "board/HashCode.h"

class GoBoard;
class List;
class PointSet;

// The code of the stones on the points of the list (values are point codes).
HashCode HashOfPoints(const GoBoard& board, const List& points);
// The code of the stones on the members of the set, visited in increasing order.
HashCode HashOfSet(const GoBoard& board, const PointSet& set);
