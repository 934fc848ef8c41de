// GoPoint: the diagram module's point code, colours and board walk.
//
// A point in column col and row row (both from 1, at most 19, row 1 at the top) has the code
// col + 20 * (row - 1), the core's numbering; 382 is the pass. The module keeps this model of
// a game apart from the core's, so its types live in namespace Kirvano.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kirvano {

// Board size of freshly made game parameters.
inline constexpr int64_t defaultBoardSize = 19;
// Number of point codes, 20 x 19.
inline constexpr int64_t numPoints = 380;
// 64-bit words of a point set: numPoints / 64 rounded up.
inline constexpr int64_t wordsPerSet = (numPoints + 63) / 64;
inline constexpr int64_t lastWordIndex = wordsPerSet - 1;
static_assert(wordsPerSet == 6 && lastWordIndex == 5);

struct GoPoint {
    // The pass move.
    static constexpr int64_t passCode = numPoints + 2;

    static constexpr GoPoint at(int64_t col, int64_t row) { return GoPoint{col + 20 * (row - 1)}; }
    constexpr int64_t column() const { return pt % 20; }
    constexpr int64_t row() const { return pt / 20 + 1; }
    constexpr bool isPass() const { return pt == passCode; }

    // The two-letter SGF text: empty for the pass; else the column letter (code mod 20, 'a' for
    // 1) then the row letter (code div 20 + 1). Codes that are neither a board point nor the
    // pass give "??" (no letter outside a..z is ever made).
    std::string sgfText() const;

    friend constexpr auto operator<=>(GoPoint a, GoPoint b) = default;

    int64_t pt = 0;  // the point code
};

// Stone colours. BlackWhite is a colour of a player; EmptyBlackWhite the content of a point.
enum class BlackWhite : int64_t { black = 1, white = 2 };
enum class EmptyBlackWhite : int64_t { empty = 0, black = 1, white = 2, bAndW = 3 };

// The colour of a raw value; none for a value other than 1 or 2.
std::optional<BlackWhite> blackWhiteFromRaw(int64_t raw);
// The content of a raw value; none outside 0..3.
std::optional<EmptyBlackWhite> emptyBlackWhiteFromRaw(int64_t raw);
constexpr EmptyBlackWhite toEmptyBlackWhite(BlackWhite c) {
    return c == BlackWhite::black ? EmptyBlackWhite::black : EmptyBlackWhite::white;
}

// A pair of values, one per colour.
template <typename T>
struct BWArray {
    T& operator[](BlackWhite c) { return c == BlackWhite::black ? black : white; }
    const T& operator[](BlackWhite c) const { return c == BlackWhite::black ? black : white; }
    friend bool operator==(const BWArray&, const BWArray&) = default;

    T black{};  // the value of black
    T white{};  // the value of white
};

// The walk over every point of a board, row by row from the top, each row left to right.
struct GoBoardIterator {
    explicit constexpr GoBoardIterator(int64_t size) : boardSize(size) {}
    // The next point; none once the walk is over (and on every later call).
    std::optional<GoPoint> next();

    int64_t row = 1;        // row of the next point; past boardSize at the end
    int64_t col = 1;        // column of the next point
    int64_t boardSize = 0;  // lines of the board; below 1 walks nothing
};

// Every point of the walk over a board of size, in walk order.
std::vector<GoPoint> boardWalk(int64_t size);

}  // namespace Kirvano
