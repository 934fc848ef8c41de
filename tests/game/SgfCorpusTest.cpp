// Real files: every game file of the installed collection and of the shared corpus is read
// without a crash, its numbers of games and nodes agree with an independent SGF parser (run
// through node), and writing and reading again gives the same trees.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "tree/Node.h"

namespace {

namespace fs = std::filesystem;

const char* const kCollection = "/usr/share/goban";

// Files whose counts deliberately differ from the reference parser (folder/name), why, and
// the games this reader gives.
struct KnownDifference {
    const char* reason;
    int games;
};
const std::map<std::string, KnownDifference> kKnownDifferences = {
    // The reference parser refuses the whole file at its first syntax error; ours reads every
    // game that can be read and reports the rest.
    {"sgf-syntax/test.sgf", {"the reference refuses the file (stray text and brackets)", 20}},
    {"sgf-encodings/compressed-point-list.sgf",
     {"the reference refuses the file (a '(' in the text before the games)", 1}},
    // Games whose GM is not 1 are not Go and are left out; the reference keeps every game.
    {"sgf-syntax/escaping.sgf", {"GM[19]: not Go, left out", 0}},
    {"sgf-syntax/escaping-result.sgf", {"GM[19]: not Go, left out", 0}},
    {"sgf-encodings/escaping.sgf", {"GM[19]: not Go, left out", 0}},
    {"sgf-syntax/test-result.sgf", {"one game has GM[12]: not Go, left out", 21}},
    {"sgf-syntax/test-roun-result.sgf", {"one game has GM[12]: not Go, left out", 21}},
};

std::vector<std::string> GameFiles() {
    std::vector<std::string> files;
    for (const fs::path& folder :
         {fs::path(kCollection), fs::path(FOLIANS_CORPUS_DIR) / "sgf-syntax",
          fs::path(FOLIANS_CORPUS_DIR) / "sgf-encodings"}) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Counts {
    int games = 0;
    int nodes = 0;
};

Counts ReadCounts(const std::string& path, std::vector<SgfTree>& games) {
    EnsureGameEnvironment();
    GameFile file(String8(path.c_str()), FileStream::kRead, false);
    bool oldMarkup = false;
    file.ReadGames(games, oldMarkup);
    Counts counts;
    counts.games = int(games.size());
    for (const SgfTree& game : games) counts.nodes += game.NumNodes();
    return counts;
}

// The reference parser's counts per path; empty when node or the parser is not installed.
std::map<std::string, Counts> ReferenceCounts(const std::vector<std::string>& files) {
    std::map<std::string, Counts> result;
    const std::string script = std::string(FOLIANS_SOURCE_DIR) + "/tools/sgf-reference/count.js";
    const std::string module =
        std::string(FOLIANS_SOURCE_DIR) + "/tools/sgf-reference/node_modules/@sabaki/sgf";
    if (!fs::exists(module) || std::system("node --version > /dev/null 2>&1") != 0) return result;
    for (size_t start = 0; start < files.size(); start += 100) {
        std::string command = "node " + script;
        for (size_t i = start; i < files.size() && i < start + 100; ++i)
            command += " '" + files[i] + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return {};
        char line[4096];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::istringstream in(line);
            Counts counts;
            std::string path;
            in >> counts.games >> counts.nodes;
            std::getline(in >> std::ws, path);
            result[path] = counts;
        }
        pclose(pipe);
    }
    return result;
}

TEST(SgfCorpus, CountsAgreeWithAnIndependentParser) {
    const std::vector<std::string> files = GameFiles();
    if (files.empty()) GTEST_SKIP() << "neither " << kCollection << " nor the corpus is present";
    const std::map<std::string, Counts> reference = ReferenceCounts(files);
    if (reference.empty()) {
        GTEST_SKIP() << "reference parser missing: run scripts/install-deps.sh (node, npm, "
                        "tools/sgf-reference)";
    }
    int compared = 0;
    for (const std::string& path : files) {
        std::vector<SgfTree> games;
        const Counts ours = ReadCounts(path, games);
        const auto it = reference.find(path);
        ASSERT_NE(it, reference.end()) << path;
        const fs::path file(path);
        const std::string name =
            file.parent_path().filename().string() + "/" + file.filename().string();
        const auto known = kKnownDifferences.find(name);
        if (known != kKnownDifferences.end()) {
            EXPECT_EQ(ours.games, known->second.games) << path << ": " << known->second.reason;
            continue;
        }
        EXPECT_GT(ours.games, 0) << path;
        EXPECT_EQ(ours.games, it->second.games) << path;
        EXPECT_EQ(ours.nodes, it->second.nodes) << path;
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

TEST(SgfCorpus, WritingAndReadingAgainGivesTheSameTrees) {
    const std::vector<std::string> files = GameFiles();
    if (files.empty()) GTEST_SKIP() << "neither " << kCollection << " nor the corpus is present";
    for (const std::string& path : files) {
        std::vector<SgfTree> games;
        ReadCounts(path, games);
        const std::string written = WriteSgfText(games);
        const std::vector<SgfTree> again = ReadSgfText(written);
        ASSERT_EQ(again.size(), games.size()) << path;
        for (size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(TreeDifference(games[i], again[i]), "") << path << " game " << i;
        }
        // The compact form of collections reads back the same trees too.
        GameFile compact(String8("STRING"), FileStream::kWrite, false);
        for (SgfTree& game : games) compact.WriteGame(game, 0, true, true);
        compact.Stream().Flush(true);
        const std::vector<SgfTree> fromCompact = ReadSgfText(compact.Stream().OutputText().Text());
        ASSERT_EQ(fromCompact.size(), games.size()) << path;
        for (size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(TreeDifference(games[i], fromCompact[i]), "")
                << path << " compact game " << i;
        }
        // And the written text is stable: writing again gives the same bytes.
        std::vector<SgfTree> third = again;
        EXPECT_EQ(WriteSgfText(third), written) << path;
    }
}

TEST(SgfCorpus, FormatsWeDoNotReadAreRefusedCleanly) {
    const fs::path folder = fs::path(FOLIANS_CORPUS_DIR) / "older-formats";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "corpus folder missing: " << folder;
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".gib") continue;
        ++seen;
        for (const bool ishiPress : {false, true}) {
            EnsureGameEnvironment();
            GameFile file(String8(entry.path().string().c_str()), FileStream::kRead, ishiPress);
            std::vector<SgfTree> games;
            bool oldMarkup = false;
            EXPECT_FALSE(file.ReadGames(games, oldMarkup)) << entry.path();
            EXPECT_TRUE(games.empty()) << entry.path();
        }
    }
    EXPECT_GT(seen, 0);
}

}  // namespace

