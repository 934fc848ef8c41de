// Duplicate problems over generated collections: planted copies under every symmetry, with
// colours exchanged or not, set up at the root or below an empty root, are reported once per
// pair; near misses are not; the trees stay byte-equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "commands/CollectionCmds.h"
#include "foundation/AlertQueue.h"
#include "game/GameFile.h"
#include "support/GeneratedProblems.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"

namespace {

using Problem = GeneratedProblem;

class CollectionCommandsTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    }
    void Add(const Problem& p) {
        std::vector<Node*> roots;
        bool oldMarkup = false;
        const std::string text = ProblemSgf(p);  // the reader keeps the pointer
        GameFile file(text.c_str());
        ASSERT_TRUE(file.ReadGames(roots, oldMarkup));
        ASSERT_EQ(roots.size(), 1u);
        trees.push_back(roots[0]);
        Node* held = roots[0];
        tab->Games().AddGame(held);
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (Node* root : trees) out.push_back(GameText(root));
        return out;
    }
    GamesTab* tab = nullptr;
};

TEST_F(CollectionCommandsTest, DuplicatesUnderAnySymmetryAndColoursAreReportedOncePerPair) {
    std::mt19937 random(43);
    std::vector<Problem> originals;
    for (int i = 0; i < 60; ++i) originals.push_back(RandomProblem(random));
    std::vector<Problem> all = originals;
    std::vector<int> source(originals.size());  // the original each game presents
    for (size_t i = 0; i < originals.size(); ++i) source[i] = int(i);
    // Every one of the 16 presentations of one problem, then copies of others at random.
    for (int k = 0; k < 8; ++k) {
        for (const bool swap : {false, true}) {
            if (k == 0 && !swap) continue;
            all.push_back(PresentProblem(originals[0], k, swap, k % 2 == 0));
            source.push_back(0);
        }
    }
    for (int n = 0; n < 10; ++n) {
        const int from = 1 + int(random() % (originals.size() - 1));
        all.push_back(PresentProblem(originals[size_t(from)], int(random() % 8), random() % 2 != 0,
                              random() % 2 != 0));
        source.push_back(from);
    }
    // Near misses: one stone moved, the other side to play.
    Problem moved = originals[1];
    moved.black.empty() ? moved.white[0].first = 19 : moved.black[0].first = 19;
    all.push_back(moved);
    source.push_back(-1);
    Problem otherSide = originals[2];
    otherSide.whiteToPlay = !otherSide.whiteToPlay;
    all.push_back(otherSide);
    source.push_back(-2);
    std::set<std::pair<int, int>> expected;  // (later game, earlier game), from 1
    for (size_t later = 0; later < all.size(); ++later)
        for (size_t earlier = 0; earlier < later; ++earlier)
            if (source[later] == source[earlier]) expected.insert({int(later) + 1, int(earlier) + 1});
    for (const Problem& p : all) Add(p);
    const std::vector<std::string> before = Texts();

    CheckDuplicatesCmd check(tab, 0);
    AlertQueue::Clear();
    ASSERT_TRUE(check.Perform());
    std::set<std::pair<int, int>> found;
    for (const auto& pair : check.Duplicates())
        EXPECT_TRUE(found.insert(pair).second) << pair.first << " " << pair.second;
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Texts(), before);
    // The messages waiting are the first pairs found, each once, and nothing else.
    int messages = 0;
    AlertRecord record;
    while (AlertQueue::TakeNext(record)) {
        int later = 0, first = 0;
        ASSERT_EQ(std::sscanf(record.text.Text(), "Problem %d is the same as problem %d.", &later,
                              &first), 2)
            << record.text.Text();
        ASSERT_LT(size_t(messages), check.Duplicates().size());
        EXPECT_EQ(std::make_pair(later, first), check.Duplicates()[size_t(messages)]);
        ++messages;
        AlertQueue::RemoveFirst();
    }
    EXPECT_EQ(messages, std::min<int>(AlertQueue::kMaxQueued, int(expected.size())));
}

TEST_F(CollectionCommandsTest, CopiesPlantedInALargerCollectionAreExactlyThePairsReported) {
    const PlantedCollection collection = PlantDuplicates(2000, 40, 500);
    const std::string text = collection.Sgf();
    std::vector<Node*> roots;
    bool oldMarkup = false;
    GameFile file(text.c_str());
    ASSERT_TRUE(file.ReadGames(roots, oldMarkup));
    ASSERT_EQ(roots.size(), collection.problems.size());
    for (Node* root : roots) {
        trees.push_back(root);
        Node* held = root;
        tab->Games().AddGame(held);
    }
    const std::vector<std::string> before = Texts();
    CheckDuplicatesCmd check(tab, 0);
    AlertQueue::Clear();
    ASSERT_TRUE(check.Perform());
    const std::set<std::pair<int, int>> found(check.Duplicates().begin(), check.Duplicates().end());
    EXPECT_EQ(found.size(), check.Duplicates().size());
    EXPECT_EQ(found, collection.duplicatePairs);
    EXPECT_EQ(Texts(), before);
    AlertQueue::Clear();
}

TEST_F(CollectionCommandsTest, ProblemsWithoutStonesAndEmptyTabs) {
    CheckDuplicatesCmd none(tab, 0);
    EXPECT_TRUE(none.Perform());
    Add(Problem{});
    Add(Problem{});
    AlertQueue::Clear();
    EXPECT_TRUE(none.Perform());
    EXPECT_EQ(AlertQueue::Count(), 0);
    CheckDuplicatesCmd noTab(nullptr, 0);
    EXPECT_FALSE(noTab.Perform());
    EXPECT_EQ(CheckDuplicatesCmd::ProblemStartNode(nullptr), nullptr);
}

}  // namespace
