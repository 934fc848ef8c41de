// The game record against GNU Go (Debian's gnugo, a GTP child process): main-line positions of
// real 19-line games, and the points the record marks illegal for the side to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameRecordTestSupport.h"
#include "game/GameTestEnv.h"
#include "board/ViewFlags.h"
#include "foundation/AlertQueue.h"
#include "support/GtpEngine.h"
#include "tree/Node.h"

namespace {

namespace fs = std::filesystem;

// Files GNU Go refuses to load, with the reason.
const std::map<std::string, std::string> kRefused = {
};

std::vector<std::string> GameFiles() {
    std::vector<std::string> paths;
    if (!fs::is_directory(kGamesDir)) return paths;
    for (const auto& e : fs::directory_iterator(kGamesDir)) {
        if (e.path().extension() == ".sgf" || e.path().extension() == ".mgt")
            paths.push_back(e.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::set<std::string> WordSet(const std::string& text) {
    std::set<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

std::set<std::string> Stones(const GoBoard& board, int colour) {
    std::set<std::string> out;
    board.position.sets[colour - 1].ForEach([&](int p) {
        out.insert(GtpEngine::Vertex(PointColumn(p), PointRow(p), board.size));
    });
    return out;
}

// The main-line node after count moves (passes counted, as GNU Go counts them); the last node
// of the line for count -1.
Node* MainLineAfter(Node* root, int count) {
    Node* n = root;
    int moves = Node::IsMove(root) ? 1 : 0;  // some old files put the first move in the root
    while (Node::FirstChild(n) != nullptr && (count < 0 || moves < count)) {
        n = Node::FirstChild(n);
        if (Node::IsMove(n)) ++moves;
    }
    return n;
}

int MainLineMoves(Node* root) {
    int moves = Node::IsMove(root) ? 1 : 0;
    for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n))
        if (Node::IsMove(n)) ++moves;
    return moves;
}

}  // namespace

TEST(GameRecordGnuGo, MainLinePositionsOfRealGames) {
    const std::vector<std::string> files = GameFiles();
    if (files.empty()) GTEST_SKIP() << "no game records in " << kGamesDir;
    std::unique_ptr<GtpEngine> engine = GtpEngine::StartGnuGo(19);
    if (!engine->Running()) GTEST_SKIP() << "GNU Go cannot start (" << engine->Error() << ")";
    RecordFixture f;
    int compared = 0;
    std::set<std::string> illegalMoves;  // files with a recorded move that breaks the rules
    for (const std::string& path : files) {
        const std::string name = fs::path(path).filename().string();
        std::vector<Node*> roots = RootsFromFile(path);
        if (roots.empty()) continue;
        f.Load(roots);
        Node* root = f.games.Item(0);
        if (Node::BoardSize(root) != 19) continue;
        const int total = MainLineMoves(root);
        for (int count : {50, 100, 150, -1}) {
            if (count > total) continue;
            std::string answer;
            const std::string command =
                "loadsgf " + path + (count < 0 ? std::string() : " " + std::to_string(count + 1));
            if (!engine->Send(command, answer)) {
                ASSERT_TRUE(engine->Running()) << engine->Error();
                EXPECT_TRUE(kRefused.count(name)) << name << ": GNU Go refuses it: " << answer;
                break;
            }
            EXPECT_FALSE(kRefused.count(name)) << name << " loads now";
            Node* node = MainLineAfter(root, count);
            if (OracleAt(node).skipped) {
                // A recorded move onto a stone or against the ko rule: the record plays it as
                // recorded, GNU Go's loader does not; such a position is not comparable.
                illegalMoves.insert(name);
                break;
            }
            f.record.GoTo(node, false, -1);
            for (int colour : {1, 2}) {
                EXPECT_EQ(Stones(f.board, colour),
                          WordSet(engine->Ask(std::string("list_stones ") +
                                              GtpEngine::ColourWord(colour))))
                    << name << " after " << count << " moves, " << GtpEngine::ColourWord(colour);
                EXPECT_EQ(std::to_string(f.board.prisoners[colour - 1]),
                          engine->Ask(std::string("captures ") + GtpEngine::ColourWord(colour)))
                    << name << " after " << count << " moves";
            }
            ++compared;
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_LT(illegalMoves.size(), 30u);
    std::string list;
    for (const std::string& name : illegalMoves) list += " " + name;
    RecordProperty("NotComparedIllegalMoves", list);
    AlertQueue::Clear();
}

// Under Japanese rules (no superko) the record marks exactly the empty points GNU Go's
// all_legal leaves out for the side to play.
TEST(GameRecordGnuGo, IllegalPointsMatchAllLegal) {
    const std::vector<std::string> files = GameFiles();
    if (files.empty()) GTEST_SKIP() << "no game records in " << kGamesDir;
    std::unique_ptr<GtpEngine> engine = GtpEngine::StartGnuGo(19);
    if (!engine->Running()) GTEST_SKIP() << "GNU Go cannot start (" << engine->Error() << ")";
    std::mt19937 rng(55);
    RecordFixture f;
    int positions = 0;
    int withIllegal = 0;
    for (size_t i = 0; positions < 200 && i < files.size(); ++i) {
        const std::string& path = files[(i * 37) % files.size()];
        std::vector<Node*> roots = RootsFromFile(path);
        if (roots.empty()) continue;
        Node::SetText(roots[0], prop::rules, String8("Japanese"));
        f.Load(roots);
        Node* root = f.games.Item(0);
        if (Node::BoardSize(root) != 19) continue;
        const int total = MainLineMoves(root);
        if (total < 20) continue;
        const int count = 10 + int(rng() % unsigned(total - 10));
        std::string answer;
        if (!engine->Send("loadsgf " + path + " " + std::to_string(count + 1), answer)) continue;
        f.record.GoTo(MainLineAfter(root, count), true, -1);
        const int colour = f.board.toPlay;
        const std::set<std::string> legal =
            WordSet(engine->Ask(std::string("all_legal ") + GtpEngine::ColourWord(colour)));
        std::set<std::string> expected, marked;
        for (int row = 1; row <= 19; ++row) {
            for (int col = 1; col <= 19; ++col) {
                const int p = MakePoint(col, row);
                const std::string v = GtpEngine::Vertex(col, row, 19);
                const bool empty = (f.board.color[p] & GoBoard::kEmpty) != 0;
                if (empty && !legal.count(v)) expected.insert(v);
                if (f.record.View().flags[p] & FlagIllegal) marked.insert(v);
            }
        }
        EXPECT_EQ(marked, expected) << path << " after " << count << " moves, " << GtpEngine::ColourWord(colour);
        if (!expected.empty()) ++withIllegal;
        ++positions;
        if (HasFailure()) return;
    }
    EXPECT_EQ(positions, 200);
    EXPECT_GT(withIllegal, 0) << "some position must have an illegal point";
    AlertQueue::Clear();
}
