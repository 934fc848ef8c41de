// ViewData: the display model of one board picture, the only implementation of ViewContent.
//
// Label conventions: a first character '*', '-' or '`' selects the label colour and is not
// shown; everything from the first ':' on is hidden; a letter label is one letter, optionally
// followed by one or two of '!' '?', optionally followed by ':' and any text.
#pragma once

#include <cstdint>

#include "board/PointCode.h"
#include "board/PointRect.h"
#include "board/PointSet.h"
#include "board/ViewContent.h"
#include "board/ViewFlags.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class BitBoard;
class GoBoard;
struct Territory;

class ViewData : public ViewContent {
  public:
    // An empty model for a board size.
    explicit ViewData(int size);
    ViewData(const ViewData&) = delete;
    ViewData& operator=(const ViewData&) = delete;
    ~ViewData() override = default;

    // A model of the position of a game board (FromGoBoard).
    explicit ViewData(const GoBoard& board);
    // A model of the position of a fast board (FromBitBoard).
    explicit ViewData(const BitBoard& board);

    // --- ViewContent --------------------------------------------------------------------------
    int32_t BoardSize() const override { return boardSize; }
    const PointRect* LayoutRect() const override { return &layoutRect; }
    const PointRect* ShownRect() const override { return &shownRect; }
    const String8& Caption() const override { return caption; }
    const String8& Watermark() const override { return watermark; }
    const String8& ExtraText() const override { return extraText; }
    int32_t ExtraNumber() const override { return extraNumber; }
    bool ExtraFlag() const override { return extraFlag; }
    uint64_t PointFlags(int point) const override { return flags[point]; }
    const String8& PointLabel(int point) const override { return labels[point]; }
    int32_t PointNumber(int point) const override { return numbers[point]; }
    // Copies flags, labels (rebuilding the used letters), rectangles, texts, frames, region,
    // lines and arrows of src. Numbers are not copied; the attached view stays.
    void CopyFrom(const ViewContent& src) override;
    // Takes the cached words, labels, rectangle, caption, frames and region of a board view;
    // the board size stays and the lines and arrows are emptied.
    void CopyBoardFrom(const GoBoardView& view) override;
    // Calls Update of the attached view; nothing when none is attached.
    void ContentChanged() override;
    LocalCoord MatchFrame() const override { return matchFrame; }
    LocalCoord ViewFrame() const override { return viewFrame; }
    const PointSet* MatchRegion() const override { return &matchRegion; }
    const List* Lines() const override { return &lines; }
    const List* Arrows() const override { return &arrows; }
    void SetBoardView(GoBoardView* view) override { boardView = view; }

    // --- Making and clearing --------------------------------------------------------------------
    // Back to the empty model of a size (the attached view stays).
    void Reset(int size);
    // Every flag word 0, label empty, number 0; no letter in use.
    void ClearPoints();
    void ClearLinesAndArrows();
    // Resets to the board's size, then gives every board point the board's colour field and
    // bit 36.
    void FromGoBoard(const GoBoard& board);
    // Resets to the board's size, then gives every board point its colour and bit 36; empty
    // points where the side to play may not play also get bit 55.
    void FromBitBoard(const BitBoard& board);

    // --- Labels ----------------------------------------------------------------------------------
    // The label becomes a copy of text; a letter label marks its letter as used.
    void SetLabel(int point, const String8& text);
    // SetLabel with the decimal text of n.
    void SetNumberLabel(int point, int n);
    // The first letter not in use, capitals first when upperFirst; the last candidate (z or Z)
    // when every other letter is in use.
    char NextFreeLetter(bool upperFirst) const;
    // out = the displayed text of the label; true when it is not empty.
    bool LabelTextAt(int point, String8& out) const;
    // Sets labels from the TAB-separated text form (letter entries "A=D4 Q16", point entries
    // "D10=ko"). Points in excluded (when given) are skipped; skipLetters skips every letter.
    void SetLabelsFromText(const String8& text, const PointSet* excluded, bool skipLetters);
    // Writes the labels in the text form; lettersOnly leaves out every other label.
    void LabelsToText(String8& out, bool lettersOnly) const;

