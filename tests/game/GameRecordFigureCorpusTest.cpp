// Figures of real games: a figure every 50 moves of 50 games of Debian's goban-original-games,
// checked against a small model of its own. The model takes the figure position from
// Node::SetupBoard on the fast board and lists the move numbers played on each point in order;
// from those it predicts every numbered stone, every ":" label and every caption note.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "ViewFillTestSupport.h"
#include "board/BitBoard.h"
#include "board/PointFormat.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGames = 50;
constexpr int kFigureLength = 50;

std::vector<std::string> GobanFiles() {
    std::vector<std::string> paths;
    const fs::path goban("/usr/share/goban");
    if (!fs::is_directory(goban)) return paths;
    for (const auto& e : fs::directory_iterator(goban)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".sgf" || ext == ".mgt") paths.push_back(e.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// What the model expects of one figure.
struct FigureModel {
    std::map<int, std::string> labels;  // point -> label
    std::map<int, int> stones;           // point -> colour of a numbered stone
    std::string caption;
};

// Moves from the root to node, passes included.
int MovesUpTo(Node* node) {
    int count = 0;
    for (Node* n = node; n != nullptr; n = Node::IsRoot(n) ? nullptr : Node::Parent(n))
        if (Node::IsMove(n)) ++count;
    return count;
}

FigureModel Predict(Node* figure, int size) {
    BitBoard board(size);
    EXPECT_TRUE(Node::SetupBoard(figure, board));
    const auto isEmpty = [&](int p) { return !board.position[1].Contains(p) && !board.position[2].Contains(p); };
    // The numbers played on each point, in order, and the moves in order.
    std::map<int, std::vector<int>> played;
    std::vector<std::pair<int, int>> order;  // (number, point)
    std::map<int, int> colourOf;             // number -> colour
    int k = MovesUpTo(figure);
    for (Node* t = figure; t != nullptr; t = Node::FirstChild(t)) {
        if (t != figure && Node::HasProp(t, prop::figure)) break;
        if (!Node::IsMove(t)) continue;
        const int p = Node::Point(t);
        if (IsOnBoard(p, size)) {
            played[p].push_back(k);
            order.emplace_back(k, p);
            colourOf[k] = Node::MoveColor(t);
        }
        ++k;
    }
    FigureModel model;
    std::map<int, std::string> noteOf;  // number -> what the note says it was played at
    for (const auto& [p, numbers] : played) {
        const bool ownPoint = isEmpty(p) || p == Node::Point(figure);
        std::string label;
        std::string at;
        if (ownPoint) {
            label = std::to_string(numbers[0]);
            model.stones[p] = colourOf[numbers[0]];
            at = label;
        } else {
            label = ":" + std::to_string(numbers[0]);
            String8 coordinate;
            FormatPoint(p, coordinate, size);
            at = coordinate.Text();
            noteOf[numbers[0]] = at;
        }
        for (size_t i = 1; i < numbers.size(); ++i) {
            label += (i == 1 && ownPoint ? ": " : " ") + std::to_string(numbers[i]);
            noteOf[numbers[i]] = at;
        }
        model.labels[p] = label;
    }
    for (const auto& [number, p] : order) {
        (void)p;
        auto it = noteOf.find(number);
        if (it == noteOf.end()) continue;
        if (!model.caption.empty()) model.caption += "; ";
        model.caption += std::to_string(number) + " at " + it->second;
    }
    return model;
}

}  // namespace

TEST(GameRecordFigureCorpus, FiguresOfRealGamesAgreeWithTheModel) {
    const std::vector<std::string> files = GobanFiles();
    if (files.empty()) GTEST_SKIP() << "no game records in /usr/share/goban (Debian package goban-original-games)";
    ViewFillOptions options;
    LoadEnglishTexts();
    // Only the figure writes labels: no LB, no comment letters.
    ScopedOption labels(kOptShowLabels, 0);
    ScopedOption cleanup(kOptCommentCleanup, 0);
    std::vector<Node*> roots;
    for (const std::string& path : files)
        for (Node* root : RootsFromFile(path)) roots.push_back(root);
    std::mt19937 rng(20261212);
    std::shuffle(roots.begin(), roots.end(), rng);
    for (size_t i = kGames; i < roots.size(); ++i) Node::DeleteTree(roots[i]);
    roots.resize(std::min<size_t>(roots.size(), kGames));
    RecordFixture f;
    f.Load(roots);

    int figures = 0, notes = 0, colonLabels = 0;
    for (Node* root : roots) {
        // The model counts moves from the root: games that renumber with MN are left out.
        bool renumbered = false;
        for (Node* n = root; n != nullptr; n = Node::FirstChild(n)) renumbered |= Node::HasProp(n, prop::mvNumber);
        if (renumbered) continue;
        // FG (flags 0, listing on) at main-line moves 1, 51, 101, ...
        std::vector<Node*> starts;
        int moves = 0;
        for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
            if (Node::IsMove(n) && moves++ % kFigureLength == 0 &&
                IsOnBoard(Node::Point(n), Node::BoardSize(root)) && !Node::HasProp(n, prop::figure)) {
                auto* fg = new IntTextProperty(prop::figure, false);
                fg->SetNumber(0);
                Node::Add(n, fg);
                starts.push_back(n);
            }
        }
        String8 name;
        (void)Node::GetText(root, prop::gameName, name);
        for (Node* figure : starts) {
            f.record.GoTo(figure, true, -1);
            const int size = f.record.BoardConst()->size;
            const FigureModel model = Predict(figure, size);
            const ViewData& view = f.record.View();
            const std::string where = std::string(name.Text()) + " move " + std::to_string(MovesUpTo(figure));
            for (int p = 1; p < kNumPointSlots; ++p) {
                if (!IsOnBoard(p, size)) continue;
                const auto label = model.labels.find(p);
                const std::string expected = label == model.labels.end() ? "" : label->second;
                ASSERT_EQ(std::string(view.labels[p].Text()), expected) << where << " point " << p;
                const auto stone = model.stones.find(p);
                EXPECT_EQ((view.flags[p] & FlagMoveNumber) != 0, stone != model.stones.end()) << where << " " << p;
                if (stone != model.stones.end()) {
                    EXPECT_EQ(int(view.flags[p] & FlagColorField), stone->second) << where << " " << p;
                }
                if (!expected.empty() && expected[0] == ':') ++colonLabels;
            }
            ASSERT_EQ(std::string(view.caption.Text()), model.caption) << where;
            if (!model.caption.empty()) ++notes;
            ++figures;
        }
    }
    // The sample holds enough figures, and moves on points that held stones.
    EXPECT_GT(figures, 200);
    EXPECT_GT(notes, 10);
    EXPECT_GT(colonLabels, 5);
}
