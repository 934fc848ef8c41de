// The professional games of the goban-original-games collection, each made into a book: a go
// element with its moves and handicap stones, figures of 50 moves chained with "at" and "to",
// variations of legal moves at random places, and a problem over the last moves. Read, every
// diagram's position agrees with the rules board after the same moves and with its own SGF
// read back; read, written and read again, every game-data flow describes the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "FlowGameDataTestUtil.h"
#include "RecordedGames.h"
#include "book/FlowChapter.h"
#include "tree/Node.h"
#include "support/StdText.h"

namespace {

constexpr int kFigureMoves = 50;

std::string SetPoints(const PointSet& set, int size) {
    List points;
    set.ToList(points);
    std::string text = PointsText(points, size);
    for (size_t at; (at = text.find(' ')) != std::string::npos;) text.erase(at, 1);
    return text;
}

// A variation planned for the book: where it starts and its moves (legal there).
struct Variation {
    std::string id;
    std::string figure;  // the figure it continues
    int at;              // a move number inside the figure
    std::vector<int> points;
};

struct PlannedBook {
    std::string text;
    std::vector<std::pair<std::string, std::pair<int, int>>> figures;  // id, at..to
    std::vector<Variation> variations;
    int problemAt = 0;
};

PlannedBook PlanBook(const TreeGame& tree, const std::vector<BoardState>& states, uint32_t seed) {
    const RecordedGame& game = tree.game;
    const int size = game.size;
    const GoData data = BuildGoData(game);
    const int n = data.MoveCount();
    List moves;
    data.MovesWithPasses(moves);
    PlannedBook plan;
    std::string& text = plan.text;
    text = "::book(#real)\n\n::chapter(#c)\n\n::go(#g) sz=" + std::to_string(size);
    if (!game.setup[Black].IsEmpty()) text += " ab=" + SetPoints(game.setup[Black], size);
    if (!game.setup[White].IsEmpty()) text += " aw=" + SetPoints(game.setup[White], size);
    text += game.side == White ? " pl=w" : " pl=b";
    String8 handicap;
    if (Node::GetText(tree.root, prop::handicap, handicap) && !handicap.IsEmpty())
        text += " ha=\"" + Str(handicap) + "\"";
    text += " mv=\"" + PointsText(moves, size) + "\"\n\n";

    std::mt19937 random(seed);
    GoBoard board(JapaneseRules(size));
    for (int first = 1, k = 1; first <= n; first += kFigureMoves, ++k) {
        const int last = std::min(n, first + kFigureMoves - 1);
        const std::string id = "f" + std::to_string(k);
        text += "::fig(#" + id + ") base=g at=" + std::to_string(first) + " to=" +
                std::to_string(last) + " ca=\"Moves " + std::to_string(first) + "-" +
                std::to_string(last) + "\"\n\n";
        plan.figures.push_back({id, {first, last}});
        // A variation at a random move of the figure: up to three legal moves from there.
        Variation v;
        v.id = "v" + std::to_string(k);
        v.figure = id;
        v.at = first + int(random() % uint32_t(last - first + 1));
        board.Init(JapaneseRules(size));
        const BoardState& start = states[size_t(v.at - 1)];
        for (int colour : {Black, White})
            start.stones[colour].ForEach([&](int p) { (void)board.AddStone(p, colour); });
        int colour = start.toPlay;
        board.SetToPlay(colour);
        for (int tries = 0; tries < 200 && v.points.size() < 3; ++tries) {
            const int p = MakePoint(1 + int(random() % uint32_t(size)), 1 + int(random() % uint32_t(size)));
            if (!board.IsLegal(p, colour)) continue;
            (void)board.ExecuteMove(p, colour);
            v.points.push_back(p);
            colour = Opponent(colour);
        }
        List points;
        for (int p : v.points) points.Append(p);
        text += "::var(#" + v.id + ") base=" + id + " at=" + std::to_string(v.at) + " mv=\"" +
                PointsText(points, size) + "\"";
        // A mark on the first move and a letter on the last.
        if (!v.points.empty()) {
            List first(v.points.front());
            List last(v.points.back());
            text += " tr=" + PointsText(first, size) + " A=" + PointsText(last, size);
        }
        text += "\n\n";
        plan.variations.push_back(v);
    }
    plan.problemAt = std::max(1, n - 4);
    text += "::prb(#p) base=g at=" + std::to_string(plan.problemAt) + " ca=\"Finish the game\"\n" +
            "#btp#\n";
    return plan;
}

// The diagram's game data against its own SGF text read back.
void CheckSgf(const FlowDiagram& flow, const std::string& where) {
    String8 text;
    flow.diagram.GetSGFText(text, 1);
    auto trees = ReadTrees(Str(text));
    ASSERT_TRUE(trees != nullptr && !trees->roots.empty()) << where;
    Node* root = trees->roots[0];
    Node* last = root;
    while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
    GoData back;
    back.FromNodes(root, last);
    EXPECT_EQ(back.BoardSize(), flow.diagram.BoardSize()) << where;
    EXPECT_TRUE(back.Setup() == flow.diagram.Setup()) << where;
    EXPECT_TRUE(back.Moves() == flow.diagram.Moves()) << where;
}

// Every game-data flow of the book, described, with its caption, one per line.
std::string DescribeAll(FlowBook& book) {
    std::string out;
    for (FlowChapter* chapter : book.Chapters()) {
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
            const auto* data = dynamic_cast<const FlowGoData*>(*it);
            if (data == nullptr) continue;
            out += Str(data->element.id) + ": " + DescribeGameData(*data);
            if (const auto* shown = dynamic_cast<const FlowDiagram*>(data))
                out += " ca[" + Str(shown->diagram.Caption().First()) + "]";
            out += "\n";
        }
    }
    return out;
}

