// Games for checking the diagram code against the rules board (see RecordedGames.h).
#include "RecordedGames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "board/BitBoard.h"
#include "game/GameFile.h"
#include "tree/Node.h"

GoBoardParam JapaneseRules(int size) {
    return GoBoardParam(size, 0, RulesJapanese, CouponStack(), 0);
}

// The GoData of a game: its moves as points from the first colour, a pass put in wherever the
// record's colours do not alternate, so the stored colours are the record's.
GoData BuildGoData(const RecordedGame& game) {
    List points;
    int colour = game.side;
    for (const auto& [point, c] : game.moves) {
        if (c != colour) {
            points.Append(PassPoint);
            colour = Opponent(colour);
        }
        points.Append(point);
        colour = Opponent(colour);
    }
    GoData data;
    data.SetPosition(game.size, game.setup, game.side, points);
    return data;
}

// Plays the record on the rules board; states[i] is the board after i stored (non-pass) moves.
std::vector<BoardState> OracleStates(const RecordedGame& game, GoBoard& board) {
    board.Init(JapaneseRules(game.size));
    for (int colour : {Black, White})
        game.setup[colour].ForEach([&](int p) { EXPECT_TRUE(board.AddStone(p, colour)); });
    board.SetToPlay(game.side);
    auto state = [&board] {
        return BoardState{board.position, board.toPlay,
                          board.koPoint == NullPoint ? 0 : board.koPoint};
    };
    std::vector<BoardState> states{state()};
    for (const auto& [point, colour] : game.moves) {
        const bool played = board.ExecuteMove(point, colour);
        if (point == PassPoint) {
            EXPECT_TRUE(played);
            continue;
        }
        if (!played) { EXPECT_NE(board.color[point] & 3, 0) << "only occupied points are refused"; }
        states.push_back(state());
    }
    return states;
}

// A seeded random legal game: setup stones now and then, passes now and then.
RecordedGame RandomGame(int size, uint32_t seed) {
    std::mt19937 random(seed);
    RecordedGame game;
    game.name = "random " + std::to_string(size) + "/" + std::to_string(seed);
    game.size = size;
    GoBoard board(JapaneseRules(size));
    if (random() % 3 == 0) {
        for (int i = 0; i < 4; ++i) {
            const int p = MakePoint(1 + int(random() % size), 1 + int(random() % size));
            const int colour = 1 + int(random() % 2);
            if (game.setup[1].Contains(p) || game.setup[2].Contains(p)) continue;
            if (!board.AddStone(p, colour)) continue;
            game.setup[colour].Add(p);
        }
    }
    game.side = 1 + int(random() % 2);
    board.SetToPlay(game.side);
    int colour = game.side;
    for (int step = 0; step < 3 * size * size; ++step) {
        const int p = MakePoint(1 + int(random() % size), 1 + int(random() % size));
        const int move = random() % 25 == 0 ? PassPoint : p;
        if (!board.IsLegal(move, colour)) continue;
        EXPECT_TRUE(board.ExecuteMove(move, colour));
        game.moves.emplace_back(move, colour);
        colour = Opponent(colour);
    }
    return game;
}

// Every game of the collection read as a game tree; the record is the root's setup and the
// main line's moves.
std::vector<TreeGame> ReadCollection(GameTrees& trees) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(kGamesDir))
        if (entry.path().extension() == ".sgf") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<TreeGame> games;
    for (const auto& path : paths) {
        GameFile file(String8(path.string().c_str()), FileStream::kRead, false);
        std::vector<Node*> roots;
        bool oldMarkup = false;
        if (!file.ReadGames(roots, oldMarkup)) continue;
        for (Node* root : roots) trees.roots.push_back(root);
        if (roots.empty()) continue;
        TreeGame g;
        g.root = roots[0];
        g.game.name = path.filename().string();
        g.game.size = Node::BoardSize(g.root);
        BitBoard start(g.game.size);
        (void)Node::SetupBoard(g.root, start);
        g.game.setup = start.position;
        g.game.side = start.toPlay;
        bool firstMove = true;
        for (Node* n = Node::FirstChild(g.root); n != nullptr; n = Node::FirstChild(n)) {
            g.line.push_back(n);
            if (!Node::IsMove(n)) continue;
            int move = 0;
            Node::GetMove(move, n);
            if (firstMove && !Node::Has(g.root, prop::player)) g.game.side = move >> 10;
            firstMove = false;
            g.game.moves.emplace_back(move & 0x3ff, move >> 10);
        }
        if (!g.game.moves.empty()) games.push_back(std::move(g));
    }
    return games;
}
