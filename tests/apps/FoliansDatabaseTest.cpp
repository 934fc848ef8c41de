// The command-line listing of a game-library database: the index is read as the file store
// reads it (not as SGF text), every game's moves come from the moves file beside it, and the
// games are numbered and counted as the database holds them. A script's edits of a database
// are saved beside it, or the save fails and says so.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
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

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A script that edits a game's information and saves keeps the edit in the companion file; one
// that adds a game, which the companion cannot hold, fails instead of answering 0.
TEST(FoliansDatabase, AScriptSavesItsEditsBesideTheDatabaseOrFails) {
    const struct Case {
        const char* what;
        const char* edit;  // the script lines between the open and the save
        int status;
        const char* kept;  // text the companion holds afterwards
    } cases[] = {
        {"game information", "info 122 Changed Black\n", 0, "PB[Changed Black]"},
        {"game information and a pasted game", "info 122 Changed Black\npaste PASTED\n", 1,
         "PB[Changed Black]"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string index = folder.Path("games.index.kvd");
        ASSERT_TRUE(WriteDatabase(index, 20)) << c.what;
        const std::string pasted = folder.Path("pasted.sgf");
        std::ofstream(pasted) << "(;GM[1]FF[4]SZ[19]GN[pasted];B[pd])\n";
        std::string edit = c.edit;
        const size_t at = edit.find("PASTED");
        if (at != std::string::npos) edit.replace(at, 6, pasted);
        const std::string script = folder.Path("edit.txt");
        std::ofstream(script) << "open " << index << "\n" << edit << "save\n";
        const ProgramRun run = RunProgramWith("--script '" + script + "'");
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output.substr(0, 2000);
        EXPECT_NE(ReadText(index + ".user").find(c.kept), std::string::npos)
            << c.what << "\n" << run.output.substr(0, 2000);
    }
}

}  // namespace
