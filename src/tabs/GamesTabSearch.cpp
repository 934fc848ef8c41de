// The games tab's search: criteria from the find options, a pending move-number target, and
// finding the next node.
#include <algorithm>
#include <unordered_set>

#include "foundation/String8.h"
#include "tabs/CoreCommands.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

namespace {

// The move number at the start of text (blanks first, an optional '-'); false without digits.
bool LeadingNumber(const String8& text, int& out) {
    const char* p = text.Text();
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return false;
    long value = 0;
    while (*p >= '0' && *p <= '9' && value <= 100000) value = value * 10 + (*p++ - '0');
    out = int(negative ? -value : value);
    return true;
}

}  // namespace

int GamesTab::ParseFindTarget(TextFindOptions& text) {
    text.rightMove = false;
    text.wrongMove = false;
    TakeOffFindMarkers(text.text, text.rightMove, text.wrongMove);
    int number = 0;
    if (!LeadingNumber(text.text, number) || number > 500) return -1;
    return number;
}

void GamesTab::SetSearch(std::unique_ptr<Annotator> criteria, TextFindOptions& text,
                         const FindOptions& options) {
    m_targetMove = -1;
    PropID property = text.property;
    bool target = false;
    if (property == prop::findText && text.text.Length() > 0) {
        m_targetMove = ParseFindTarget(text);
        target = m_targetMove != -1;
        if (target) m_targetPath = text.text;
    }
    if (!target) {
        if (property == prop::findText && text.text.Length() == 0) property = 0;
        m_searchProp = property;
        m_searchText = text.text;
        m_targetPath.Clear();
        if (criteria == nullptr) {
            if (property == prop::findText)
                criteria = std::make_unique<TextSearchCriteria>(text.text, text.caseSensitive,
                                                                text.rightMove, text.wrongMove);
            else if (property != prop::findKo && property != prop::blunder)
                criteria = std::make_unique<PropSearchCriteria>(
                    property, text.matchEmphasis, text.findDouble, text.moveAnnoNext);
        }
        m_search = std::move(criteria);
    }
    m_contest.ClearSearchCriteria();
    text.Save();
    options.Save();
}

void GamesTab::ClearPendingTarget() {
    m_targetMove = -1;
    m_targetPath.Clear();
}

bool GamesTab::FindNext(Node* start, Annotator* criteria, const FindOptions& options,
                        bool backwards) {
    if (m_targetMove != -1 || m_targetPath.Length() > 0) {
        Node* node = start != nullptr ? Node::FromPathText(Node::Root(start), m_targetPath) : nullptr;
        if (node != nullptr) {
            GoToNode(node);
        } else {
            while (m_contest.CurrentNode() != nullptr &&
                   Node::Parent(m_contest.CurrentNode()) != nullptr &&
                   m_contest.MoveNumber(false, nullptr) > m_targetMove)
                m_contest.GoTo(Node::Parent(m_contest.CurrentNode()), false, -1);
            if (m_contest.CurrentNode() != nullptr &&
                m_contest.MoveNumber(false, nullptr) < m_targetMove)
                GoToMoveNumber(m_targetMove);
            m_contest.AfterMove(true);
        }
        ClearPendingTarget();
        return m_contest.CurrentNode() != start;
    }
    if (start == nullptr) return false;
    const int direction = options.branchFirst ? (backwards ? 5 : 6) : (backwards ? 3 : 4);
    Node* found = m_contest.FindNext(start, direction, options.allGames, &options, criteria);
    if (found == nullptr) return false;
    GoToNode(found);
    return true;
}

bool GamesTab::FindAll() {
    CoreCommands* maker = CoreCommands::Get();
    if (maker == nullptr || m_ui == nullptr) return false;
    TextFindOptions text;
    text.Load();
    text.text.Clear();
    FindOptions options;
    options.Load();
    options.allGames = true;
    std::unique_ptr<Command> find = maker->MakeFind(this, Command::kNoTabNeeded, text, options);
    return find != nullptr && m_ui->Perform(find.get(), find->Flags());
}

Node* GamesTab::FindNextNode(Node* node, Annotator* criteria, const FindOptions& options,
                             bool backwards) {
    if (node == nullptr) return nullptr;
    const int direction = options.branchFirst ? (backwards ? 5 : 6) : (backwards ? 3 : 4);
    return m_contest.FindNext(node, direction, options.allGames, &options, criteria);
}

void GamesTab::CollectMatches(Annotator* criteria, const FindOptions& options,
                              std::vector<Node*>& out) {
    out.clear();
    if (criteria == nullptr || criteria->Kind() == 4) return;
    Node* start = m_contest.CurrentNode();
    if (start == nullptr && Games().PassCount() > 0) start = Node::Root(Games().Item(0));
    if (start == nullptr) return;
    // The record's own search walks from match to match; it ends back where it began.
    std::unordered_set<Node*> seen;
    // The walk leaves its start out: a matching start node is the first match.
    if (criteria->Matches(start, nullptr) && PassesFindOptions(start, options)) {
        seen.insert(start);
        out.push_back(start);
    }
    for (Node* node = FindNextNode(start, criteria, options, false);
         node != nullptr && seen.insert(node).second; node = FindNextNode(node, criteria, options, false))
        out.push_back(node);
}

void GamesTab::CollectFigures(const FindOptions& options, std::vector<Node*>& out) {
    PropSearchCriteria figures(prop::figure, false, false, false);
    CollectMatches(&figures, options, out);
}

void GamesTab::GoToMoveNumber(int n) {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return;
    Node* const before = current;
    Node* node = Node::Root(current);
    m_contest.GoTo(node, false, -1);
    while (m_contest.MoveNumber(false, nullptr) < n && Node::FirstChild(node) != nullptr) {
        node = Node::FirstChild(node);
        m_contest.GoTo(node, false, -1);
    }
    if (m_contest.CurrentNode() != before) m_contest.AfterMove(true);
}

void GamesTab::UpdateSearchCriteria() {
    if (m_search != nullptr) m_search = m_search->ForRecord(m_contest);
}
