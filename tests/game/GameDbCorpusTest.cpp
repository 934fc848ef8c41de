// Real games: every 19x19 game of the installed collection and of the shared corpus that a
// database can hold is written as one database and read back (the index, then each game's
// moves through the file store's hook); each equals its SGF reading in what a database keeps.
// The games the writer refuses are listed with their reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameDbTestSupport.h"
#include "GameTestEnv.h"
#include "foundation/StringIds.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

namespace fs = std::filesystem;

struct Game {
    std::string name;  // folder/file#n
    Node* root;
};

std::vector<Game> CorpusGames() {
    std::vector<std::string> files;
    for (const fs::path& folder :
         {fs::path("/usr/share/goban"), fs::path(FOLIANS_CORPUS_DIR) / "sgf-syntax",
          fs::path(FOLIANS_CORPUS_DIR) / "sgf-encodings",
          fs::path(FOLIANS_CORPUS_DIR) / "older-formats"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<Game> games;
    for (const std::string& path : files) {
        GameFile file(String8(path.c_str()), FileStream::kRead, false);
        std::vector<Node*> roots;
        bool oldMarkup = false;
        file.ReadGames(roots, oldMarkup);
        const std::string name = fs::path(path).parent_path().filename().string() + "/" +
                                 fs::path(path).filename().string();
        for (size_t i = 0; i < roots.size(); ++i) {
            const int size = RootNode::GetInt(roots[i], prop::size);
            if (size == 19 || size == 0)
                games.push_back({name + "#" + std::to_string(i + 1), roots[i]});
            else
                Node::DeleteTree(roots[i]);
        }
    }
    return games;
}

TEST(GameDbCorpus, EveryGameWithinTheLimitsReadsBackAsItsSgfReading) {
    EnsureGameEnvironment();
    std::vector<Game> games = CorpusGames();
    if (games.empty()) GTEST_SKIP() << "neither /usr/share/goban nor the corpus is present";

    // The games a database cannot hold as they are, and why: none of these collections has a
    // main line over 500 moves, a board other than 19x19 among its 19x19 games, a table that
    // outgrows its field or a name holding a date placeholder.
    const std::map<std::string, int> expectedRefused = {};
    ScratchFolder folder;
    const std::string index = folder.Path("corpus.index.kvd");
    std::map<std::string, int> refused;
    std::vector<Node*> roots;
    for (;;) {
        roots.clear();
        for (const Game& g : games) roots.push_back(g.root);
        GameDb db;
        if (db.WriteDatabase(String8(index.c_str()), roots)) break;
        ASSERT_EQ(db.Problems().size(), 1u);
        const int game = db.Problems()[0].game;
        ASSERT_GT(game, 0) << Str(db.ProblemText(db.Problems()[0]));
        refused[games[size_t(game - 1)].name] = db.Problems()[0].stringId;
        Node::DeleteTree(games[size_t(game - 1)].root);
        games.erase(games.begin() + (game - 1));
    }
    EXPECT_EQ(refused, expectedRefused);
    EXPECT_GT(games.size(), 500u);
    std::printf("%zu games written and read back\n", games.size());

    // Seeds for the fuzz targets, when asked for.
    if (const char* seeds = std::getenv("FOLIANS_GAMEDB_SEEDS")) {
        fs::copy_file(index, fs::path(seeds) / "corpus.index.kvd",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(folder.Path("corpus.moves.kvd"), fs::path(seeds) / "corpus.moves.kvd",
                      fs::copy_options::overwrite_existing);
    }

    MovesFileHook hook(folder.Path("corpus.moves.kvd"));
    std::vector<std::string> problems;
    std::vector<Node*> read = ReadIndexFile(index, &problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
    ASSERT_EQ(read.size(), games.size());
    for (size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(KeptGameInfo(read[i]), KeptGameInfo(games[i].root)) << games[i].name;
        ASSERT_TRUE(Node::LoadMoves(read[i], false)) << games[i].name;
        EXPECT_EQ(KeptMoves(read[i]), KeptMoves(games[i].root)) << games[i].name;
    }
    DeleteRoots(read);
    for (const Game& g : games) Node::DeleteTree(g.root);
}

}  // namespace
