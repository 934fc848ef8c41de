// FlowDiagram: reading a diagram element: the game data, then the shown area, caption, labels,
// marks, problem sequences, flags, alignment, width, coordinates and the problem text.
#include <algorithm>

#include "book/BookAttributeType.h"
#include "book/FlowBook.h"
#include "book/FlowDiagram.h"
#include "book/FlowMessages.h"
#include "board/PointCode.h"
#include "foundation/VisibleText.h"

namespace {

// Points of a sequence text may be separated by these.
bool IsSequenceSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '-' || c == ':' || c == '\r' || c == '\n';
}

// Keeps the points of the board of size; with pairs, a pair goes when either point is off it.
void KeepBoardPoints(List& points, int size, bool pairs) {
    const PointSet& board = PointSet::BoardMask(size);
    auto onBoard = [&board](int64_t p) { return p >= 0 && p < kNumPointSlots && board.Contains(int(p)); };
    List kept;
    bool havePending = false;
    int64_t pending = 0;
    for (ListIterator it(points); it; ++it) {
        if (!pairs) {
            if (onBoard(*it)) kept.Append(*it);
        } else if (!havePending) {
            pending = *it;
            havePending = true;
        } else {
            if (onBoard(pending) && onBoard(*it)) {
                kept.Append(pending);
                kept.Append(*it);
            }
            havePending = false;
        }
    }
    points.Swap(kept);
}

}  // namespace

