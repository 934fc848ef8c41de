// Numbered labels read as moves: the analysis, the question and the conversion into nodes.
#include <algorithm>
#include <map>

#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/TextProperty.h"

namespace {

constexpr int kMaxLabelNumber = 380;

// The number a label text starts with; false when it starts with no digit.
bool LabelNumber(const String8& text, int& out) {
    const char* p = text.Text();
    if (*p < '0' || *p > '9') return false;
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        value = std::min(kMaxLabelNumber, value * 10 + (*p++ - '0'));
    }
    out = value;
    return true;
}

// Appends a node below parent holding move (or no move for point 0) and, when commentId is not
// 0, that text as its comment.
Node* AppendMoveNode(Node* parent, int colour, int point, int commentId) {
    Node* node = Node::AppendChild(parent, false);
    if (node == nullptr) return nullptr;
    if (point != 0) Node::SetMove(node, (colour & 3) << 10 | point, false);
    if (commentId != 0) Node::SetText(node, prop::comment, Translate(commentId));
    return node;
}

void AppendNumbers(String8& text, const std::vector<int>& numbers) {
    for (int n : numbers) {
        text << " ";
        text.AppendInt(n);
    }
}

}  // namespace

bool GamesTab::AnalyseLabelNumbers(GoBoard& board, Node* node, int colour, bool convert,
                                   bool autoCaptures, LabelAnalysis& out) {
    out = LabelAnalysis();
    if (node == nullptr) return false;
    const auto* labels = dynamic_cast<const TextListProperty*>(Node::Get(node, prop::label));
    if (labels == nullptr) return false;
    std::map<int, std::vector<int>> points;  // number -> its points in label order
    int numbered = 0;
    for (int i = 0; i < labels->Count(); ++i) {
        int number = 0;
        const int point = labels->KeyAt(i);
        if (!IsOnBoard(point, board.size) || !LabelNumber(labels->TextAt(i), number)) continue;
        points[number].push_back(point);
        ++numbered;
    }
    if (numbered < 2 || points.begin()->first >= points.rbegin()->first) return false;

    const PointSet emptyAtStart = board.emptyPoints;
    Node* root = Node::Root(node);
    std::unique_ptr<GameChangeScope> scope;
    if (convert) scope = std::make_unique<GameChangeScope>(root);
    Node* parent = node;
    int played = 0;
    int lastPoint = 0;
    int c = colour;
    for (int n = points.begin()->first; n <= points.rbegin()->first; ++n, c = Opponent(c)) {
        auto found = points.find(n);
        int point = 0;
        int commentId = 0;
        if (found != points.end()) {
            point = found->second.front();
            if (found->second.size() > 1) out.duplicates.push_back(n);
        } else if (autoCaptures && lastPoint != 0 && board.moveInfo.isCapture &&
                   board.capturedStones.Length() >= 1 && board.NumLiberties(lastPoint) == 1) {
            // The last stone took a block and stands in atari: the missing number is the
            // retake at its liberty, when that point held a stone at the start or carries a
            // smaller number.
            const int liberty = board.TheLiberty(lastPoint);
            bool earlier = !emptyAtStart.Contains(liberty);
            for (const auto& [number, at] : points)
                if (number < n && std::find(at.begin(), at.end(), liberty) != at.end()) earlier = true;
            if (earlier) {
                point = liberty;
                commentId = kStrLabelRetake;
                out.retakes.push_back(n);
            }
        }
        if (point == 0) {
            out.missing.push_back(n);
            if (convert) parent = AppendMoveNode(parent, c, 0, kStrPlaceholderName);
            if (convert && parent != nullptr) ++out.created, out.last = parent;
            lastPoint = 0;
            continue;
        }
        if (board.IsLegal(point, c) && board.ExecuteMove(point, c)) {
            ++played;
            lastPoint = point;
        } else {
            out.illegal.push_back(n);
            commentId = kStrLabelIllegalMove;
            lastPoint = 0;
        }
        if (convert) {
            parent = AppendMoveNode(parent, c, point, commentId);
            if (parent == nullptr) break;
            ++out.created;
            out.last = parent;
        }
    }
    while (played-- > 0) board.Undo();
    return true;
}

String8 GamesTab::LabelConversionText(const LabelAnalysis& a) {
    const char* gap = "\n\n      ";
    String8 text(Translate(kStrLabelsIntro));
    text << gap;
    if (a.duplicates.empty()) {
        text << Translate(kStrLabelsNoDuplicates);
    } else {
        text << Translate(kStrLabelsDuplicates);
        AppendNumbers(text, a.duplicates);
    }
    text << gap;
    if (a.illegal.empty()) {
        text << Translate(kStrLabelsAllLegal);
    } else {
        text << Translate(kStrLabelsIllegal);
        AppendNumbers(text, a.illegal);
    }
    if (!a.retakes.empty()) {
        text << gap << Translate(kStrLabelsRetakes);
        AppendNumbers(text, a.retakes);
    }
    text << gap;
    if (a.missing.empty()) {
        text << Translate(kStrLabelsNoneMissing);
    } else {
        text << Translate(kStrLabelsMissing);
        AppendNumbers(text, a.missing);
    }
    text << "\n\n" << Translate(kStrLabelsConvert);
    return text;
}

void GamesTab::OfferLabelConversion() {
    Node* current = m_contest.CurrentNode();
    if (!m_convertLabels || current == nullptr) return;
    m_convertLabels = false;
    if (Options::GetInt(kOptConvertLabels) == 0 || m_ui == nullptr) return;
    const bool autoCaptures = Options::GetInt(kOptConvertLabelsAuto) != 0;
    LabelAnalysis analysis;
    if (!AnalyseLabelNumbers(m_board, current, m_contest.ToPlay(), false, autoCaptures, analysis))
        return;
    AlertRecord question;
    question.text = LabelConversionText(analysis);
    question.kind = kAlertQuery3;
    question.context = this;
    if (m_ui->AskUser(nullptr, question) != kAnswerOk3) return;
    if (!AnalyseLabelNumbers(m_board, current, m_contest.ToPlay(), true, autoCaptures, analysis) ||
        analysis.created == 0)
        return;
    SetModified(true);
    GoToNode(analysis.last);
    m_contest.UpdateView();
}
