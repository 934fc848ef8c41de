// The games tab's search: criteria from the find options, a pending move-number target, and
// finding the next node.
#include <algorithm>

#include "foundation/String8.h"
#include "game/GamesNodeIterator.h"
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
                              std::vector<Node*>& out, Node* start) {
    out.clear();
    if (criteria == nullptr || criteria->Kind() == Annotator::kOnBoard) return;
    if (start == nullptr) start = m_contest.CurrentNode();
    if (start == nullptr && Games().PassCount() > 0) start = Node::Root(Games().Item(0));
    if (start == nullptr) return;
    // One walk over every node: a game that is not listed is walked alone (it has no
    // neighbours in the list).
    GamesArray& games = Games();
    const int index = games.IndexOf(start, false, m_contest.GameIndex());
    const bool listed = index >= 0 && index < games.PassCount();
    const int direction = options.branchFirst ? kNavNextBranchFirst : kNavNextPreOrder;
    GamesNodeIterator walk(listed ? &games : nullptr, listed ? index : -1, start, direction,
                           options.allGames, false);
    Node* node = start;
    do {
        if (criteria->Matches(node, nullptr) && PassesFindOptions(node, options)) out.push_back(node);
        node = walk.Next();
    } while (node != nullptr && !(node == start && walk.Index() == walk.StartIndex()));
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
