// BoardViewData: the SVG writer's own copy of a diagram's display content: board size, the
// visible rectangle, and per point code (0..379) a flag word and a label text.
//
// Flag bits and point codes are the core's (board/ViewFlags.h, board/PointCode.h). Labels are
// stored as they are shown (UTF-8): colour prefix and ':' tail already removed.
//
// The visible rectangle rule, used by every reader: an empty visibleView (left > right) means
// the whole board. A rectangle reaching past the board is clipped to 1..boardSize, and one that
// keeps no point after clipping (top > bottom, or wholly off the board) also means the whole
// board, so readers never visit a code past the board or draw a rectangle of no size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "svg/GoPoint.h"
#include "svg/ModulePointRect.h"

namespace Kirvano {

class BoardViewData {
  public:
    static constexpr int kMinBoardSize = 2;
    static constexpr int kMaxBoardSize = 19;
    static constexpr int kSlots = 380;

    // Size 19, the empty visible rectangle, every flag 0 and every label empty.
    BoardViewData() = default;

    int64_t boardSize() const { return m_boardSize; }
    // Sets the board size; a size outside 2..19 is refused with an assertion message and false.
    [[nodiscard]] bool setBoardSize(int64_t size);
    // flags[index] = value; an index outside 0..379 is refused (assertion message, false).
    [[nodiscard]] bool setFlagsAt(int64_t index, uint64_t value);
    // string[index] = text; an index outside 0..379 is refused (assertion message, false).
    [[nodiscard]] bool setStringAt(int64_t index, std::string text);
    // visibleView = PointRect(left, right, top, bottom); a value outside -128..127 is refused
    // (assertion message, false, nothing changed).
    [[nodiscard]] bool setVisibleView(int64_t left, int64_t right, int64_t top, int64_t bottom);

    uint64_t flagsAt(int index) const { return m_flags[index]; }  // index 0..379
    const std::string& stringAt(int index) const { return m_string[index]; }
    const PointRect& visibleView() const { return m_visibleView; }
    const std::string& caption() const { return m_caption; }
    void setCaption(std::string text) { m_caption = std::move(text); }
    uint64_t usedLetters() const { return m_usedLetters; }
    void setUsedLetters(uint64_t mask) { m_usedLetters = mask; }
    std::vector<GoPoint>& lines() { return m_lines; }
    const std::vector<GoPoint>& lines() const { return m_lines; }
    std::vector<GoPoint>& arrows() { return m_arrows; }
    const std::vector<GoPoint>& arrows() const { return m_arrows; }

    // The rectangle the readers visit: visibleView by the rule above, always non-empty and
    // inside 1..boardSize.
    PointRect shownRect() const;
    // OR of the flag words of the points of shownRect().
    uint64_t flagsInView() const;
    // The hundred by which move numbers in labels are shortened: over the numeric labels of
    // shownRect() (0 skipped), with min and max the smallest and largest: 0 when min < 101,
    // else h = (min - 1) / 100 when (max - 1) / 100 is h or h + 1, else 0.
    int64_t labelHundred() const;

  private:
    int64_t m_boardSize = 19;                 // 2..19
    std::string m_caption;                    // caption (the writer does not read it)
    std::array<uint64_t, kSlots> m_flags{};   // flag word per point code
    std::array<std::string, kSlots> m_string; // label text per point code; empty: none
    uint64_t m_usedLetters = 0;               // letters used as labels (not read)
    std::vector<GoPoint> m_lines;             // line end points (not read)
    std::vector<GoPoint> m_arrows;            // arrow end points (not read)
    PointRect m_visibleView;                  // the part of the board to export; empty: all
};

}  // namespace Kirvano
