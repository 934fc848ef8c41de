// Game trees for the tests of books made from game records.
#include "GameTreeSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RecordedGames.h"
#include "foundation/FileStream.h"
#include "game/GameFile.h"
#include "tree/Node.h"

List GameList(const GameTrees& trees) {
    ListOf<Node> games;
    for (Node* root : trees.roots) games.Append(root);
    return games;
}

std::string SgfMoves(int count, int commentEvery) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const char col = char('a' + i % 19);
        const char row = char('a' + i / 19 % 19);
        out += std::string(i % 2 == 0 ? ";B[" : ";W[") + col + row + "]";
        if (commentEvery > 0 && (i + 1) % commentEvery == 0) out += "C[move]";
    }
    return out;
}

std::string TreesSnapshot(const GameTrees& trees) {
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    std::string out;
    for (Node* root : trees.roots) {
        EXPECT_TRUE(file.WriteGame(root, 0, false, false, false, true));
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
            out += std::to_string(Node::FlagsOf(n)) + (n->IsCompactWord() ? "c " : " ");
        }
    }
    file.Stream().Flush(true);
    return out + "\n" + file.Stream().OutputText().Text();
}

bool ReadFileTrees(const std::string& path, GameTrees& trees) {
    GameFile file(String8(path.c_str()), FileStream::kRead, false);
    std::vector<Node*> roots;
    bool oldMarkup = false;
    const bool read = file.ReadGames(roots, oldMarkup);
    for (Node* root : roots) trees.roots.push_back(root);
    return read;
}

std::vector<std::string> CollectionFiles() {
    std::vector<std::string> files;
    for (const std::string& folder :
         {std::string(kGamesDir), std::string(FOLIANS_CORPUS_DIR "/sgf-syntax"),
          std::string(FOLIANS_CORPUS_DIR "/sgf-encodings"),
          std::string(FOLIANS_CORPUS_DIR "/older-formats")}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

size_t CheckEachGameFile(const std::vector<std::string>& files,
                         const std::function<void(const std::string& path, GameTrees& trees)>& check) {
    size_t games = 0;
    for (const std::string& path : files) {
        GameTrees trees;
        if (!ReadFileTrees(path, trees) || trees.roots.empty()) continue;
        check(path, trees);
        games += trees.roots.size();
    }
    return games;
}

void AddDeepVariations(GameTrees& trees, int depth) {
    trees.roots.push_back(Node::NewRoot());
    Node* at = trees.roots.back();
    for (int i = 0; i < depth; ++i) {
        Node* main = Node::AppendChild(at, true);
        Node::SetMove(main, Pt("D4") | (1 + i % 2) << 10, false);
        Node* variation = Node::AppendChild(at, true);
        Node::SetMove(variation, Pt("Q16") | (1 + i % 2) << 10, false);
        if (i % 3 == 0) Node::SetText(variation, prop::comment, "deep");
        at = variation;
    }
}
