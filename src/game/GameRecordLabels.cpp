// Texts on points beside move numbers: the LB labels of the markup node (with a preview of
// numbered stones while labels are edited) and the letters on the next moves of variations.
#include "board/GoBoard.h"
#include "foundation/Assertion.h"
#include "foundation/Options.h"
#include "game/GameRecord.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

// The label of a variation's point with its letter, from the label the point has now; sets
// stripMarks when the letter cannot join it and its judgement symbols must go instead.
String8 VariationLabel(const String8& current, char letter, bool annotatedBefore, bool& stripMarks) {
    stripMarks = false;
    String8 label = current;
    const int n = current.Length();
    if (n == 0) {
        label = String8(letter);
    } else if (n == 1) {
        if (current[0] == ':') label.InsertChar(0, letter);
    } else if (current[1] == ':') {
        if (current[0] == ':') label.InsertChar(0, letter);
    } else if (current[0] == ':') {
        label.InsertChar(0, letter);
    } else if (annotatedBefore) {
        (void)label.RemoveChar('!');
        (void)label.RemoveChar('?');
        stripMarks = true;
    }
    return label;
}

}  // namespace

void GameRecord::LabelVariations() {
    Node* c = m_current;
    if (c == nullptr || (m_markupStyle & kMarkupAutoOff) != 0) return;
    int letter = (m_markupStyle & kMarkupUppercase) ? 'A' : 'a';
    const bool alternate = (m_markupStyle & kMarkupAlternate) != 0;
    Node* first = nullptr;
    int highlight = -1;
    if (alternate) {
        if (Node::IsRoot(c)) return;
        first = Node::FirstChild(Node::Parent(c));
    } else {
        first = Node::FirstChild(c);
        if (c == m_markedNode) highlight = m_markedValue - 1;
    }
    const int size = ReplayBoard().size;
    PointSet annotated;  // points that took a judgement symbol in this pass
    int index = 0;
    for (Node* child = first; child != nullptr; child = Node::NextSibling(child), ++index) {
        char mark = char(letter);
        if (alternate && index == 0) {
            mark = '@';
        } else {
            letter = NextLabelLetterLowerFirst(letter);
        }
        const int p = Node::Point(child);
        if (!Node::IsMove(child) || !IsOnBoard(p, size) || child == c) continue;
        bool stripMarks = false;
        String8 label = VariationLabel(m_view.labels[p], mark, annotated.Contains(p), stripMarks);
        if (!stripMarks && Node::HasProps(child) &&
            Node::FullNodeOf(child)->props.InsertAnnotationText(label))
            annotated.Add(p);
        m_view.SetLabel(p, label);
        if (index == highlight) m_view.flags[p] |= FlagEmphasis;
    }
}

void GameRecord::ShowLabels(Node* node) {
    if (node == nullptr || Options::GetInt(kOptShowProperties) == 0) return;
    const auto* lb = dynamic_cast<const TextListProperty*>(Node::Get(node, prop::label));
    if (lb == nullptr) return;
    const bool preview = m_labelEditing && Options::GetInt(kOptEditLabelsShowStones) != 0;
    constexpr int kMaxNumber = 400;
    int seenAt[kMaxNumber] = {};        // point of the first label with number v; 0 none yet
    bool seenListed[kMaxNumber] = {};   // that point already joined the duplicates
    PointSet duplicates;
    List duplicateOrder;
    const auto addDuplicate = [&](int p) {
        if (duplicates.Contains(p)) return;
        duplicates.Add(p);
        duplicateOrder.Append(p);
    };
    for (int i = 0; i < lb->Count(); ++i) {
        const int p = lb->KeyAt(i);
        if (p < 1 || p >= kNumPointSlots) continue;
        String8 label = m_view.labels[p];
        if (!label.IsEmpty()) label.Append(": ");
        label.Append(lb->TextAt(i));
        m_view.SetLabel(p, label);
        if (!preview) continue;
        const int v = lb->TextAt(i).ParseInt();
        if (v == 0) continue;
        if (v < 1 || v >= kMaxNumber) {
            addDuplicate(p);
        } else if (seenAt[v] == 0) {
            seenAt[v] = p;
        } else {
            if (!seenListed[v]) addDuplicate(seenAt[v]);
            seenListed[v] = true;
            addDuplicate(p);
        }
        uint64_t& word = m_view.flags[p];
        if ((word & (FlagBlack | FlagWhite)) == 0) {
            const bool odd = v % 2 != 0;
            const bool whiteToPlay = m_toPlay == White;
            word = (word & ~FlagEmpty) | FlagLabelStone | (odd != whiteToPlay ? FlagBlack : FlagWhite);
        }
    }
    for (ListIterator it(duplicateOrder); it; ++it) {
        const int p = int(*it);
        const String8& label = m_view.labels[p];
        if (label.IsEmpty() || label[0] == '*') continue;
        String8 starred("*");
        starred.Append(label);
        m_view.SetLabel(p, starred);
    }
}

void GameRecord::ShowFigureLabels() {
    if (m_current != nullptr && Node::HasProp(m_current, prop::figure)) ShowLabels(MarkupNode());
}
