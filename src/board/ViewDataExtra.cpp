// ViewData: clearing, unions, numbering and lettering, borders and the shown part of a board.
#include "board/GoBoardConst.h"
#include "board/ViewData.h"
#include "board/ViewLabels.h"
#include "foundation/Assertion.h"
#include "foundation/TextBytes.h"

namespace {

using textbytes::IsBlank;

// Border bit of p toward its neighbour p + direction.
uint64_t BorderBitToward(int direction) {
    switch (direction) {
        case DirLeft:
            return FlagBorderLeft;
        case DirUp:
            return FlagBorderUp;
        case DirRight:
            return FlagBorderRight;
        default:
            return FlagBorderDown;
    }
}

// The coloured border bit of the same side as a border bit.
uint64_t ColoredBorder(uint64_t border) {
    return border << 20;
}

// The small stone a numbered point gets: for a move list white unless the mover is black; for
// a point list by the colour (none for 4).
uint64_t SmallStoneOf(int colour, bool moves) {
    if (colour == Black) return FlagSmallBlack;
    if (moves || colour == White) return FlagSmallWhite;
    return 0;
}

int PointOfElement(int64_t value, bool moves) {
    return moves ? CodedMove::FromWord(int32_t(value)).point : int(value);
}

}  // namespace

void ViewData::ClearLabels() {
    for (int p = 0; p < kNumPointSlots; ++p) {
        labels[p].Clear();
        numbers[p] = 0;
    }
    usedLetters = 0;
}

void ViewData::ClearFlagBits(uint64_t bits) {
    for (uint64_t& word : flags) word &= ~bits;
}

uint64_t ViewData::UnionOfFlags() const {
    uint64_t all = 0;
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) all |= flags[*p];
    return all;
}

uint64_t ViewData::UnionOfFlagsInRect() const {
    if (shownRect.IsEmpty()) return 0;
    uint64_t all = 0;
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        if (shownRect.Contains(*p)) all |= flags[*p];
    }
    return all;
}

void ViewData::KeepNumberLabels() {
    for (int p = 0; p < kNumPointSlots; ++p) {
        String8& label = labels[p];
        if (!(flags[p] & FlagMoveNumber)) {
            label.Clear();
            continue;
        }
        for (int i = 0; i < label.Length(); ++i) {
            if (IsBlank(label[i])) {
                label.Truncate(i);
                break;
            }
        }
    }
    usedLetters = 0;
}

void ViewData::LabelWithLetters(const List& list, bool moves) {
    int letter = 'A';
    for (ListIterator it(list); it; ++it) {
        const int p = PointOfElement(*it, moves);
        if (p < 1 || p >= kNumPointSlots || labels[p].Length() > 0) continue;
        const char one[2] = {char(letter), '\0'};
        SetLabel(p, String8(one));
        letter = NextLabelLetter(letter);
    }
}

void ViewData::LabelPointsWithLetters(const List& points) {
    LabelWithLetters(points, false);
}

void ViewData::LabelMovesWithLetters(const List& moves) {
    LabelWithLetters(moves, true);
}

void ViewData::NumberList(const List& list, int colour, bool moves) {
    ClearFlagBits(FlagSmallBlack | FlagSmallWhite | FlagDiagramCircle);
    int number = 1;
    String8 text;
    for (ListIterator it(list); it; ++it) {
        const int p = PointOfElement(*it, moves);
        if (IsSpecialPoint(p)) {
            ++number;
        } else if (p >= 1 && p < kNumPointSlots) {
            text.Clear();
            if (labels[p].Length() > 0 && !(number == 1 && labels[p] == "A")) {
                text = labels[p];
                text.AppendChar(' ');
            }
            text.AppendInt(number);
            SetLabel(p, text);
            if ((flags[p] & FlagEmpty) && !(flags[p] & (FlagSmallBlack | FlagSmallWhite))) {
                flags[p] |= SmallStoneOf(
                    moves ? int(CodedMove::FromWord(int32_t(*it)).player) : colour, moves);
            }
            ++number;
        }
        if (colour == Black || colour == White) colour = Opponent(colour);
    }
}

void ViewData::NumberPoints(const List& points, int colour) {
    NumberList(points, colour, false);
}

void ViewData::NumberMoves(const List& moves) {
    NumberList(moves, 0, true);
}

void ViewData::MarkBordersOfSet(const PointSet& set, uint8_t variant) {
    const GoBoardConstTables& tables = TablesForSize(boardSize);
    for (const int16_t* p = tables.allPoints; *p != 0; ++p) {
        const bool inside = set.Contains(*p);
        for (const int16_t* q = tables.neighbours4[*p]; *q != 0; ++q) {
            if (set.Contains(*q) == inside) continue;
            const uint64_t border = BorderBitToward(*q - *p);
            flags[*p] |= border;
            if (variant == 1) flags[*p] |= ColoredBorder(border);
        }
    }
}

void ViewData::MarkBordersOfBit(uint64_t bit, uint8_t variant) {
    PointSet members;
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        if (flags[*p] & bit) members.Add(*p);
    }
    MarkBordersOfSet(members, variant);
}

void ViewData::FitShownRect() {
    constexpr uint64_t kIgnored =
        FlagEmpty | FlagDimmed | FlagSelected | FlagOnBoard | FlagNoStarPoint;
    PointRect box;
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        if ((flags[*p] & ~kIgnored) != 0 || labels[*p].Length() > 0) box.IncludePoint(*p);
    }
    if (box.IsEmpty()) return;
    const int size = boardSize;
    box.m_left = int8_t(box.m_left <= 4 ? 1 : box.m_left - 1);
    box.m_top = int8_t(box.m_top <= 4 ? 1 : box.m_top - 1);
    box.m_right = int8_t(box.m_right > size - 4 ? size : box.m_right + 1);
    box.m_bottom = int8_t(box.m_bottom > size - 4 ? size : box.m_bottom + 1);
    shownRect = box;
}

int ViewData::CountStonesAndStars(const PointRect& rect) const {
    const uint32_t lines = StarPointLines(boardSize);
    int count = 0;
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        if (!rect.Contains(*p)) continue;
        if ((flags[*p] & (FlagBlack | FlagWhite)) || IsStarPoint(boardSize, lines, *p)) ++count;
    }
    return count;
}
