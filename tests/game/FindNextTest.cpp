// The find walk of a game record on every game of the goban-original-games collection, with
// marks added at seeded random nodes: from several start nodes, in every direction, with and
// without crossing games, for text, label and property criteria and each find option, the node
// found must be the model's: the first node after the start, in the games node iterator's
// order and wrapping round, that passes the options and the criteria. Then the walks that used
// never to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "foundation/AlertQueue.h"
#include "game/Annotator.h"
#include "game/FindOptions.h"
#include "game/GameFilter.h"
#include "game/GamesNodeIterator.h"
#include "tree/Node.h"

namespace {

namespace fs = std::filesystem;

std::vector<Node*> TreeNodes(Node* root) {
    std::vector<Node*> out;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) out.push_back(n);
    return out;
}

// Marks for the criteria to find, at about one node in fifty.
void AddMarks(Node* root, std::mt19937& rng) {
    const int size = Node::BoardSize(root);
    for (Node* n : TreeNodes(root)) {
        switch (rng() % 400) {
            case 0: Node::SetFromText(n, prop::goodMove, size, "1"); break;
            case 1: Node::SetFromText(n, prop::goodMove, size, "2"); break;
            case 2: Node::SetFromText(n, prop::badMove, size, rng() % 2 ? "1" : "2"); break;
            case 3: Node::AppendComment(n, "a Needle here"); break;
            case 4: Node::AppendComment(n, "a needle there"); break;
            case 5:  // a right-move label inside the region
                Node::SetFromText(n, prop::label, size, "cc:right");
                Node::SetFromText(n, prop::diamond, size, "cc");
                break;
            case 6:  // a wrong-move label outside it
                Node::SetFromText(n, prop::label, size, "dd:Wrong");
                Node::SetFromText(n, prop::diamond, size, "cc");
                break;
            case 7:  // a label without a region
                Node::SetFromText(n, prop::label, size, "cc:right");
                break;
            default: break;
        }
    }
}

// Per node: on the main line, and the move number the range option compares.
struct NodeFacts {
    bool mainLine;
    int number;
};

std::unordered_map<const Node*, NodeFacts> FactsOf(GamesArray& games) {
    std::unordered_map<const Node*, NodeFacts> facts;
    for (int g = 0; g < games.Count(); ++g) {
        for (Node* n : TreeNodes(games.RootAt(g))) {
            const Node* parent = Node::Parent(n);
            const bool mainLine =
                parent == nullptr || (facts.at(parent).mainLine && Node::FirstChild(parent) == n);
            facts[n] = {mainLine, Node::MoveNumber(n, true, false)};
        }
    }
    return facts;
}

bool PassesModel(const NodeFacts& facts, const FindOptions* o) {
    if (o == nullptr) return true;
    if (o->onMainLine && !facts.mainLine) return false;
    if (o->inVariations && facts.mainLine) return false;
    return !o->inRange || (facts.number >= o->fromNumber && facts.number <= o->toNumber);
}

// Hides the game of one root.
class HideGame : public GameFilter {
  public:
    explicit HideGame(Node* root) : m_root(root) {}
    GameFilter* Clone() const override { return new HideGame(m_root); }
    bool Accepts(Node* root) const override { return root != m_root; }
    bool SameAs(const GameFilter& other) const override {
        const auto* o = dynamic_cast<const HideGame*>(&other);
        return o != nullptr && o->m_root == m_root;
    }

  private:
    Node* m_root;
};

class FindNextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        AlertQueue::Clear();
    }
    void TearDown() override { AlertQueue::Clear(); }

    // Loads every game of the collection, marked; false when there is none.
    bool LoadCollection(RecordFixture& f) {
        if (!fs::is_directory(kGamesDir)) return false;
        std::vector<std::string> paths;
        for (const auto& e : fs::directory_iterator(kGamesDir)) paths.push_back(e.path().string());
        std::sort(paths.begin(), paths.end());
        std::mt19937 rng(7);
        std::vector<Node*> all;
        for (const std::string& path : paths) {
            for (Node* root : RootsFromFile(path)) {
                AddMarks(root, rng);
                all.push_back(root);
            }
        }
        f.Load(all);
        return !all.empty();
    }
};

