// The game window's player labels and to-play indicator on a started core: the winner's and
// loser's texts and boldness from RE and from a node's value, the underline, and the
// indicator's redraws, its half size and its prisoner count.
#include "shell/CgPlayerLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StartedCoreTest.h"
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "shell/CgToPlay.h"
#include "shell/CoreHost.h"
#include "support/PixelCompare.h"
#include "support/RecordingCanvas.h"
#include "support/ScratchFolder.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tree/Node.h"

namespace {

constexpr int kShowPrisonerDiff = 229;

class PlayerLabelTest : public StartedCoreTest {
  protected:
    void TearDown() override {
        for (Node* root : roots) Node::DeleteTree(root);
        StartedCoreTest::TearDown();
    }
    // The root of the first game of sgf (the test owns it).
    Node* Read(const std::string& sgf) {
        texts.push_back(sgf);
        GameFile file(texts.back().c_str());
        std::vector<Node*> read;
        bool oldMarkup = false;
        EXPECT_TRUE(file.ReadGames(read, oldMarkup));
        roots.insert(roots.end(), read.begin(), read.end());
        return read.empty() ? nullptr : read.front();
    }
    static Node* Last(Node* node) {
        while (Node::FirstChild(node) != nullptr) node = Node::FirstChild(node);
        return node;
    }

