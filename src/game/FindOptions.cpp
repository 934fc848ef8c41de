// Find options: loading from and saving to the options registry.
#include "game/FindOptions.h"

#include "foundation/Options.h"

void FindOptions::Load() {
    onMainLine = Options::GetInt(kOptFindOnMainLine) != 0;
    inVariations = Options::GetInt(kOptFindInVariations) != 0;
    branchFirst = Options::GetInt(kOptFindBranchFirst) != 0;
    allGames = Options::GetInt(kOptFindAllGames) != 0;
    inRange = Options::GetInt(kOptFindInRange) != 0;
    fromNumber = Options::GetInt(kOptFindFromNumber);
    toNumber = Options::GetInt(kOptFindToNumber);
}

void FindOptions::Save() const {
    Options::SetInt(kOptFindOnMainLine, onMainLine ? 1 : 0);
    Options::SetInt(kOptFindInVariations, inVariations ? 1 : 0);
    Options::SetInt(kOptFindBranchFirst, branchFirst ? 1 : 0);
    Options::SetInt(kOptFindAllGames, allGames ? 1 : 0);
    Options::SetInt(kOptFindInRange, inRange ? 1 : 0);
    Options::SetInt(kOptFindFromNumber, fromNumber);
    Options::SetInt(kOptFindToNumber, toNumber);
}

void TakeOffFindMarkers(String8& text, bool& rightMove, bool& wrongMove) {
    if (text.LastChar() == '$') {
        text.SetLength(text.Length() - 1);
        rightMove = true;
    }
    if (text.LastChar() == '~') {
        text.SetLength(text.Length() - 1);
        wrongMove = true;
    }
}

void TextFindOptions::Load() {
    property = Options::GetInt(kOptFindPropID);
    Options::GetTextCopy(kOptFindString, text);
    caseSensitive = Options::GetInt(kOptCaseSensitive) != 0;
    matchEmphasis = Options::GetInt(kOptMatchEmphasis) != 0;
    findDouble = Options::GetInt(kOptFindDouble) != 0;
    moveAnnoNext = Options::GetInt(kOptFindMoveAnnoNext) != 0;
    rightMove = Options::GetInt(kOptFindRightMove) != 0;
    wrongMove = Options::GetInt(kOptFindWrongMove) != 0;
    // Markers a previous save left on the text come off first, so that they are not added
    // again on every load; the flags alone decide which markers the text carries.
    bool markedRight = false, markedWrong = false;
    TakeOffFindMarkers(text, markedRight, markedWrong);
    if (wrongMove) text.Append("~");
    if (rightMove) text.Append("$");
}

void TextFindOptions::Save() const {
    Options::SetInt(kOptFindPropID, property);
    Options::SetText(kOptFindString, text);
    Options::SetInt(kOptCaseSensitive, caseSensitive ? 1 : 0);
    Options::SetInt(kOptMatchEmphasis, matchEmphasis ? 1 : 0);
    Options::SetInt(kOptFindDouble, findDouble ? 1 : 0);
    Options::SetInt(kOptFindMoveAnnoNext, moveAnnoNext ? 1 : 0);
    Options::SetInt(kOptFindRightMove, rightMove ? 1 : 0);
    Options::SetInt(kOptFindWrongMove, wrongMove ? 1 : 0);
}