TEST_F(FindNextTest, EqualsTheModelOnTheCollection) {
    RecordFixture f;
    if (!LoadCollection(f)) GTEST_SKIP() << "no game records in " << kGamesDir;
    const int games = f.games.PassCount();
    ASSERT_GT(games, 500);

    std::vector<std::unique_ptr<Annotator>> criteria;
    criteria.push_back(std::make_unique<TextSearchCriteria>("needle", false, false, false));
    criteria.push_back(std::make_unique<TextSearchCriteria>("Needle", true, false, false));
    criteria.push_back(std::make_unique<TextSearchCriteria>("right", false, true, false));
    criteria.push_back(std::make_unique<TextSearchCriteria>("wrong", false, false, true));
    criteria.push_back(std::make_unique<TextSearchCriteria>("", false, true, true));
    criteria.push_back(std::make_unique<PropSearchCriteria>(prop::goodMove, true, true, false));
    criteria.push_back(std::make_unique<PropSearchCriteria>(prop::goodMove, true, false, false));
    criteria.push_back(std::make_unique<PropSearchCriteria>(prop::badMove, false, true, true));
    criteria.push_back(std::make_unique<PropSearchCriteria>(prop::comment, false, false, false));
    const size_t nowhere = criteria.size();
    criteria.push_back(std::make_unique<TextSearchCriteria>("qqzzyyx", false, false, false));

    FindOptions none, mainLine, variations, range;
    mainLine.onMainLine = true;
    variations.inVariations = true;
    range.inRange = true;
    range.fromNumber = 10;
    range.toNumber = 20;
    const FindOptions* options[] = {nullptr, &none, &mainLine, &variations, &range};
    const std::unordered_map<const Node*, NodeFacts> facts = FactsOf(f.games);

    // Start nodes: the first game's root, the last shown game's last node, random nodes.
    std::mt19937 rng(11);
    std::vector<std::pair<int, Node*>> starts;
    starts.emplace_back(0, f.games.RootAt(0));
    {
        const std::vector<Node*> last = TreeNodes(f.games.RootAt(games - 1));
        starts.emplace_back(games - 1, last.back());
    }
    for (int i = 0; i < 4; ++i) {
        const int g = int(rng() % unsigned(games));
        const std::vector<Node*> nodes = TreeNodes(f.games.RootAt(g));
        starts.emplace_back(g, nodes[rng() % nodes.size()]);
    }

    int found = 0, calls = 0;
    for (const auto& [index, start] : starts) {
        f.record.GoTo(start, false, index);
        ASSERT_EQ(f.record.GameIndex(), index);
        for (int direction : {kNavPrevPreOrder, kNavNextPreOrder, kNavPrevBranchFirst,
                              kNavNextBranchFirst}) {
            for (bool cross : {false, true}) {
                // The model's order: the iterator's steps until it is back at the start.
                std::vector<Node*> order;
                GamesNodeIterator it(&f.games, index, start, direction, cross, false);
                for (Node* n = it.Next(); n != nullptr && !(n == start && it.Index() == index);
                     n = it.Next())
                    order.push_back(n);
                for (size_t c = 0; c < criteria.size(); ++c) {
                    for (const FindOptions* o : options) {
                        // A criterion found nowhere walks every game: once per direction
                        // and crossing, from the first start.
                        if (c == nowhere && (o != nullptr || start != starts[0].second)) continue;
                        Node* expected = nullptr;
                        for (Node* n : order) {
                            if (PassesModel(facts.at(n), o) && criteria[c]->Matches(n, nullptr)) {
                                expected = n;
                                break;
                            }
                        }
                        Node* got = f.record.FindNext(start, direction, cross, o, criteria[c].get());
                        ++calls;
                        found += got != nullptr;
                        ASSERT_EQ(got, expected)
                            << "start in game " << index << ", direction " << direction
                            << (cross ? ", across games" : "") << ", criterion " << c
                            << ", options " << (o == nullptr ? -1 : int(o - &none));
                    }
                }
            }
        }
    }
    EXPECT_GT(found, calls / 2);
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(FindNextTest, WalksThatUsedNeverToEndEnd) {
    RecordFixture f;
    std::vector<Node*> roots;
    for (int g = 0; g < 4; ++g) roots.push_back(RootsFromText("(;GN[g];B[aa];W[bb](;B[cc])(;B[dd]))")[0]);
    f.Load(roots);
    TextSearchCriteria nowhere("qqzzyyx", false, false, false);
    PropSearchCriteria everywhere(prop::none, false, false, false);

    // The record shows game 1; then its game is filtered out: the walk starts at a node whose
    // game is no longer the record's game (or shown at all).
    Node* start = Node::FirstChild(roots[1]);
    f.record.GoTo(start, false, 1);
    HideGame hide(roots[1]);
    f.games.SetFilter(&hide);
    f.games.ApplyFilter();
    ASSERT_EQ(f.games.PassCount(), 3);
    for (int direction : {3, 4, 5, 6}) {
        for (bool cross : {false, true}) {
            EXPECT_EQ(f.record.FindNext(start, direction, cross, nullptr, &nowhere), nullptr)
                << direction << cross;
        }
    }
    // Across games the walk still finds what the shown games hold.
    Node* got = f.record.FindNext(start, 4, true, nullptr, &everywhere);
    EXPECT_NE(got, nullptr);
    f.games.SetFilter(nullptr);
    AlertQueue::Clear();

    // Directions other than the four tree orders find nothing, and without criteria neither.
    EXPECT_EQ(f.record.FindNext(roots[0], kNavParent, true, nullptr, &everywhere), nullptr);
    EXPECT_EQ(f.record.FindNext(roots[0], kNavFirstChild, true, nullptr, &everywhere), nullptr);
    EXPECT_EQ(f.record.FindNext(roots[0], 4, true, nullptr, nullptr), nullptr);
}

TEST_F(FindNextTest, FromTheLastNodeAcrossGamesContinuesAtTheFirstRoot) {
    RecordFixture f;
    std::vector<Node*> roots;
    for (int g = 0; g < 3; ++g) roots.push_back(RootsFromText("(;GN[g];B[aa];W[bb])")[0]);
    f.Load(roots);
    Node* last = Node::FirstChild(Node::FirstChild(roots[2]));
    f.record.GoTo(last, false, 2);
    PropSearchCriteria any(prop::none, false, false, false);
    EXPECT_EQ(f.record.FindNext(last, 4, true, nullptr, &any), roots[0]);
    EXPECT_EQ(f.record.FindNext(last, 4, false, nullptr, &any), roots[2]);
    // The start itself is tested last: alone in its game, it is found nowhere else.
    TextSearchCriteria own("g", false, false, false);
    EXPECT_EQ(f.record.FindNext(roots[2], 4, false, nullptr, &own), nullptr);
}

}  // namespace
