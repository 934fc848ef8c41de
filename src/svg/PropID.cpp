// Kirvano::PropID raw values.
#include "svg/PropID.h"

namespace Kirvano {

std::optional<PropID> propIDFromRaw(int64_t raw) {
    if (raw == 0 || raw == 1 || (raw >= 21 && raw <= rawValue(PropID::last))) return PropID(raw);
    return std::nullopt;
}

}  // namespace Kirvano
