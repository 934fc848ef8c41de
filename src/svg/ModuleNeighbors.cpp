// Kirvano::Neighbors: the colour nibbles of a neighbour word.
#include "svg/ModuleNeighbors.h"

namespace Kirvano {

uint32_t Neighbors::colorNibble(GoPoint point, BlackWhite c) const {
    const uint32_t word = nbBits[point.pt];
    return (c == BlackWhite::black ? word >> 8 : word >> 16) & 15;
}

}  // namespace Kirvano
