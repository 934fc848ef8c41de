// FlowDiagram: putting a diagram back into its element, defaults removed.
#include "book/BookAttributeType.h"
#include "book/BookElementType.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"

namespace {

// The sequences as coordinates, one after the other, ";" where each ends.
String8 SequenceText(const List& list, int size) {
    String8 text;
    for (ListIterator it(list); it; ++it) {
        const int point = int(*it & 0x3ff);
        if (*it == 0) {
            text << ';';
        } else {
            text.AppendPointText(point, size);
        }
    }
    return text;
}

}  // namespace

void FlowDiagram::WriteAttributes() {
    if (GetChapter() == nullptr) return;
    BookAttributeList& attributes = element.attributes;
    const int size = diagram.BoardSize();
    FlowGoData::WriteAttributes();
    // A diagram continuing game data takes its size; without a base "sz" is written in place.
    // Removed only once the repeats are dropped, or a repeated "sz" would be written instead.
    if (base != nullptr) attributes.Remove(bookattr::sz);

    element.type = isFig ? bookelem::fig : isVar ? bookelem::var : isProblem ? bookelem::prb
                                                                               : bookelem::dia;
    attributes.SetString(bookattr::breakBefore,
                         pageBreak ? "page" : columnBreak ? "column" : "");
    static const char* const kAlignNames[] = {"left", "center", "right"};
    attributes.SetString(bookattr::align, align >= 0 && align < 3 ? kAlignNames[align] : "");
    attributes.SetIntOrRemove(bookattr::mn, diagram.FirstMoveNumber(), FirstMoveNumber());
    attributes.SetLangString(bookattr::ca, diagram.Caption());

    const PointRect& area = diagram.ShownArea();
    const auto* baseDiagram = dynamic_cast<const FlowDiagram*>(base);
    String8 shown;
    if (!area.IsEmpty() && (baseDiagram == nullptr || !(baseDiagram->diagram.ShownArea() == area))) {
        shown.AppendPointText(MakePoint(area.m_left, area.m_bottom), size);
        shown.AppendPointText(MakePoint(area.m_right, area.m_top), size);
    }
    attributes.SetString(bookattr::vw, shown);

    if (diagram.Labels().IsEmpty()) {
        attributes.RemoveLabels();
    } else {
        attributes.SetLabels(diagram.Labels());
    }
    for (int i = 0; i < kDiagramMarkListCount; ++i)
        attributes.SetPointListOrRemove(kMarkAttributes[i],
                                        diagram.MarkPoints(static_cast<DiagramMarks>(i)), size);
    attributes.SetPointListOrRemove(bookattr::hideInReplay, diagram.HiddenInReplay(), size);

    // With comments the texts stay as read: the comments keep their placeholders.
    if (diagram.SequenceComments().IsEmpty()) {
        attributes.SetString(bookattr::correct,
                             solutionFromBase ? String8() : SequenceText(diagram.CorrectSequences(), size));
        attributes.SetString(bookattr::wrong, SequenceText(diagram.WrongSequences(), size));
    } else if (solutionFromBase) {
        attributes.Remove(bookattr::correct);
    }

    attributes.SetBoolOrRemove(bookattr::showToPlay, diagram.ShowToPlay(), isProblem);
    attributes.SetBoolOrRemove(bookattr::showFromTo, diagram.ShowMoveRange(),
                               isFig && diagram.Caption().Languages().IsEmpty());
    attributes.SetString(bookattr::gaps, diagram.MovesNotShownText());
    attributes.SetString(bookattr::href, diagram.LinkTarget());
    attributes.SetString(bookattr::choices, diagram.Choices());

    const int width = diagram.WidthKind();
    attributes.SetString(bookattr::width, width != DefaultWidthKind() && width >= 0 && width < 4
                                              ? kWidthNames[width]
                                              : "");
    static const char* const kCoordNames[] = {"none", "standard", "j1", "sgf", "j2", "j3"};
    attributes.SetString(bookattr::coord,
                         coordKind >= 0 && coordKind < 6 ? kCoordNames[coordKind] : "");

    // The body stays as read (placeholders of every language) unless the text was changed.
    String8 text;
    (void)diagram.ProblemMainText(text);
    if (m_readProblemText != text) {
        element.body = text;
        m_readProblemText = text;
    }
}
