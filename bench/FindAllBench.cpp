// Finding over a whole tab while the user waits: FindAllCmd collecting every match of a text
// over 20 million nodes (100,000 generated games of 200 nodes, a comment holding the text on
// one node in 1,000) into the matching tab, and FindCmd going from the first game's root to the
// only match, in the last listed game. Both through the headless user interface, each under
// 1 s.
//
// Results (Release, pinned to one core of a shared 8-core machine, load average near 13; three
// runs): FindAll 189 to 217 ms wall (19,900 matches listed); FindCmd to the last game 203 to
// 218 ms wall. At load 30 (pinned, one run of three iterations): FindAll 857 ms wall, 283 ms
// CPU; FindCmd 1,757 ms wall, 271 ms CPU; other runs under heavy load gave FindAll 506 to
// 569 ms wall: the wall figures follow the load, the CPU time stays within a third of the
// quiet figures. Listing the matches with a notice each made FindAll take 12.9 s: every count
// notice had the matching tab rebuild its player statistics from its whole list. They are now
// listed with one notice.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "HeadlessCore.h"
#include "board/PointCode.h"
#include "commands/FindCmds.h"
#include "foundation/List.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kGames = 100'000;
constexpr int kNodesPerGame = 200;
constexpr int kCommentEvery = 1000;

// A games tab on the headless user interface listing the generated games. The core keeps its
// settings in a folder of this process, never the user's.
struct FindFixture {
    FindFixture() {
        tab = core.NewTab(0);
        // Lines of random points (find never replays them), a comment now and then.
        std::mt19937 rng(43);
        ListOf<Node> roots;
        int64_t counter = 0;
        for (int g = 0; g < kGames; ++g) {
            Node* root = Node::NewRoot();
            Node* at = root;
            for (int i = 1; i < kNodesPerGame; ++i) {
                at = Node::AddFirstChild(at, true);
                const int colour = 1 + i % 2;
                Node::SetMove(
                    at, MakePoint(1 + int(rng() % 19), 1 + int(rng() % 19)) | colour << 10, false);
                if (++counter % kCommentEvery == 0) {
                    Node::SetText(at, prop::comment, String8("a needle in the haystack"));
                    ++comments;
                }
            }
            roots.Append(root);
            nodes += kNodesPerGame;
        }
        tab->Games().AddGames(roots);
        GamesArray& games = tab->Games();
        Node* last = Node::Root(games.Item(games.PassCount() - 1));
        Node::SetText(last, prop::comment, String8("only in the last game"));
        first = Node::Root(games.Item(0));
    }

    void Search(const char* text) {
        TextFindOptions find;
        find.property = prop::findText;
        find.text = text;
        FindOptions where;
        where.allGames = true;
        tab->SetSearch(nullptr, find, where);
    }

    HeadlessCore core;
    std::unique_ptr<GamesTab> tab;
    Node* first = nullptr;
    int64_t nodes = 0;
    int64_t comments = 0;
};

FindFixture& Fixture() {
    static FindFixture* fixture = new FindFixture();  // the games stay for the process
    return *fixture;
}

void BM_FindAllOver20MillionNodes(benchmark::State& state) {
    FindFixture& f = Fixture();
    f.Search("needle");
    size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.tab->GoToNode(f.first);
        // Each run lists into a new matching tab.
        if (GamesTab* matching = f.core.data->Tabs().GetTab(GamesTab::kMatching))
            f.core.data->Tabs().DeleteTab(matching);
        state.ResumeTiming();
        FindAllCmd all(f.tab.get(), 0x08);
        if (!f.core.ui->Perform(&all, all.Flags())) state.SkipWithError("find all failed");
        found = all.Matches().size();
    }
    if (int64_t(found) != f.comments) state.SkipWithError("not every match was collected");
    state.counters["nodes"] = double(f.nodes);
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_FindAllOver20MillionNodes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindInTheLastGame(benchmark::State& state) {
    FindFixture& f = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.tab->GoToNode(f.first);
        state.ResumeTiming();
        TextFindOptions find;
        find.property = prop::findText;
        find.text = "only in the last";
        FindOptions where;
        where.allGames = true;
        FindCmd cmd(f.tab.get(), 0x08, nullptr, find, where, true);
        if (!f.core.ui->Perform(&cmd, cmd.Flags())) state.SkipWithError("no match found");
    }
    GamesArray& games = f.tab->Games();
    if (Node::Root(f.tab->Contest().CurrentNode()) != Node::Root(games.Item(games.PassCount() - 1)))
        state.SkipWithError("the match is not in the last game");
    state.counters["nodes"] = double(f.nodes);
}
BENCHMARK(BM_FindInTheLastGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
