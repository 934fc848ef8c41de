// GoPoint: SGF text, colour raw values and the board walk.
#include "svg/GoPoint.h"

namespace Kirvano {

std::string GoPoint::sgfText() const {
    if (isPass()) return {};
    const int64_t col = pt % 20;
    const int64_t rowIndex = pt / 20;
    if (pt < 0 || col < 1 || rowIndex > 25) return "??";
    return {char('a' + col - 1), char('a' + rowIndex)};
}

std::optional<BlackWhite> blackWhiteFromRaw(int64_t raw) {
    if (raw == 1 || raw == 2) return BlackWhite(raw);
    return std::nullopt;
}

std::optional<EmptyBlackWhite> emptyBlackWhiteFromRaw(int64_t raw) {
    if (raw >= 0 && raw <= 3) return EmptyBlackWhite(raw);
    return std::nullopt;
}

std::optional<GoPoint> GoBoardIterator::next() {
    if (row > boardSize) return std::nullopt;
    const GoPoint result{20 * (row - 1) + col};
    if (col < boardSize) {
        ++col;
    } else {
        col = 1;
        ++row;
    }
    return result;
}

std::vector<GoPoint> boardWalk(int64_t size) {
    std::vector<GoPoint> points;
    GoBoardIterator walk(size);
    while (auto p = walk.next()) points.push_back(*p);
    return points;
}

}  // namespace Kirvano
