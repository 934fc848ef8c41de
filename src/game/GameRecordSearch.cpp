// Finding and annotators of a game record: the find walk over the shown games, the record's
// search criteria and its list of annotators applied during the view fill.
#include "board/GoBoard.h"
#include "foundation/Options.h"
#include "game/Annotator.h"
#include "game/FindOptions.h"
#include "game/GameRecord.h"
#include "game/GamesNodeIterator.h"
#include "tree/Node.h"

bool PassesFindOptions(const Node* node, const FindOptions& options) {
    if (options.onMainLine && !Node::IsMainLine(node)) return false;
    if (options.inVariations && Node::IsMainLine(node)) return false;
    if (options.inRange) {
        const int number = Node::MoveNumber(node, true, false);
        if (number < options.fromNumber || number > options.toNumber) return false;
    }
    return true;
}

namespace {

// The nodes of a find walk, in the iterator's order. The walk ends back at the start node in
// the start game, at a step that finds no node, or, when the walk left its first game, on
// arriving again where it first entered another game: then every game it can reach has been
// walked round, which also ends walks whose start node is not in the game the walk began in.
class FindWalk {
  public:
    FindWalk(GamesArray* games, int index, Node* start, int direction, bool crossGames)
        : m_it(games, index, start, direction, crossGames, false), m_start(start) {
        m_startIndex = m_it.Index();
    }

    // The next node; null once the walk has ended.
    Node* Next() {
        const int before = m_it.Index();
        Node* n = m_it.Next();
        if (n == nullptr) return nullptr;
        if (n == m_start && m_it.Index() == m_startIndex) return nullptr;
        if (m_it.Index() != before) {
            if (m_entry == nullptr) {
                m_entry = n;
                m_entryIndex = m_it.Index();
            } else if (n == m_entry && m_it.Index() == m_entryIndex) {
                return nullptr;
            }
        }
        return n;
    }

  private:
    GamesNodeIterator m_it;
    Node* m_start;              // where the walk began
    int m_startIndex;           // the game the walk began in (-1 when not shown)
    Node* m_entry = nullptr;    // the first node reached after changing games; null until then
    int m_entryIndex = -1;      // that node's game
};

}  // namespace

Node* GameRecord::FindNext(Node* start, int direction, bool crossGames,
                           const FindOptions* options, Annotator* criteria) {
    if (criteria == nullptr || start == nullptr) return nullptr;
    if (direction < kNavPrevPreOrder || direction > kNavNextBranchFirst) return nullptr;
    int kind = criteria->Kind();
    if (kind == Annotator::kNodeTest && options != nullptr &&
        (options->onMainLine || options->inVariations || options->inRange))
        kind = Annotator::kFindNodeTest;

    FindWalk walk(m_games, m_gameIndex, start, direction, crossGames);
    if (kind == Annotator::kFindNodeTest) {
        // The criteria first: the main-line and move-number tests climb to the root.
        while (Node* n = walk.Next()) {
            if (criteria->Matches(n, nullptr) && (options == nullptr || PassesFindOptions(n, *options)))
                return n;
        }
        return nullptr;
    }
    if (kind == Annotator::kOnBoard) {
        const bool wasInteractive = m_interactive;
        Node* before = m_current;
        m_interactive = false;
        Node* found = nullptr;
        while (Node* n = walk.Next()) {
            if (options != nullptr && !PassesFindOptions(n, *options)) continue;
            GoTo(n, false, -1);
            const bool accepted = criteria->Kind() == Annotator::kNodeTest
                                      ? criteria->Matches(n, nullptr)
                                      : criteria->RunOnBoard(&ReplayBoard(), n, nullptr) != 0;
            if (accepted) {
                found = n;
                break;
            }
        }
        m_interactive = wasInteractive;
        if (wasInteractive && m_current != before) AfterMove(true);
        return found;
    }
    while (Node* n = walk.Next()) {
        if (criteria->Matches(n, nullptr)) return n;
    }
    return nullptr;
}

void GameRecord::SetSearchCriteria(std::unique_ptr<Annotator> criteria) {
    m_searchCriteria = std::move(criteria);
}

void GameRecord::ClearSearchCriteria() {
    m_searchCriteria.reset();
}

void GameRecord::AddAnnotator(std::unique_ptr<Annotator> annotator) {
    if (annotator != nullptr) m_annotators.push_back(std::move(annotator));
}

bool GameRecord::RemoveAnnotators(int key) {
    const size_t before = m_annotators.size();
    std::erase_if(m_annotators, [key](const std::unique_ptr<Annotator>& a) { return a->Key() == key; });
    return m_annotators.size() != before;
}

bool GameRecord::ApplyAnnotator(Annotator& annotator, Node* node, ViewData* view) {
    switch (annotator.Kind()) {
        case Annotator::kOnBoard:
            return annotator.RunOnBoard(&ReplayBoard(), node, view) != 0;
        case Annotator::kOnContest:
            return RunAnnotator(annotator, view);
        default:
            return annotator.Matches(node, view);
    }
}

bool GameRecord::AnnotatorsMatch(Node* node, ViewData* view) {
    bool result = false;
    for (const auto& a : m_annotators) {
        result = ApplyAnnotator(*a, node, view);
        if (view == nullptr && result) return true;
    }
    return result;
}

void GameRecord::AnnotatorNames(String8& out) const {
    out.Clear();
    for (const auto& a : m_annotators) {
        String8 name;
        a->TypeName(name);
        if (!out.IsEmpty()) out.Append("+");
        out.Append(name);
    }
}

Node* GameRecord::NavigateToAnnotated(int direction) {
    if (direction < kNavPrevPreOrder || direction > kNavNextBranchFirst) {
        bool differs = false;
        return CanNavigate(direction, differs);
    }
    if (m_current == nullptr) return nullptr;
    bool onBoard = false;
    for (const auto& a : m_annotators) onBoard |= a->Kind() != Annotator::kNodeTest;
    Node* start = m_current;
    const bool wasInteractive = m_interactive;
    if (onBoard) m_interactive = false;
    Node* found = nullptr;
    for (Node* n = Node::Navigate(start, direction); n != nullptr; n = Node::Navigate(n, direction)) {
        if (onBoard) GoTo(n, false, -1);
        if (AnnotatorsMatch(n, nullptr)) {
            found = n;
            break;
        }
        if (n == start) break;
    }
    m_interactive = wasInteractive;
    if (onBoard && found == nullptr && m_current != start) GoTo(start, false, -1);
    return found;
}

void GameRecord::RunAnnotators() {
    if (m_searchCriteria != nullptr) ApplyAnnotator(*m_searchCriteria, m_current, &m_view);
    if (Options::GetInt(kOptShowAnnotators) == 0) return;
    for (const auto& a : m_annotators) ApplyAnnotator(*a, m_current, &m_view);
}
