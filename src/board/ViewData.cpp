// ViewData: construction, reset, labels and copies.
#include "board/ViewData.h"

#include "board/BitBoard.h"
#include "board/GoBoardConst.h"
#include "board/GoBoardView.h"
#include "board/ViewLabels.h"
#include "foundation/Assertion.h"
#include "foundation/TextBytes.h"

namespace {

using textbytes::IsLetter;

bool IsMarkChar(char c) {
    return c == '!' || c == '?';
}

}  // namespace

bool IsLetterLabel(const String8& text, char* letter) {
    const int k = IsLabelPrefix(text[0]) ? 1 : 0;
    const int n = text.Length();
    if (n <= k || !IsLetter(text[k])) return false;
    bool isLetter = n == k + 1;
    if (!isLetter && n >= k + 2 && text[k + 1] == ':') isLetter = true;
    if (!isLetter && n >= k + 3 && text[k + 2] == ':' && IsMarkChar(text[k + 1])) isLetter = true;
    if (!isLetter && n >= k + 4 && text[k + 3] == ':' && IsMarkChar(text[k + 1]) &&
        IsMarkChar(text[k + 2])) {
        isLetter = true;
    }
    if (isLetter && letter != nullptr) *letter = text[k];
    return isLetter;
}

ViewData::ViewData(int size) {
    matchFrame.Reset();
    viewFrame.Reset();
    Reset(size);
}

ViewData::ViewData(const BitBoard& board) : ViewData(kMaxBoardSize) {
    FromBitBoard(board);
}

void ViewData::Reset(int size) {
    boardSize = size;
    layoutRect = PointRect::WholeBoard(size);
    shownRect = PointRect::WholeBoard(size);
    ClearPoints();
    caption.Clear();
    watermark.Clear();
    extraText.Clear();
    extraNumber = 4;
    extraFlag = false;
    matchFrame.Reset();
    viewFrame.Reset();
    matchRegion.Clear();
    ClearLinesAndArrows();
}

void ViewData::ClearPoints() {
    for (int p = 0; p < kNumPointSlots; ++p) {
        flags[p] = 0;
        labels[p].Clear();
        numbers[p] = 0;
    }
    usedLetters = 0;
}

void ViewData::ClearLinesAndArrows() {
    lines.Clear();
    arrows.Clear();
}

void ViewData::FromBitBoard(const BitBoard& board) {
    Reset(board.boardSize);
    const int toPlay = board.toPlay;
    for (const int16_t* p = TablesForSize(boardSize).allPoints; *p != 0; ++p) {
        const int colour = board.b[*p];
        if (colour == Black || colour == White) {
            flags[*p] |= uint64_t(colour) | FlagOnBoard;
            continue;
        }
        flags[*p] |= FlagEmpty | FlagOnBoard;
        if (!board.IsLegal(CodedMove(*p, toPlay))) flags[*p] |= FlagIllegal;
    }
}

void ViewData::SetLabel(int point, const String8& text) {
    labels[point] = text;
    char letter = 0;
    if (IsLetterLabel(text, &letter)) usedLetters |= uint64_t(1) << (letter - 'A');
}

void ViewData::SetNumberLabel(int point, int n) {
    String8 text;
    text.AppendInt(n);
    SetLabel(point, text);
}

char ViewData::NextFreeLetter(bool upperFirst) const {
    const int last = upperFirst ? 'z' : 'Z';
    int letter = upperFirst ? 'A' : 'a';
    while (letter != last && (usedLetters & (uint64_t(1) << (letter - 'A'))) != 0) {
        letter = upperFirst ? NextLabelLetter(letter) : NextLabelLetterLowerFirst(letter);
    }
    return char(letter);
}

bool ViewData::LabelTextAt(int point, String8& out) const {
    LabelDisplayText(labels[point], out, true);
    return out.Length() > 0;
}

void ViewData::ContentChanged() {
    if (boardView != nullptr) boardView->Update();
}

void ViewData::CopyFrom(const ViewContent& src) {
    if (&src == this) return;
    boardSize = src.BoardSize();
    usedLetters = 0;
    for (int p = 0; p < kNumPointSlots; ++p) {
        flags[p] = src.PointFlags(p);
        SetLabel(p, src.PointLabel(p));
    }
    layoutRect = *src.LayoutRect();
    shownRect = *src.ShownRect();
    caption = src.Caption();
    watermark = src.Watermark();
    extraText = src.ExtraText();
    extraNumber = src.ExtraNumber();
    extraFlag = src.ExtraFlag();
    matchFrame = src.MatchFrame();
    viewFrame = src.ViewFrame();
    matchRegion = *src.MatchRegion();
    lines.Assign(*src.Lines());
    arrows.Assign(*src.Arrows());
}

void ViewData::CopyBoardFrom(const GoBoardView& view) {
    usedLetters = 0;
    for (int p = 0; p < kNumPointSlots; ++p) {
        flags[p] = view.CachedFlags(p);
        SetLabel(p, view.CachedLabel(p));
    }
    layoutRect = view.LaidOutRect();
    shownRect = PointRect::WholeBoard(boardSize);
    caption = view.CachedCaption();
    watermark = view.SecondText();
    extraText.Clear();
    extraNumber = 4;
    extraFlag = false;
    matchFrame = view.CachedMatchFrame();
    viewFrame = view.CachedViewFrame();
    matchRegion = view.CachedMatchRegion();
    ClearLinesAndArrows();
}

void ViewData::MarkPoints(ViewData& view, const PointSet& set, uint64_t bits) {
    set.ForEach([&](int p) {
        if (p < kNumPointSlots) view.flags[p] |= bits;
    });
}
