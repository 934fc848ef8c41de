// Real game records replayed on GoBoard: every move of a professional game is legal, the
// board stays consistent and agrees with the fast board, and the whole collection replayed on
// one board (games joined by removing the stones) undoes back to the empty board exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/GoBoardTestSupport.h"

namespace {

constexpr const char* kGamesDir = "/usr/share/goban";

struct RecordedGame {
    std::string name;
    std::vector<std::pair<int, int>> moves;  // point (382 for a pass) and colour
};

// Main-line moves of a plain SGF game record without variations; false for anything else.
bool ReadGame(const std::filesystem::path& path, RecordedGame& game) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string sgf = text.str();
    if (std::count(sgf.begin(), sgf.end(), '(') != 1) return false;
    if (sgf.find("SZ[") != std::string::npos && sgf.find("SZ[19]") == std::string::npos)
        return false;
    if (sgf.find("AB[") != std::string::npos || sgf.find("AW[") != std::string::npos) return false;
    game.name = path.filename().string();
    for (size_t i = 0; i + 2 < sgf.size(); ++i) {
        if (sgf[i] != ';') continue;
        size_t j = i + 1;
        while (j < sgf.size() && std::isspace(static_cast<unsigned char>(sgf[j]))) ++j;
        if (j + 1 >= sgf.size() || (sgf[j] != 'B' && sgf[j] != 'W') || sgf[j + 1] != '[') continue;
        const int colour = sgf[j] == 'B' ? Black : White;
        const size_t close = sgf.find(']', j + 2);
        if (close == std::string::npos) return false;
        const std::string value = sgf.substr(j + 2, close - j - 2);
        if (value.empty() || value == "tt") {
            game.moves.emplace_back(PassPoint, colour);
        } else if (value.size() == 2 && value[0] >= 'a' && value[0] <= 's' && value[1] >= 'a' &&
                   value[1] <= 's') {
            game.moves.emplace_back(Pt(value[0] - 'a' + 1, value[1] - 'a' + 1), colour);
        } else {
            return false;
        }
    }
    return !game.moves.empty();
}

std::vector<RecordedGame> ReadGames() {
    std::vector<RecordedGame> games;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(kGamesDir))
        if (entry.path().extension() == ".sgf") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        RecordedGame game;
        if (ReadGame(path, game)) games.push_back(std::move(game));
    }
    return games;
}

class GoBoardGameRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(kGamesDir))
            GTEST_SKIP() << "no game records in " << kGamesDir
                         << " (Debian package goban-original-games)";
        games = ReadGames();
        if (games.empty()) GTEST_SKIP() << "no plain 19-line SGF game records in " << kGamesDir;
    }
    std::vector<RecordedGame> games;
};

// Plays the game's moves until one is refused; a refusal must be a record error (a stone
// played on an occupied point), never a ko or suicide of a real game. Returns the number of
// moves played.
int PlayGame(GoBoard& board, const RecordedGame& game, BitBoard* fast) {
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const auto [point, colour] = game.moves[i];
        const bool legal = board.IsLegal(point, colour);
        EXPECT_EQ(board.ExecuteMove(point, colour), legal) << "move " << i + 1;
        if (!legal) {
            EXPECT_NE(board.color[point] & 3, 0) << "move " << i + 1 << " refused";
            return static_cast<int>(i);
        }
        if (fast) {
            EXPECT_TRUE(fast->ForcePlay(CodedMove(point, colour))) << "move " << i + 1;
            EXPECT_TRUE(fast->position == board.position) << "move " << i + 1;
        }
        if (i % 10 == 0) {
            EXPECT_EQ(CheckConsistency(board), "") << "move " << i + 1;
        }
        if (::testing::Test::HasFailure()) return static_cast<int>(i + 1);
    }
    return static_cast<int>(game.moves.size());
}

TEST_F(GoBoardGameRecords, EveryMoveLegalAndConsistent) {
    int played = 0;
    for (const RecordedGame& game : games) {
        SCOPED_TRACE(game.name);
        GoBoard board(MakeParam(19, 1));
        BitBoard fast(19);
        const BoardSnapshot empty = TakeSnapshot(board);
        const int moves = PlayGame(board, game, &fast);
        ASSERT_FALSE(HasFailure());
        played += moves;
        ASSERT_EQ(CheckConsistency(board), "");
        for (int i = 0; i < moves; ++i) ASSERT_TRUE(board.Undo());
        ASSERT_EQ(CompareSnapshots(empty, TakeSnapshot(board), board), "");
    }
    EXPECT_GT(played, 10000);
}

// The whole collection on one board: tens of thousands of recorded operations and block
// records, far beyond what fixed arrays for a single game would hold.
TEST_F(GoBoardGameRecords, CollectionOnOneBoardUndoesExactly) {
    GoBoard board(MakeParam(19, 1));
    std::vector<BoardSnapshot> boundaries{TakeSnapshot(board)};
    std::vector<int> entriesPerGame;
    for (const RecordedGame& game : games) {
        SCOPED_TRACE(game.name);
        const int start = board.moveCount;
        PlayGame(board, game, nullptr);
        ASSERT_FALSE(HasFailure());
        for (const int16_t* p = TablesForSize(19).allPoints; *p != 0; ++p) {
            if (board.color[*p] & 3) {
                ASSERT_TRUE(board.RemoveStone(*p));
            }
        }
        entriesPerGame.push_back(board.moveCount - start);
        boundaries.push_back(TakeSnapshot(board));
    }
    ASSERT_EQ(CheckConsistency(board), "");
    EXPECT_GT(board.moveCount, 10000);
    EXPECT_GT(board.numBlocks, 10000);
    for (size_t g = entriesPerGame.size(); g > 0; --g) {
        ASSERT_EQ(CompareSnapshots(boundaries[g], TakeSnapshot(board), board), "") << g;
        for (int i = 0; i < entriesPerGame[g - 1]; ++i) ASSERT_TRUE(board.Undo());
    }
    EXPECT_EQ(CompareSnapshots(boundaries[0], TakeSnapshot(board), board), "");
}

}  // namespace
