// String8 readers of board points. They live with the board's point text, which they call.
#include "board/PointFormat.h"
#include "board/PointText.h"
#include "foundation/String8.h"

int String8::ReadPoint(int& pos, int boardSize, bool noSgfLetters, bool allowLowercaseA1) const {
    SkipWhiteSpace(pos);
    return ParsePointText(*this, boardSize, &pos, noSgfLetters, allowLowercaseA1);
}

bool String8::ReadPointChecked(int& pos, int boardSize, int& point, bool noSgfLetters,
                               bool allowLowercaseA1) const {
    point = ReadPoint(pos, boardSize, noSgfLetters, allowLowercaseA1);
    return point != 381;  // the null point: nothing read
}

String8& String8::AppendPointText(int point, int boardSize) {
    FormatPoint(point, *this, boardSize);
    return *this;
}