    std::vector<std::string> texts;  // kept for the reader
    std::vector<Node*> roots;
};

TEST_F(PlayerLabelTest, WinnerAndLoserTexts) {
    const struct {
        const char* what;
        const char* sgf;
        bool atEnd;  // the label of the last node, else of the root's first child
        const char* black;
        bool blackBold;
        const char* white;
        bool whiteBold;
    } cases[] = {
        {"resignation", "(;PB[Lee]PW[Cho]RE[W+R];B[aa];W[bb])", true, "Lee", false, "Cho ✓",
         true},
        {"by points", "(;PB[Lee]PW[Cho]RE[B+2.5];B[aa];W[bb])", true, "Lee  ✓ 2½", true, "Cho",
         false},
        {"no result", "(;PB[Lee]PW[Cho];B[aa];W[bb])", true, "Lee", true, "Cho", true},
        {"not at the end", "(;PB[Lee]PW[Cho]RE[B+2.5];B[aa];W[bb])", false, "Lee", true, "Cho",
         true},
        {"a variation's end", "(;PB[Lee]PW[Cho]RE[B+3];B[aa](;W[bb])(;W[cc]))", true, "Lee  ✓ 3",
         true, "Cho", false},
        {"a value", "(;PB[Lee]PW[Cho]RE[W+R];B[aa];W[bb]V[3])", true, "Lee  +3", true, "Cho",
         false},
        {"a negative value", "(;PB[Lee]PW[Cho];B[aa]V[-2.5])", true, "Lee", false, "Cho  +2½",
         true},
        {"no names", "(;RE[B+R];B[aa])", true, " ✓", true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* root = Read(c.sgf);
        ASSERT_NE(root, nullptr);
        Node* node = c.atEnd ? Last(root) : Node::FirstChild(root);
        CgPlayerLabel black, white;
        black.setToNameForNode(node, 1);
        white.setToNameForNode(node, 2);
        EXPECT_EQ(black.text(), c.black);
        EXPECT_EQ(black.bold(), c.blackBold);
        EXPECT_EQ(white.text(), c.white);
        EXPECT_EQ(white.bold(), c.whiteBold);
    }
    // Player names hidden: the winner's mark and margin alone, the boldness as with names.
    const struct {
        const char* sgf;
        const char* black;
        const char* white;
    } hidden[] = {
        {"(;PB[Lee]PW[Cho]RE[B+2.5];B[aa];W[bb])", "✓ 2½", ""},
        {"(;PB[Lee]PW[Cho]RE[W+R];B[aa];W[bb])", "", "✓"},
        {"(;PB[Lee]PW[Cho]RE[W+R];B[aa];W[bb]V[3])", "+3", ""},
        {"(;PB[Lee]PW[Cho];B[aa];W[bb])", "", ""},
    };
    for (const auto& c : hidden) {
        SCOPED_TRACE(c.sgf);
        Node* root = Read(c.sgf);
        ASSERT_NE(root, nullptr);
        Node* node = Last(root);
        CgPlayerLabel black, white, named;
        black.setToNameForNode(node, 1, false);
        white.setToNameForNode(node, 2, false);
        EXPECT_EQ(black.text(), c.black);
        EXPECT_EQ(white.text(), c.white);
        named.setToNameForNode(node, 1);
        EXPECT_EQ(black.bold(), named.bold());
    }
    CgPlayerLabel none;
    none.setBold(false);
    none.setToNameForNode(nullptr, 1);
    EXPECT_EQ(none.text(), "");
    EXPECT_FALSE(none.bold());  // without a node nothing else changes
}

// The underline lies under the text, placed by the alignment, in the bold or plain font.
TEST_F(PlayerLabelTest, UnderlineFollowsAlignment) {
    Node* root = Read("(;PB[Lee]PW[Cho])");
    ViewWindow window;
    auto* label = static_cast<CgPlayerLabel*>(
        window.setRootView(std::make_unique<CgPlayerLabel>(ViewRect{0, 0, 200, 40})));
    label->setToNameForNode(root, 1);
    label->setUnderline(true);
    // Three letters at 0.6 of 20 points each: 36 wide; the line at (40 + 18 + 6) / 2.
    for (const auto& [alignment, x] : {std::pair{TextAlignment::kLeft, 0.0},
                                        {TextAlignment::kRight, 164.0},
                                        {TextAlignment::kCenter, 82.0}}) {
        label->setTextAlignment(alignment);
        RecordingCanvas canvas;
        window.Display(canvas, true);
        const auto lines = canvas.Matching("line ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "line " + RecordingCanvas::Num(x + 36) + ",32");
        EXPECT_EQ(canvas.Matching("width 2").size(), 1u);
    }
    label->setUnderline(false);
    RecordingCanvas canvas;
    window.Display(canvas, true);
    EXPECT_TRUE(canvas.Matching("line ").empty());
}

TEST_F(PlayerLabelTest, ToPlayRedrawsOnlyOnAChange) {
    GamesTab tab(0, &RunningCoreHost()->globalData->Tabs().Store(), false);
    ViewWindow window;
    auto* toPlay = static_cast<CgToPlay*>(
        window.setRootView(std::make_unique<CgToPlay>(ViewRect{0, 0, 60, 60})));
    toPlay->setGamesTab(&tab);
    RecordingCanvas canvas;
    window.Display(canvas, true);
    const struct {
        const char* what;
        int player, stone, blackPrisoners, whitePrisoners;
        bool redraw;
    } steps[] = {
        {"first stone", 1, 1, 0, 0, true},  {"same again", 1, 1, 0, 0, false},
        {"other player", 2, 1, 0, 0, true}, {"other stone", 2, 2, 0, 0, true},
        {"a capture", 2, 2, 1, 0, true},    {"same counts", 2, 2, 1, 0, false},
        {"white captures", 2, 2, 1, 3, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        tab.Board().prisoners[0] = s.blackPrisoners;
        tab.Board().prisoners[1] = s.whitePrisoners;
        toPlay->setPlayer(s.player, s.stone);
        EXPECT_EQ(!window.dirtyRects().empty(), s.redraw);
        window.Display(canvas);
    }
    toPlay->setShowHalfSize(false);
    EXPECT_TRUE(window.dirtyRects().empty());
    tab.Board().prisoners[0] = tab.Board().prisoners[1] = 0;
}

// Half size: two thirds of the stone; the count over the stone, white on black.
TEST_F(PlayerLabelTest, ToPlayStoneAndCount) {
    GamesTab tab(0, &RunningCoreHost()->globalData->Tabs().Store(), false);
    CgToPlay toPlay(ViewRect{0, 0, 64, 64});
    toPlay.setMargin(2);
    const ViewRect whole = toPlay.stoneRect();
    EXPECT_EQ(whole.width, 56);
    toPlay.setShowHalfSize(true);
    const ViewRect half = toPlay.stoneRect();
    EXPECT_DOUBLE_EQ(half.width + 4, (whole.width + 4) * 2 / 3);
    EXPECT_DOUBLE_EQ(half.x + half.width / 2, 32);

    toPlay.setGamesTab(&tab);
    toPlay.setShowPrisoners(true);
    tab.Board().prisoners[0] = 5;
    tab.Board().prisoners[1] = 2;
    const struct {
        int player, stone;
        bool difference;
        const char* text;  // empty: none drawn
    } cases[] = {{1, 1, false, "5"}, {2, 2, false, "2"}, {2, 2, true, ""}, {1, 1, true, "+3"}};
    for (const auto& c : cases) {
        Options::SetInt(kShowPrisonerDiff, c.difference ? 1 : 0);
        toPlay.setPlayer(c.player, c.stone);
        RecordingCanvas canvas;
        ViewWindow::DrawDetached(toPlay, canvas);
        std::vector<std::string> texts;  // the prisoners label over the stone stays empty
        for (const std::string& text : canvas.Matching("text '")) {
            if (text.rfind("text ''", 0) != 0) texts.push_back(text);
        }
        if (*c.text == 0) {
            EXPECT_TRUE(texts.empty()) << c.player;
            continue;
        }
        ASSERT_FALSE(texts.empty()) << c.player;
        EXPECT_EQ(texts[0].substr(0, 7 + std::string(c.text).size()),
                  std::string("text '") + c.text + "'");
        EXPECT_EQ(canvas.Matching(c.stone == 1 ? "image black_stone" : "image white_stone").size(),
                  1u);
    }
    Options::SetInt(kShowPrisonerDiff, 0);
    tab.Board().prisoners[0] = tab.Board().prisoners[1] = 0;
}

// Pictures of the labels and stones as a game window shows them, compared with stored ones
// (small pixel tolerance) when the drawing libraries are the ones they were made with;
// FOLIANS_UPDATE_GOLDEN=1 rewrites them. Each run writes them to the temporary folder
// (folians-player-labels-*.png) for a person to look at.
TEST_F(PlayerLabelTest, PicturesOfLabelsAndStones) {
    const std::string goldens = FOLIANS_SOURCE_DIR "/tests/shell/goldens/player-labels/";
    GamesTab tab(0, &RunningCoreHost()->globalData->Tabs().Store(), false);
    tab.Board().prisoners[0] = 3;
    tab.Board().prisoners[1] = 12;
    // One row of a window per case: the black stone and label, then the white ones.
    const struct {
        const char* name;
        const char* sgf;
        bool underline;
        int toPlay;  // the side whose stone is full size
    } cases[] = {
        {"resignation", "(;PB[Lee Sedol]PW[Cho Hunhyun]RE[W+R];B[aa];W[bb])", false, 1},
        {"half-point", "(;PB[Lee Sedol]PW[Cho Hunhyun]RE[B+2.5];B[aa];W[bb])", true, 2},
        {"value", "(;PB[Lee Sedol]PW[Cho Hunhyun];B[aa];W[bb]V[-3])", false, 1},
        {"no-result", "(;PB[Lee Sedol]PW[Cho Hunhyun];B[aa];W[bb])", false, 2},
    };
    const std::string versions = DrawingLibraryVersions() + "\n";
    const bool update = std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr;
    if (update) {
        std::filesystem::create_directories(goldens);
        ASSERT_TRUE(WriteWholeFile(goldens + "versions", versions));
    }
    const bool compare = ReadWholeFile(goldens + "versions") == versions;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Read(c.sgf);
        ASSERT_NE(root, nullptr);
        ViewWindow window;
        View* row = window.setRootView(std::make_unique<View>(ViewRect{0, 0, 560, 44}));
        for (int colour : {1, 2}) {
            const double x = (colour - 1) * 280.0;
            auto* stone = static_cast<CgToPlay*>(
                row->addSubview(std::make_unique<CgToPlay>(ViewRect{x, 0, 44, 44})));
            stone->setGamesTab(&tab);
            stone->setShowPrisoners(true);
            stone->setShowHalfSize(colour != c.toPlay);
            stone->setPlayer(colour, colour);
            auto* label = static_cast<CgPlayerLabel*>(
                row->addSubview(std::make_unique<CgPlayerLabel>(ViewRect{x + 44, 0, 236, 44})));
            label->setToNameForNode(Last(root), colour);
            label->setUnderline(c.underline);
        }
        std::string error;
        auto picture = ImageSurface::Create(560, 44, error);
        ASSERT_NE(picture, nullptr) << error;
        picture->canvas().SetColor(CanvasColor{0.93, 0.93, 0.92, 1});
        picture->canvas().AddRect(ViewRect{0, 0, 560, 44});
        picture->canvas().Fill();
        (void)window.Display(picture->canvas(), true);
        (void)picture->WritePng((std::filesystem::temp_directory_path() /
                                 (std::string("folians-player-labels-") + c.name + ".png"))
                                    .string(),
                                error);
        const std::string path = goldens + c.name + ".png";
        if (update) {
            ASSERT_TRUE(picture->WritePng(path, error)) << error;
        }
        auto stored = ImageSurface::LoadPng(path, error);
        ASSERT_NE(stored, nullptr) << error;
        if (!compare) continue;
        const PixelComparison result = ComparePixels(*picture, *stored, 24);
        EXPECT_TRUE(result.Matches(0.002)) << result.Describe();
    }
    tab.Board().prisoners[0] = tab.Board().prisoners[1] = 0;
    if (!compare) GTEST_SKIP() << "drawing libraries differ from the goldens'; not compared";
}

}  // namespace
