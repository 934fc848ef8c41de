// GoDiagram: the note of a printed diagram, which tells the moves the board cannot show as
// numbered stones: tenuki runs ("10, 12: tenuki"), ko retakes ("ko retake: 20, 24, 28"), and
// moves on points where an earlier stone stood ("7 at 1", "9 at ^Tb", "15 at D4").
#include "board/BitBoard.h"
#include "board/PointFormat.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

// "; " when the note is not empty, then the move number.
void AppendEntry(MoveNotes& notes, int number) {
    GoDiagram::AppendSemicolonSeparator(notes.text);
    notes.text.AppendInt(number);
}

// ": " and the text of id in the notes' language.
void AppendText(MoveNotes& notes, int id) {
    notes.text.Append(": ");
    notes.text.Append(TranslateTo(id, notes.language));
}

// Whether some block of colour next to the empty point p is in atari.
bool TouchesBlockInAtari(const BitBoard& board, int p, int colour, int* blocks) {
    int16_t anchors[5];
    board.AdjacentBlocks(p, colour, anchors);
    int count = 0;
    bool inAtari = false;
    for (int i = 0; anchors[i] != 0; ++i, ++count) {
        if (board.InAtari(anchors[i])) inAtari = true;
    }
    if (blocks != nullptr) *blocks = count;
    return inAtari;
}

}  // namespace

void GoDiagram::AppendSemicolonSeparator(String8& text) {
    if (!text.IsEmpty()) text.Append("; ");
}

void GoDiagram::CloseTenukiRun(MoveNotes& notes) {
    if (!notes.tenukiRunOpen) return;
    AppendText(notes, kStrNoteTenukiRun);
    notes.tenukiRunOpen = false;
}

void GoDiagram::FlushKoRetakes(MoveNotes& notes) {
    if (notes.koRetakes.IsEmpty()) return;
    AppendSemicolonSeparator(notes.text);
    if (notes.koRetakes.Length() == 1) {
        notes.text.AppendInt(int(notes.koRetakes.First()));
        AppendText(notes, kStrNoteKoRetake);
    } else {
        notes.text.Append(TranslateTo(kStrNoteKoRetake, notes.language));
        notes.text.Append(": ");
        bool first = true;
        for (ListIterator it(notes.koRetakes); it; ++it) {
            if (!first) notes.text.Append(", ");
            notes.text.AppendInt(int(*it));
            first = false;
        }
    }
    notes.koRetakes.Clear();
}

void GoDiagram::DescribeRepeatedMove(const BitBoard& board, const ViewData& content, int point,
                                     int colour, int number, int koPoint, const BWSet& shown,
                                     MoveNotes& notes) const {
    if (point == TenukiPoint) {
        FlushKoRetakes(notes);
        if (board.koPoint != 0) {  // the previous move took a ko
            CloseTenukiRun(notes);
            AppendEntry(notes, number);
            AppendText(notes, kStrNoteTenukiAfterKo);
        } else {
            if (notes.tenukiRunOpen)
                notes.text.Append(", ");
            else
                AppendSemicolonSeparator(notes.text);
            notes.text.AppendInt(number);
            notes.tenukiRunOpen = true;
        }
        return;
    }
    CloseTenukiRun(notes);
    if (!IsOnBoard(point, board.boardSize)) return;  // the caller passes board points only

    const bool empty = board.b[point] == Empty;
    const bool selfAtari = empty && board.IsSelfAtari(point, colour);
    const int opponent = Opponent(colour);
    if (koPoint != 0 && point == koPoint) {
        if (board.NumOrth(point, colour) > 0) {
            if (empty && !selfAtari) {
                FlushKoRetakes(notes);
                AppendEntry(notes, number);
                AppendText(notes, kStrNoteConnectsKo);
                return;
            }
        } else if (board.NumOrth(point, Empty) == 0) {
            notes.koRetakes.Append(number);
            return;
        }
    }
    FlushKoRetakes(notes);

    const bool capturesNext = TouchesBlockInAtari(board, point, opponent, nullptr);
    if (empty && !selfAtari && !capturesNext) {
        int ownBlocks = 0;
        if (TouchesBlockInAtari(board, point, colour, &ownBlocks) && ownBlocks >= 2) {
            AppendEntry(notes, number);
            AppendText(notes, kStrNoteJoinsBlocks);
            return;
        }
    }
    String8 label;
    if (content.LabelTextAt(point, label)) {
        AppendEntry(notes, number);
        notes.text.Append(TranslateTo(kStrMoveAt, notes.language));
        notes.text.Append(label);
        return;
    }
    const uint64_t flags = content.flags[point];
    if ((flags & FlagAnyMark) != 0) {
        AppendEntry(notes, number);
        notes.text.Append(TranslateTo(kStrMoveAt, notes.language));
        notes.text.AppendChar('^');
        notes.text.AppendChar((flags & FlagTriangle) != 0  ? 'T'
                              : (flags & FlagDiamond) != 0 ? 'D'
                              : (flags & FlagSquare) != 0  ? 'S'
                                                           : 'X');
        if (shown[Black].Contains(point))
            notes.text.AppendChar('b');
        else if (shown[White].Contains(point))
            notes.text.AppendChar('w');
        return;
    }
    if (capturesNext) {
        AppendEntry(notes, number);
        AppendText(notes, kStrNoteCaptures);
        return;
    }
    if (selfAtari && board.NumOrth(point, colour) == 0) {
        AppendEntry(notes, number);
        AppendText(notes, kStrNoteThrowIn);
        return;
    }
    AppendEntry(notes, number);
    notes.text.Append(TranslateTo(kStrMoveAt, notes.language));
    FormatPoint(point, notes.text, board.boardSize);
}
