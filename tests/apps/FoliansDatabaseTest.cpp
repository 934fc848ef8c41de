// The command-line listing of a game-library database: the index is read as the file store
// reads it (not as SGF text), every game's moves come from the moves file beside it, and the
// games are numbered and counted as the database holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "foundation/Options.h"
#include "game/GameDb.h"
#include "game/GameFile.h"
#include "platform/LinuxHooks.h"
#include "platform/XdgFolders.h"
#include "shell/CoreModules.h"
#include "tree/Node.h"

namespace {

// Writes a database of count games (game i has i % 7 + 2 moves) with the program's own writer,
// in a core started for this test in a scratch folder.
bool WriteDatabase(const std::string& index, int count) {
    ScratchFolder home;
    ScopedEnv config("FOLIANS_CONFIG_DIR", home.Path("config"));
    ScopedEnv data("FOLIANS_DATA_DIR", home.Path("data"));
    InstallLinuxHooks(XdgFolders::FromEnvironment(), LinuxUI::Headless);
    Options options;
    if (!StartCoreOnHooks()) return false;
    const char* moves[] = {"B[pd]", "W[dp]", "B[pq]", "W[dd]", "B[fq]", "W[cn]", "B[jp]", "W[qf]"};
    std::string sgf;
    for (int i = 0; i < count; ++i) {
        sgf += "(;GM[1]FF[4]SZ[19]GN[db " + std::to_string(i + 1) + "]PB[Black]PW[White]";
        for (int m = 0; m < i % 7 + 2; ++m) sgf += std::string(";") + moves[m];
        sgf += ")\n";
    }
    std::vector<Node*> roots;
    GameFile file(sgf.c_str());
    bool oldMarkup = false;
    (void)file.ReadGames(roots, oldMarkup);
    GameDb db;
    const bool written = int(roots.size()) == count && db.WriteDatabase(String8(index.c_str()), roots);
    for (Node* root : roots) Node::DeleteTree(root);
    ExitCoreModules();
    return written;
}

TEST(FoliansDatabase, TheListingReadsTheIndexAndTheMovesFile) {
    ScratchFolder folder;
    const std::string index = folder.Path("games.index.kvd");
    constexpr int kGames = 500;
    ASSERT_TRUE(WriteDatabase(index, kGames));
    const ProgramRun run = RunProgramWith("'" + index + "'");
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 2000);
    // Each game by its number, its name from the index and its moves from the moves file.
    for (int i : {1, 2, 7, kGames}) {
        const std::string game = "game " + std::to_string(i) + ": db " + std::to_string(i) + "\n";
        const size_t at = run.output.find(game);
        ASSERT_NE(at, std::string::npos) << game << run.output.substr(0, 2000);
        const std::string moves = ", " + std::to_string((i - 1) % 7 + 2) + " moves in the main line";
        EXPECT_NE(run.output.find(moves, at), std::string::npos) << game;
    }
    EXPECT_EQ(run.output.find("game " + std::to_string(kGames + 1) + ":"), std::string::npos);
    EXPECT_EQ(run.output.find("note:"), std::string::npos) << run.output.substr(0, 2000);

    // Without its moves file the games are still listed, and the missing file is said.
    std::remove(folder.Path("games.moves.kvd").c_str());
    const ProgramRun alone = RunProgramWith("'" + index + "'");
    EXPECT_EQ(alone.status, 1) << alone.output.substr(0, 2000);
    EXPECT_NE(alone.output.find("game 1: db 1"), std::string::npos) << alone.output.substr(0, 2000);
    EXPECT_NE(alone.output.find("warning: "), std::string::npos) << alone.output.substr(0, 2000);
}

}  // namespace
