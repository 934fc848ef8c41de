// ViewData: choosing the part of the board a diagram shows, and the picture of a scoring result.
#include <algorithm>

#include "board/GoBoardConst.h"
#include "board/Territory.h"
#include "board/ViewData.h"

namespace {

bool StartsWithDigit(const String8& text) {
    return text[0] >= '0' && text[0] <= '9';
}

// The rectangle of one column (vertical) or row of rect, lines from..to.
PointRect Lines(const PointRect& rect, bool columns, int from, int to) {
    return columns ? PointRect::FromSides(from, to, rect.m_top, rect.m_bottom)
                   : PointRect::FromSides(rect.m_left, rect.m_right, from, to);
}

}  // namespace

// Grows the rectangle along one axis (columns or rows) until it spans minSize lines.
static void GrowToMin(const ViewData& view, PointRect& box, bool columns, int minSize) {
    const int size = view.boardSize;
    int8_t& low = columns ? box.m_left : box.m_top;
    int8_t& high = columns ? box.m_right : box.m_bottom;
    while (high - low + 1 < minSize) {
        const int missing = minSize - (high - low + 1);
        if (low == 1) {
            high = int8_t(minSize);
        } else if (high == size) {
            low = int8_t(size - minSize + 1);
        } else if (missing == 1) {
            const int before = view.CountStonesAndStars(Lines(box, columns, low - 1, low - 1));
            const int after = view.CountStonesAndStars(Lines(box, columns, high + 1, high + 1));
            if (before >= after) {
                --low;
            } else {
                ++high;
            }
        } else {
            const int l = view.CountStonesAndStars(Lines(box, columns, low - 1, low));
            const int r = view.CountStonesAndStars(Lines(box, columns, high, high + 1));
            if (high - low + 1 <= 2 || (l == 0) == (r == 0)) {
                --low;
                ++high;
            } else if (l != 0) {
                --low;
            } else {
                ++high;
            }
        }
    }
}

// One step of the growth toward maxSize along one axis: each side moves out by one line when
// its outermost line inside holds a stone or a star point.
static void GrowTowardStones(const ViewData& view, PointRect& box, bool columns, int maxSize) {
    const int size = view.boardSize;
    int8_t& low = columns ? box.m_left : box.m_top;
    int8_t& high = columns ? box.m_right : box.m_bottom;
    if (high - low + 1 < maxSize && low != 1 &&
        view.CountStonesAndStars(Lines(box, columns, low, low)) > 0) {
        --low;
    }
    if (high - low + 1 < maxSize && high != size &&
        view.CountStonesAndStars(Lines(box, columns, high, high)) > 0) {
        ++high;
    }
}

// Cuts one axis down to maxSize lines, keeping the edge side when the rectangle touches it.
static void CutToMax(PointRect& box, bool columns, int size, int maxSize) {
    int8_t& low = columns ? box.m_left : box.m_top;
    int8_t& high = columns ? box.m_right : box.m_bottom;
    if (high - low + 1 <= maxSize) return;
    if (low == 1) {
        high = int8_t(maxSize);
    } else {
        low = int8_t(size - maxSize + 1);
    }
}

bool ViewData::ChoosePartialBoard(int minSize, int maxSize, bool numbersOnly, int point) {
    const int size = boardSize;
    if (size < minSize) return true;
    PointRect box;
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
        if (StartsWithDigit(labels[*p]) || (!numbersOnly && (flags[*p] & FlagAnyMark))) {
            box.IncludePoint(*p);
        }
    }
    if (box.IsEmpty() && point != 0) box.IncludePoint(point);
    if (box.IsEmpty()) return false;
    if (maxSize == 0) maxSize = size;
    box.SnapToEdges(size, 5, maxSize);
    GrowToMin(*this, box, true, minSize);
    GrowToMin(*this, box, false, minSize);
    box.SnapToEdges(size, 5, maxSize);
    for (int round = 0; round < 2; ++round) {
        GrowTowardStones(*this, box, false, maxSize);
        GrowTowardStones(*this, box, true, maxSize);
    }
    box.SnapToEdges(size, 5, maxSize);
    CutToMax(box, true, size, maxSize);
    CutToMax(box, false, size, maxSize);
    layoutRect = box;
    shownRect = box;
    return true;
}

void ViewData::FillFromTerritory(const Territory& territory, bool withCaptures) {
    ClearPoints();
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        uint64_t word = FlagOnBoard;
        if (territory.sets[Territory::BlackStones].Contains(*p)) {
            word |= FlagBlack;
            if (territory.sets[Territory::WhiteArea].Contains(*p)) word |= FlagMinus;
        } else if (territory.sets[Territory::WhiteStones].Contains(*p)) {
            word |= FlagWhite;
            if (territory.sets[Territory::BlackArea].Contains(*p)) word |= FlagMinus;
        } else {
            word |= FlagEmpty;
        }
        flags[*p] = word;
    }
    MarkPoints(*this, territory.sets[Territory::BlackArea], FlagBlackArea);
    MarkPoints(*this, territory.sets[Territory::WhiteArea], FlagWhiteArea);
    MarkPoints(*this, territory.sets[Territory::Moyo], FlagFramework);
    MarkBordersOfSet(territory.sets[Territory::BlackArea], 0);
    MarkBordersOfSet(territory.sets[Territory::WhiteArea], 0);
    MarkPoints(*this, territory.sets[Territory::Unsettled], FlagUnsettled);
    MarkPoints(*this, territory.sets[Territory::KoBlack], FlagKoBlack);
    MarkPoints(*this, territory.sets[Territory::KoWhite], FlagKoWhite);
    MarkPoints(*this, territory.sets[Territory::Weak], FlagWeak);
    if (withCaptures) {
        PointSet dead = territory.sets[Territory::DeadStones];
        dead &= territory.sets[Territory::BlackArea];
        MarkPoints(*this, dead, FlagBlackTerritory);
        dead = territory.sets[Territory::DeadStones];
        dead &= territory.sets[Territory::WhiteArea];
        MarkPoints(*this, dead, FlagWhiteTerritory);
        MarkPoints(*this, territory.sets[Territory::MultipleCaptures], FlagDot5);
        MarkPoints(*this, territory.sets[Territory::Captures], FlagDot1);
    }
    MarkPoints(*this, territory.sets[Territory::ExtraBlack], FlagTintB);
    MarkPoints(*this, territory.sets[Territory::ExtraWhite], FlagTintA);
    MarkBordersOfSet(territory.sets[Territory::Bordered], 1);
}
