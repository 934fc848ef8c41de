// Helpers of the view-fill tests: SGF lines of many moves without captures, the English texts
// of the translation file, the view options at their defaults, and the point lines of a dump.
#pragma once

#include <string>

#include "board/ScopedOption.h"
#include "foundation/Options.h"

class GameRecord;
class Node;

// An SGF game on 19 lines whose first `moves` moves fill the board from the edges (black from
// the bottom row up, white from the top row down, column by column) and capture nothing; tail
// is appended as further nodes before the closing parenthesis.
std::string LineOfMoves(int moves, const std::string& tail);
// Reads resources/language.tmx into the translation table (English is the language).
void LoadEnglishTexts();
// The caption line and the per-point lines of the record's view dump (the board picture left
// out).
std::string PointLines(const GameRecord& record);
// The node reached from node by steps first-child steps.
Node* Down(Node* node, int steps);

// The options of the position and markup fill at their defaults.
struct ViewOptions {
    ScopedOption properties{kOptShowProperties, 1};
    ScopedOption marks{kOptShowMarks, 1};
    ScopedOption territory{kOptShowTerritory, 1};
    ScopedOption ko{kOptShowKoPoint, 1};
    ScopedOption labels{kOptShowLabels, 1};
    ScopedOption zeroLib{kOptShowZeroLibBlocks, 0};
    ScopedOption resize{kOptResizePartialBoard, 0};
};

// Every option of the view fill at its default: the position and markup, figures, move numbers,
// variation letters, comments, guess marks and old markup.
struct ViewFillOptions : ViewOptions {
    ScopedOption showNumber{kOptShowMoveNumber, 1};
    ScopedOption numbers{kOptMoveNumbersToShow, 2};
    ScopedOption markOnly{kOptMarkNotNumber, 0};
    ScopedOption branches{kOptStartBranchesAt1, 0};
    ScopedOption print{kOptPrintNumbers, 1};
    ScopedOption diagram{kOptDiagramFlags, 4353};
    ScopedOption redDots{kOptHideRedDots, 1};
    ScopedOption cleanup{kOptCommentCleanup, 1};
    ScopedOption bRow{kOptCommentCleanupBRow, 0};
    ScopedOption translate{kOptCommentTranslate, 1};
    ScopedOption typography{kOptCommentTypography, 1};
    ScopedOption skipUnknown{kOptSkipUnknownProps, 0};
    ScopedOption previewStones{kOptEditLabelsShowStones, 1};
    ScopedOption radius{kOptGuessNearRadius, 5};
    ScopedOption autoMarkup{kOptAutoMarkup, 1};
    ScopedOption alternate{kOptMarkupAlternate, 0};
    ScopedOption uppercase{kOptMarkupUppercase, 0};
};
