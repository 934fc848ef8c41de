// The board display diagnostic: when a board finds itself in a state that should not happen,
// it shows the position with a message and marked points in the user interface's board view
// (when there is one) and tells the user through the alert queue, then carries on.
#pragma once

#include "board/PointCode.h"

class BitBoard;
class GoBoard;
class PointSet;
class ViewContent;

// Hands content to the board view of the global user interface, if any. delay -1 returns at
// once; 0 posts the caption as a warning alert (never running the event loop inside a board
// operation); a positive delay pauses that many milliseconds. Answers true.
bool ShowBoard(const ViewContent& content, int delay);

// Shows a game board: the highlighted point (381 for none) gets the red dot, the points of
// set1, set2 and set3 the dots of bits 6, 5 and 4; a null message leaves the caption empty.
bool ShowGoBoard(const GoBoard& board, int point, const PointSet& set1, const PointSet& set2,
                 const PointSet& set3, const char* message, int delay);
bool ShowGoBoard(const GoBoard& board, const char* message, int delay);
bool ShowGoBoard(const GoBoard& board, const PointSet& set1, const char* message, int delay);
bool ShowGoBoard(const GoBoard& board, const PointSet& set1, const PointSet& set2,
                 const char* message, int delay);
bool ShowGoBoard(const GoBoard& board, int point, const char* message, int delay);
bool ShowGoBoard(const GoBoard& board, int point, const PointSet& set1, const char* message,
                 int delay);
bool ShowGoBoard(const GoBoard& board, int point, const PointSet& set1, const PointSet& set2,
                 const char* message, int delay);

// How the rules board reports a fault of its own state: shows board with point highlighted
// (381 for none) and the text of stringId as the caption, delay 0. The text is the user's
// language's; without a translation table loaded, the English text built in here.
bool ShowGoBoardFault(const GoBoard& board, int point, int stringId);

// The same for a fast board; its illegal points are marked too.
bool ShowBitBoard(const BitBoard& board, int point, const PointSet& set1, const PointSet& set2,
                  const PointSet& set3, const char* message, int delay);
bool ShowBitBoard(const BitBoard& board, const char* message, int delay);
bool ShowBitBoard(const BitBoard& board, const PointSet& set1, const char* message, int delay);
bool ShowBitBoard(const BitBoard& board, const PointSet& set1, const PointSet& set2,
                  const char* message, int delay);
bool ShowBitBoard(const BitBoard& board, int point, const char* message, int delay);
bool ShowBitBoard(const BitBoard& board, int point, const PointSet& set1, const char* message,
                  int delay);
bool ShowBitBoard(const BitBoard& board, int point, const PointSet& set1, const PointSet& set2,
                  const char* message, int delay);