namespace {

// Inputs the fuzzer found, kept as they were found: reading, writing and reading again gives
// the same games and nodes, from the flat records and from the game trees.
TEST(SgfCorpus, FuzzFindingsRoundTrip) {
    const fs::path folder = fs::path(FOLIANS_SOURCE_DIR) / "tests/game/data";
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string text = ReadFileBytes(entry.path().string());
        text = text.substr(0, text.find('\0'));  // the fuzz target reads up to a NUL
        std::vector<SgfTree> games = ReadSgfText(text);
        const std::vector<SgfTree> again = ReadSgfText(WriteSgfText(games));
        ASSERT_EQ(again.size(), games.size()) << entry.path();
        for (size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(again[i].NumNodes(), games[i].NumNodes()) << entry.path() << " game " << i;
        }
        // The same through game trees, written in the compact form of collections.
        std::vector<Node*> roots;
        bool oldMarkup = false;
        {
            GameFile file(text.c_str());
            file.ReadGames(roots, oldMarkup);
        }
        ASSERT_EQ(roots.size(), games.size()) << entry.path();
        GameFile out(String8("STRING"), FileStream::kWrite, false);
        for (Node* root : roots) {
            out.WriteGame(root, 0, true, true, false, true);
            Node::DeleteTree(root);
        }
        out.Stream().Flush(true);
        const std::vector<SgfTree> fromTrees = ReadSgfText(out.Stream().OutputText().Text());
        ASSERT_EQ(fromTrees.size(), games.size()) << entry.path();
        for (size_t i = 0; i < games.size(); ++i) {
            EXPECT_EQ(fromTrees[i].NumNodes(), games[i].NumNodes())
                << entry.path() << " game " << i << " (from the game tree)";
        }
    }
}

}  // namespace
