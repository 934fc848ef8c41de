// GoMove text.
#include "svg/ModuleMoves.h"

namespace Kirvano {

std::string GoMove::text() const {
    return std::string(player == BlackWhite::black ? "B " : "W ") + point.sgfText();
}

}  // namespace Kirvano
