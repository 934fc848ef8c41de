// GoDiagram: problems: the correct and wrong answer sequences with their comments, the problem
// text, and answer choices ("A|B=2|C!"): what continues the reader's moves and what text shows
// under the board.
#include <vector>

#include "book/GoDiagram.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

constexpr int kEntryPointMask = 0x3ff;
constexpr int kCommentShift = 10;

// The point of a sequence entry: bits 0-9.
int EntryPoint(int64_t entry) {
    return int(entry & kEntryPointMask);
}

// Blanks inside a choice: spaces, tabs, VT and FF.
bool IsChoiceBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// One "|" field of a choices text: its label letter (0 when the field has none) and the
// position just after the letter.
struct ChoiceField {
    char letter;  // first character after leading blanks; 0 for a blank field
    int after;    // index just after the letter
};

ChoiceField ReadChoiceLetter(const String8& field) {
    int pos = 0;
    while (pos < field.Length() && IsChoiceBlank(field[pos])) ++pos;
    if (pos >= field.Length()) return {0, pos};
    return {field[pos], pos + 1};
}

// When "=" follows the letter (after blanks): true with the integer after it (0 without digits).
bool ReadChoiceValue(const String8& field, int after, int& value) {
    int pos = after;
    while (pos < field.Length() && IsChoiceBlank(field[pos])) ++pos;
    if (pos >= field.Length() || field[pos] != '=') return false;
    ++pos;
    value = field.ParseInt(pos);
    return true;
}

// Calls visit(choice, field) for each "|" field of text that begins with a letter, in order.
template <typename Visit>
void ForEachChoice(const String8& text, Visit&& visit) {
    String8 field;
    const int count = text.FieldCount('|');
    for (int i = 0; i < count; ++i) {
        text.GetField(i, field, '|');
        const ChoiceField choice = ReadChoiceLetter(field);
        if (choice.letter != 0) visit(choice, field);
    }
}

}  // namespace

bool GoDiagram::IsProblem() const {
    return !Extra().correct.IsEmpty() || !Extra().choices.IsEmpty();
}

void GoDiagram::AddMove(int point, const String8& comment, List& list, String8& comments) {
    if (comment.IsEmpty()) {
        list.Append(point);
        return;
    }
    comments.AppendField(comment, '\t');
    const int number = comments.FieldCount('\t');
    list.Append(int64_t(point) + (int64_t(number) << kCommentShift));
}

void GoDiagram::AddSequences(const List& list, const String8& comments, bool wrong) {
    Extras& extra = MutableExtra();
    (wrong ? extra.wrong : extra.correct).Assign(list);
    extra.sequenceComments = comments;
}

bool GoDiagram::ContinuationsWithComment(const List* moves, bool wrong, List& out,
                                         String8& comment) const {
    out.Clear();
    comment.Reset();
    if (moves == nullptr) return false;
    // The reader's points, read once.
    std::vector<int> points;
    for (ListIterator it(*moves); it; ++it) points.push_back(MovePoint(*it));
    const int count = int(points.size());

    int k = 0;  // reader moves matched in the current sequence; -1 once it fails to match
    for (ListIterator it(wrong ? Extra().wrong : Extra().correct); it; ++it) {
        const int point = EntryPoint(*it);
        if (point == 0) {
            k = 0;
        } else if (k >= 0) {
            if (k == count) {
                out.Append(point);
                k = -1;
            } else if (point == points[size_t(k)]) {
                ++k;
                const int number = int(*it >> kCommentShift);
                if (k == count && comment.IsEmpty() && number > 0)
                    Extra().sequenceComments.GetField(number - 1, comment, '\t');
            } else {
                k = -1;
            }
        }
    }
    return !out.IsEmpty();
}

bool GoDiagram::CorrectContinuations(const List* moves, List& out) const {
    String8 comment;
    return ContinuationsWithComment(moves, false, out, comment);
}

bool GoDiagram::WrongContinuations(const List* moves, List& out) const {
    String8 comment;
    return ContinuationsWithComment(moves, true, out, comment);
}

bool GoDiagram::NoCorrectContinuation(const List* moves) const {
    if (!IsProblem()) return false;
    List out;
    return !CorrectContinuations(moves, out);
}

bool GoDiagram::NoContinuation(const List* moves) const {
    if (!IsProblem()) return false;
    List out;
    return !CorrectContinuations(moves, out) && !WrongContinuations(moves, out);
}

bool GoDiagram::ProblemText(int step, const List* moves, String8& out) const {
    out.Reset();
    if (!IsProblem()) return false;
    if (step >= 0) {
        List next;
        ContinuationsWithComment(moves, false, next, out);
        if (out.IsEmpty()) ContinuationsWithComment(moves, true, next, out);
    }
    if (out.IsEmpty()) out = Extra().problemText;
    return !out.IsEmpty();
}

bool GoDiagram::ProblemMainText(String8& out) const {
    out = Extra().problemText;
    return !out.IsEmpty();
}

void GoDiagram::AllProblemTexts(String8& out) const {
    out = Extra().sequenceComments;
    out.AppendField(Extra().problemText, '\t');
}

void GoDiagram::SetChoices(const String8& text, bool makeCorrect) {
    if (SetsExtra(text.IsEmpty())) MutableExtra().choices = text;
    if (!makeCorrect) return;
    int best = 0;
    List chosen;
    ForEachChoice(text, [&](const ChoiceField& choice, const String8& field) {
        const int point = PointForLetter(choice.letter);
        if (point == 0) return;
        if (field.FindChar('!') >= 0) chosen.Append(point);
        int value = 0;
        if (!ReadChoiceValue(field, choice.after, value)) return;
        if (value == best) {
            chosen.Append(point);
        } else if (value > best) {
            chosen.Clear();
            chosen.Append(point);
            best = value;
        }
    });
    // One run without sequence ends: before any reader move only the first point continues.
    if (!chosen.IsEmpty()) MutableExtra().correct.Swap(chosen);
}

void ChoicesText(const String8& choices, String8& out) {
    out.Reset();
    ForEachChoice(choices, [&](const ChoiceField& choice, const String8& field) {
        out.AppendChar(choice.letter);
        int value = 0;
        if (!ReadChoiceValue(field, choice.after, value)) return;
        String8 worth = Translate(value == 1 ? kStrChoiceValuePoint : kStrChoiceValuePoints);
        worth.ReplaceCharWithInt('^', value);
        out.Append(" = ");
        out.Append(worth);
        out.AppendChar('\n');
    });
    out.TrimRight();
}
