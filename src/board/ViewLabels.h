// Label texts and star points: the small questions every renderer of a board picture answers
// the same way.
#pragma once

#include "foundation/OptionIds.h"

#include <cstdint>

class String8;
class ViewContent;

// Whether c is a label colour prefix: '*', '-' or '`'.
constexpr bool IsLabelPrefix(char c) {
    return c == '*' || c == '-' || c == '`';
}

// Mask with bit n set for each line n (1-based) carrying star points, with the star-point
// options given (every value but 4 and 9 behaves as 5).
uint32_t StarPointLinesFor(int size, int hoshi9, int hoshi13);
// The same with the current options HoshiOn9x9 and HoshiOn13x13.
uint32_t StarPointLines(int size);
// Whether point is a star point of a board of size with the given line mask and options.
bool IsStarPointFor(int size, uint32_t lines, int point, int hoshi9, int hoshi13);
// The same with the current options.
bool IsStarPoint(int size, uint32_t lines, int point);

// out = label without its colour prefix (when stripPrefix) and cut before the first ':'.
void LabelDisplayText(const String8& label, String8& out, bool stripPrefix);
// False for the empty label; else whether the character after an optional prefix is not ':'.
bool LabelHasText(const String8& label);
// Colour code of a label's first character: '*' 24, '-' 48, '`' 47, else 0.
int LabelColorOfText(const String8& label);
// LabelColorOfText of the point's label.
int LabelColorOfPoint(const ViewContent& content, int point);
// The hundred shared by every numbered label of the board, or 0.
int DiagramMoveHundred(const ViewContent& content);

// The letter of the first letter entry of the label text form that lists point; 0 if none.
char FindLetterForPoint(const String8& text, int point, int size);
// The first point of the first letter entry for letter (case counts); 0 if none.
int FindPointForLetter(const String8& text, char letter, int size);