TEST(FlowGameDataRealGames, BooksOfTheCollection) {
    if (!std::filesystem::is_directory(kGamesDir)) {
        GTEST_SKIP() << "no " << kGamesDir << " (Debian package goban-original-games)";
    }
    BookTreeEnv env;
    GameTrees trees;
    const std::vector<TreeGame> games = ReadCollection(trees);
    ASSERT_FALSE(games.empty());
    int handicapGames = 0;
    uint32_t seed = 1;
    for (const TreeGame& tree : games) {
        const RecordedGame& game = tree.game;
        SCOPED_TRACE(game.name);
        if (!game.setup.IsEmpty()) ++handicapGames;
        GoBoard board(JapaneseRules(game.size));
        const std::vector<BoardState> states = OracleStates(game, board);
        const PlannedBook plan = PlanBook(tree, states, seed++);
        BookPtr book = ReadBook(plan.text);
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(ErrorsOf(*Find(*book, "g")), "");
        const int n = int(states.size()) - 1;

        for (const auto& [id, range] : plan.figures) {
            auto* fig = dynamic_cast<FlowDiagram*>(Find(*book, id.c_str()));
            ASSERT_NE(fig, nullptr) << id;
            EXPECT_EQ(ErrorsOf(*fig), "") << id;
            EXPECT_TRUE(fig->diagram.Setup() == states[size_t(range.first - 1)].stones) << id;
            EXPECT_EQ(fig->diagram.FirstMoveNumber(), range.first) << id;
            BWSet stones;
            int side = 0;
            int ko = 0;
            fig->diagram.PositionAfterNoExtra(kFigureMoves + 1, stones, side, ko);
            EXPECT_TRUE(stones == states[size_t(std::min(range.second, n))].stones) << id;
            CheckSgf(*fig, id);
        }
        for (const Variation& v : plan.variations) {
            auto* var = dynamic_cast<FlowDiagram*>(Find(*book, v.id.c_str()));
            ASSERT_NE(var, nullptr) << v.id;
            EXPECT_EQ(ErrorsOf(*var), "") << v.id;
            board.Init(JapaneseRules(game.size));
            const BoardState& start = states[size_t(v.at - 1)];
            for (int colour : {Black, White})
                start.stones[colour].ForEach([&](int p) { (void)board.AddStone(p, colour); });
            board.SetToPlay(start.toPlay);
            EXPECT_TRUE(var->diagram.Setup() == start.stones) << v.id;
            int colour = start.toPlay;
            for (int p : v.points) {
                EXPECT_TRUE(board.ExecuteMove(p, colour));
                colour = Opponent(colour);
            }
            BWSet stones;
            int side = 0;
            int ko = 0;
            var->diagram.PositionAfterNoExtra(int(v.points.size()) + 1, stones, side, ko);
            EXPECT_TRUE(stones == board.position) << v.id;
            EXPECT_EQ(var->diagram.FirstMoveNumber(), v.at) << v.id;
            CheckSgf(*var, v.id);
        }
        auto* problem = dynamic_cast<FlowDiagram*>(Find(*book, "p"));
        ASSERT_NE(problem, nullptr);
        EXPECT_TRUE(problem->diagram.Setup() == states[size_t(plan.problemAt - 1)].stones);
        EXPECT_TRUE(problem->solutionFromBase);
        EXPECT_EQ(problem->diagram.CorrectSequences().Length(), n - plan.problemAt + 2);

        const std::string before = DescribeAll(*book);
        const std::string written = WriteText(*book);
        BookPtr again = ReadBook(written);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(DescribeAll(*again), before);
        EXPECT_EQ(WriteText(*again), written);
    }
    EXPECT_GT(handicapGames, 0) << "handicap stones are part of the check";
}

}  // namespace