void FlowDiagram::ParseSequences(const String8& text, int size, int language, List& list,
                                 String8& comments) {
    int pos = 0;
    const int length = text.Length();
    for (;;) {
        while (pos < length && IsSequenceSeparator(text[pos])) ++pos;
        if (pos >= length) break;
        if (text[pos] == ';') {
            list.Append(0);
            ++pos;
            continue;
        }
        const int point = text.ReadPoint(pos, size, false, true);
        if (point == NullPoint) break;
        String8 comment;
        while (pos < length && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        if (pos < length && text[pos] == '(') {
            const int start = pos + 1;
            int end = start;
            while (end < length && text[end] != ')') ++end;
            comment.AssignBytes(text.Text() + start, end - start);
            comment.ExpandPlaceholders(language, 0);
            // Sequence comments are TAB-separated fields.
            comment.ReplaceChar('\t', ' ');
            pos = end < length ? end + 1 : end;
        }
        GoDiagram::AddMove(point, comment, list, comments);
    }
    if (!list.IsEmpty() && list.Last() != 0) list.Append(0);
}

void FlowDiagram::ReadAttributes(const BookElement& source, FlowBook* book) {
    const BookAttributeList& attributes = source.attributes;
    // The diagram's own fields start afresh: reading twice gives what reading once does.
    GoDiagram fresh;
    diagram.Swap(fresh);
    if (ownsGame) delete game;
    game = &diagram;
    ownsGame = false;
    ReadGameData(source, book);
    const int size = diagram.BoardSize();
    const LanguageSet languages = GetLanguages();
    const int language = languages.Preferred();
    diagram.SetLanguages(languages);

    const String8& breakText = attributes.GetString(bookattr::breakBefore);
    columnBreak = false;
    pageBreak = false;
    if (breakText == "page") {
        pageBreak = true;
    } else if (breakText == "column") {
        columnBreak = true;
    } else if (!breakText.IsEmpty() && breakText != "line" && breakText != "none") {
        String8 message;
        AppendQuotedText(breakText, message);
        AddError(message);
    }

    if (attributes.Has(bookattr::vw)) {
        List shown;
        attributes.GetPointList(bookattr::vw, size, shown);
        KeepBoardPoints(shown, size, false);
        diagram.SetShownArea(PointRect::FromList(shown));
    } else if (const auto* baseDiagram = dynamic_cast<const FlowDiagram*>(base)) {
        const PointRect& area = baseDiagram->diagram.ShownArea();
        if (!area.IsEmpty() && !(area.Width() == size && area.Height() == size))
            diagram.SetShownArea(area);
    }

    attributes.GetLangString(bookattr::ca, diagram.Caption());
    String8 labels;
    if (attributes.WriteLabels(labels)) diagram.SetLabels(labels);
    for (int i = 0; i < kDiagramMarkListCount; ++i) {
        List points;
        attributes.GetPointList(kMarkAttributes[i], size, points);
        KeepBoardPoints(points, size, i == int(DiagramMarks::Lines) || i == int(DiagramMarks::Arrows));
        diagram.TakeMarkPoints(static_cast<DiagramMarks>(i), points);
    }
    List hidden;
    attributes.GetPointList(bookattr::hideInReplay, size, hidden);
    KeepBoardPoints(hidden, size, false);
    diagram.TakeHiddenInReplay(hidden);

    for (const bool wrong : {false, true}) {
        const int type = wrong ? bookattr::wrong : bookattr::correct;
        if (!attributes.Has(type)) continue;
        List list;
        String8 comments = diagram.SequenceComments();
        ParseSequences(attributes.GetString(type), size, language, list, comments);
        diagram.AddSequences(list, comments, wrong);
    }
    if (!isProblem && (!diagram.CorrectSequences().IsEmpty() || !diagram.WrongSequences().IsEmpty()))
        AddError(flowmsg::onlyProblemSequences);

    diagram.SetShowToPlay(attributes.GetBool(bookattr::showToPlay, isProblem));
    diagram.SetShowMoveRange(
        attributes.GetBool(bookattr::showFromTo, isFig && diagram.Caption().Languages().IsEmpty()));
    diagram.SetMovesNotShownText(attributes.GetString(bookattr::gaps));
    diagram.SetLinkTarget(attributes.GetString(bookattr::href));
    diagram.SetChoices(attributes.GetString(bookattr::choices), false);

    const String8& alignText = attributes.GetString(bookattr::align);
    if (alignText == "left") {
        align = 0;
    } else if (alignText == "center") {
        align = 1;
    } else if (alignText == "right") {
        align = 2;
    } else if (!alignText.IsEmpty()) {
        AddError(flowmsg::badAlign);
    }

    int width = DefaultWidthKind();
    const String8& widthText = attributes.GetString(bookattr::width);
    if (!widthText.IsEmpty()) {
        bool known = false;
        for (int kind = 0; kind < 4; ++kind) {
            if (widthText == kWidthNames[kind]) {
                width = kind;
                known = true;
            }
        }
        if (!known) AddError(flowmsg::badWidth);
    }
    diagram.SetWidthKind(width);

    static const struct {
        const char* name;
        int kind;
    } kCoordNames[] = {{"none", kCoordinateNone}, {"auto", kCoordinateAuto},
                       {"standard", kCoordinateStandard}, {"sgf", kCoordinateSgf},
                       {"j1", kCoordinateJ1}, {"j2", kCoordinateJ2}, {"j3", kCoordinateJ3}};
    const String8& coordText = attributes.GetString(bookattr::coord);
    if (!coordText.IsEmpty()) {
        bool known = false;
        for (const auto& entry : kCoordNames) {
            if (coordText == entry.name) {
                coordKind = entry.kind;
                known = true;
            }
        }
        if (!known) AddError(flowmsg::badCoord);
    }
    diagram.SetCoordinates(coordKind);

    // A problem without sequences or moves of its own is solved by the base's moves from
    // where it starts.
    solutionFromBase = false;
    if (isProblem && diagram.CorrectSequences().IsEmpty() && diagram.MoveCount() == 0 &&
        base != nullptr && base->game != nullptr && base->game->MoveCount() > 0) {
        const int m = base->game->FirstMoveNumber();
        const int n = base->game->MoveCount();
        const int a = at == 0 ? m : at == kEnd ? m + n : at;
        List sequence;
        const PackedMoves& moves = base->game->Moves();
        for (int i = std::max(a - m, 0); i < moves.Length(); ++i)
            sequence.Append(GoData::MovePoint(moves[i]));
        if (!sequence.IsEmpty()) {
            sequence.Append(0);
            diagram.AddSequences(sequence, diagram.SequenceComments(), false);
            solutionFromBase = true;
        }
    }

    String8 text = source.body;
    text.ExpandPlaceholders(language, 0);
    diagram.SetProblemText(text);
    m_readProblemText = text;
}