    // --- Further operations ------------------------------------------------------------------
    // ORs bits into the word of every member of set.
    static void MarkPoints(ViewData& view, const PointSet& set, uint64_t bits);
    // Clears bits in all 380 words.
    void ClearFlagBits(uint64_t bits);
    // OR of the words of all board points.
    uint64_t UnionOfFlags() const;
    // OR of the words of the points inside shownRect; 0 when it is empty.
    uint64_t UnionOfFlagsInRect() const;
    // When point holds a stone, ORs bits into every stone of its block.
    void MarkBlock(const GoBoard& board, int point, uint64_t bits);
    // When point holds a stone, labels every stone of its block.
    void LabelBlock(const GoBoard& board, int point, const String8& text);
    // Keeps move-number labels (bit 31) up to their first blank; clears every other label.
    void KeepNumberLabels();
    // Gives the points of the list without a label the letters A, B, ... in turn.
    void LabelPointsWithLetters(const List& points);
    // The same for a list of CodedMove words.
    void LabelMovesWithLetters(const List& moves);
    // Numbers the points of the list from 1, adding small stones of the movers; colour 1 or 2
    // alternates after every element, 4 adds no stones.
    void NumberPoints(const List& points, int colour);
    // The same for a list of CodedMove words, the stone colour from each move.
    void NumberMoves(const List& moves);
    // Border bits between members of set and the other board points; variant 1 also sets the
    // coloured border bits.
    void MarkBordersOfSet(const PointSet& set, uint8_t variant);
    // The same with the points whose word has bit as members.
    void MarkBordersOfBit(uint64_t bit, uint8_t variant);
    // Sets shownRect around the content, snapped to edges within four lines.
    void FitShownRect();
    // Points of rect holding a stone or being star points.
    int CountStonesAndStars(const PointRect& rect) const;
    // Chooses the part of the board to lay out and show around numbers and marks.
    bool ChoosePartialBoard(int minSize, int maxSize, bool numbersOnly, int point);
    // Fills the model from a scoring result.
    void FillFromTerritory(const Territory& territory, bool withCaptures);
    // Every label empty, every number 0, no letter in use; flags unchanged.
    void ClearLabels();

    // --- Data ------------------------------------------------------------------------------------
    int32_t boardSize = 19;                // 2..19
    PointRect layoutRect;                  // part of the board a view lays out
    PointRect shownRect;                   // part of the board shown
    String8 caption;                       // caption text of the picture
    String8 watermark;                     // annotation symbols of the position
    String8 extraText;                     // empty unless copied from another content
    int32_t extraNumber = 4;               // 4 unless copied from another content
    bool extraFlag = false;                // false unless copied from another content
    GoBoardView* boardView = nullptr;      // attached view or null; not owned
    uint64_t flags[kNumPointSlots] = {};   // display flag word per point code
    String8 labels[kNumPointSlots];        // label per point code; empty: none
    int32_t numbers[kNumPointSlots] = {};  // number per point code; kept 0
    uint64_t usedLetters = 0;              // bit (c - 'A') for each letter c used as a letter label
    LocalCoord matchFrame;                 // frame of the pattern match in the shown game
    LocalCoord viewFrame;                  // frame in which the board is viewed
    PointSet matchRegion;                  // points of the pattern match
    List lines;                            // point pairs to join with lines; -1 switches colour
    List arrows;                           // point pairs to join with arrows

  private:
    // Shared by the two move-list letter and number operations.
    void LabelWithLetters(const List& list, bool moves);
    void NumberList(const List& list, int colour, bool moves);
};

// True when text, after an optional colour prefix, is a letter label; letter gets the letter.
bool IsLetterLabel(const String8& text, char* letter);
