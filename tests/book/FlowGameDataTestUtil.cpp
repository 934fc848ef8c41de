// Helpers of the game-data and diagram flow tests.
#include "FlowGameDataTestUtil.h"

#include "board/PointCode.h"
#include "book/GoData.h"
#include "support/StdText.h"

std::string PointsText(const List& points, int size) {
    std::string out;
    for (ListIterator it(points); it; ++it) {
        String8 text;
        text.AppendPointText(int(*it & 0x3ff), size);
        if (!out.empty()) out += ' ';
        out += Str(text);
    }
    return out;
}

namespace {

std::string SetText(const PointSet& set, int size) {
    List points;
    set.ToList(points);
    return PointsText(points, size);
}

std::string SequencesText(const List& list, int size) {
    std::string out;
    for (ListIterator it(list); it; ++it) {
        if (*it == 0) {
            out += ';';
            continue;
        }
        String8 text;
        text.AppendPointText(int(*it & 0x3ff), size);
        out += Str(text);
        if ((*it >> 10) != 0) out += "(" + std::to_string(*it >> 10) + ")";
    }
    return out;
}

}  // namespace

std::string DescribeGameData(const FlowGoData& flow) {
    const GoData* game = flow.game;
    if (game == nullptr) return "no game";
    const int size = game->BoardSize();
    List moves;
    game->MovesWithPasses(moves);
    std::string out = "sz" + std::to_string(size) + (game->SideToPlay() == White ? " w" : " b") +
                      " ab[" + SetText(game->Setup()[Black], size) + "] aw[" +
                      SetText(game->Setup()[White], size) + "] mv[" + PointsText(moves, size) +
                      "] mn" + std::to_string(game->FirstMoveNumber());
    if (flow.base != nullptr) {
        out += " base:" + (flow.base->element.id.IsEmpty() ? std::string("?")
                                                           : Str(flow.base->element.id));
        out += " at" + std::to_string(flow.at) + " to" + std::to_string(flow.to);
    }
    const auto* shown = dynamic_cast<const FlowDiagram*>(&flow);
    if (shown == nullptr) return out;
    const GoDiagram& d = shown->diagram;
    const PointRect& area = d.ShownArea();
    if (!area.IsEmpty()) {
        String8 text;
        text.AppendPointText(MakePoint(area.m_left, area.m_top), size) << '-';
        text.AppendPointText(MakePoint(area.m_right, area.m_bottom), size);
        out += " vw[" + Str(text) + "]";
    }
    if (!d.CorrectSequences().IsEmpty()) out += " ok[" + SequencesText(d.CorrectSequences(), size) + "]";
    if (!d.WrongSequences().IsEmpty()) out += " bad[" + SequencesText(d.WrongSequences(), size) + "]";
    if (!d.SequenceComments().IsEmpty()) out += " notes[" + Str(d.SequenceComments()) + "]";
    if (!d.Labels().IsEmpty()) out += " lb[" + Str(d.Labels()) + "]";
    static const char* const kMarkNames[kDiagramMarkListCount] = {"tr", "ma", "sq", "rg", "cr",
                                                                  "tb", "tw", "ln", "ar"};
    for (int i = 0; i < kDiagramMarkListCount; ++i) {
        const List& marks = d.MarkPoints(static_cast<DiagramMarks>(i));
        if (!marks.IsEmpty()) out += std::string(" ") + kMarkNames[i] + "[" + PointsText(marks, size) + "]";
    }
    if (!d.HiddenInReplay().IsEmpty()) out += " hide[" + PointsText(d.HiddenInReplay(), size) + "]";
    if (!d.MovesNotShownText().IsEmpty()) out += " gaps[" + Str(d.MovesNotShownText()) + "]";
    if (!d.LinkTarget().IsEmpty()) out += " href[" + Str(d.LinkTarget()) + "]";
    if (!d.Choices().IsEmpty()) out += " choices[" + Str(d.Choices()) + "]";
    out += " w" + std::to_string(d.WidthKind()) + " c" + std::to_string(shown->coordKind);
    if (shown->pageBreak) out += " page";
    if (shown->columnBreak) out += " column";
    if (shown->align != 3) out += " align" + std::to_string(shown->align);
    if (d.ShowToPlay()) out += " toPlay";
    if (d.ShowMoveRange()) out += " fromTo";
    if (shown->solutionFromBase) out += " fromBase";
    String8 text;
    if (d.ProblemMainText(text)) out += " txt[" + Str(text) + "]";
    return out;
}

std::string QuietMoves(int count) {
    std::string out;
    int black = 0;
    int white = 0;
    for (int i = 0; i < count; ++i) {
        const bool isBlack = i % 2 == 0;
        int& k = isBlack ? black : white;
        const int col = k % 19 + 1;
        const int row = isBlack ? 1 + k / 19 : 19 - k / 19;
        ++k;
        String8 text;
        text.AppendPointText(MakePoint(col, row), 19);
        if (!out.empty()) out += ' ';
        out += Str(text);
    }
    return out;
}

std::string ErrorsOf(const Flow& flow) {
    std::string errors = Str(flow.element.Errors());
    for (size_t at; (at = errors.find('\n')) != std::string::npos;) errors.replace(at, 1, " / ");
    return errors;
}
