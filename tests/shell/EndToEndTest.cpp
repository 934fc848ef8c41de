// The whole library end to end on the headless front end, as `folians --script` runs it: a
// first start opens a real collection in a games tab, sorts it by player, finds a comment,
// edits (a move, a mark, game information, a figure), pastes a game, saves and writes the
// window settings; a second start reads the settings and has the same frames, tabs, panes,
// files and shown node. The saved file, read afresh, holds every edit and nothing else changed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tabs/TabsTestEnv.h"
#include "board/PointCode.h"
#include "commands/ClipboardCmds.h"
#include "foundation/AlertQueue.h"
#include "game/GameFile.h"
#include "shell/UiScript.h"
#include "support/StdText.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/Frame.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// The SGF text of a game without its FF (a collection is saved in the format of its first
// game).
std::string WithoutFileFormat(Node* root) {
    String8 text;
    EXPECT_TRUE(GameSgfText(root, text));
    std::string game = Str(text);
    const size_t ff = game.find("FF[");
    if (ff != std::string::npos) game.erase(ff, game.find(']', ff) + 1 - ff);
    return game;
}

// Every game of an SGF file, each as the program writes it (without its FF).
std::vector<std::string> GamesOfFile(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    std::vector<Node*> roots;
    bool oldMarkup = false;
    GameFile file(bytes.c_str());
    (void)file.ReadGames(roots, oldMarkup);
    std::vector<std::string> out;
    for (Node* root : roots) {
        out.push_back(WithoutFileFormat(root));
        Node::DeleteTree(root);
    }
    return out;
}

// What a start shows: frames, tabs with their kinds, panes, files and the shown node.
struct Shown {
    size_t frames = 0;
    std::vector<int> types;
    std::vector<uint64_t> panes;
    std::vector<std::string> files;
    std::string location;
    bool operator==(const Shown&) const = default;
};

Shown WhatIsShown(UiScript& script) {
    Shown shown;
    FrameList& frames = *script.Ui().Frames();
    for (Frame* frame : frames.Frames()) {
        if (frame->ShownTabs().empty()) continue;
        ++shown.frames;
        for (GamesTab* tab : frame->ShownTabs()) {
            shown.types.push_back(tab->Type());
            shown.panes.push_back(tab->ChosenPanes());
            for (int row = 0; row < tab->Files().Count(); ++row) {
                String8 path;
                tab->Files().ColumnText(row, FileGroup::kColPath, path);
                shown.files.push_back(Str(path));
            }
        }
    }
    if (GamesTab* tab = script.CurrentTab()) {
        String8 location;
        tab->Files().MakeLocation(tab->Contest().CurrentNode(), location);
        shown.location = Str(location);
    }
    return shown;
}

// A point where colour may play on the tab's board now; 0 when none.
int FreePoint(GamesTab& tab) {
    GoBoard& board = tab.Board();
    for (int row = 1; row <= 19; ++row)
        for (int col = 1; col <= 19; ++col)
            if (board.IsLegal(MakePoint(col, row), tab.Contest().ToPlay())) return MakePoint(col, row);
    return 0;
}

class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseScratchFolders(scratch);
        collection = WriteRealCollection(scratch, {"Hon-45-1.sgf", "Hon-62-3.sgf", "Hon-50-3.sgf",
                                                   "Hon-62-1.sgf"});
        if (collection.empty()) GTEST_SKIP() << "goban-original-games is not installed";
        pasted = scratch.Path("pasted.sgf");
        ASSERT_TRUE(WriteWholeFile(pasted, "(;GM[1]SZ[9]GN[Pasted]PB[p]PW[q];B[ee];W[gc])"));
        settings = scratch.Path("config/windows.xml");
    }
    void TearDown() override { AlertQueue::Clear(); }

    ScratchFolder scratch;
    FakeUIHooks uiHooks;  // the clipboard of the paste
    std::string collection;
    std::string pasted;
    std::string settings;
};

TEST_F(EndToEndTest, WorkSurvivesARestart) {
    const std::vector<std::string> original = GamesOfFile(collection);
    ASSERT_EQ(original.size(), 4u);
    Shown first;
    std::vector<std::string> edited;
    {
        std::ostringstream out;
        UiScript script(out);
        ASSERT_EQ(script.Run("open " + collection + "\n"
                             "sort 122\n"
                             "cmd FindCmd moves complete\n"),
                  0)
            << out.str();
        GamesTab* tab = script.CurrentTab();
        ASSERT_NE(tab, nullptr);
        Node* found = tab->Contest().CurrentNode();
        ASSERT_NE(found, nullptr);
        String8 comment;
        ASSERT_TRUE(Node::GetText(found, prop::comment, comment)) << out.str();
        EXPECT_NE(Str(comment).find("moves complete"), std::string::npos);
        Node* root = Node::Root(found);
        const int move = FreePoint(*tab);
        ASSERT_NE(move, 0);
        std::ostringstream edits;
        edits << "point " << PointColumn(move) << " " << PointRow(move) << "\npress\nrelease\n";
        ASSERT_EQ(script.Run(edits.str()), 0) << out.str();
        Node* played = tab->Contest().CurrentNode();
        ASSERT_EQ(Node::Parent(played), found) << out.str();
        const int mark = FreePoint(*tab);
        std::ostringstream more;
        more << "mode 5\npoint " << PointColumn(mark) << " " << PointRow(mark)
             << "\npress\nrelease\nmode 0\n"
             << "info 123 A New Name\n"
             << "cmd 4229\n"
             << "paste " << pasted << "\n"
             << "save\n"
             << "settings write " << settings << "\n";
        ASSERT_EQ(script.Run(more.str()), 0) << out.str();
        EXPECT_TRUE(Node::HasProp(played, prop::triangle));
        String8 white;
        ASSERT_TRUE(Node::GetText(root, prop::playerWhite, white));
        EXPECT_EQ(Str(white), "A New Name");
        EXPECT_NE(Node::FirstChild(played), nullptr);  // the figure node
        EXPECT_NE(out.str().find("paste " + pasted + ": 1 game\n"), std::string::npos) << out.str();
        first = WhatIsShown(script);
        // The games as the first start holds them.
        FileInfo* file = FileStore::Get()->GetFile(tab->Files().Files().At(0));
        for (Node* game : file->games) edited.push_back(WithoutFileFormat(game));
        EXPECT_FALSE(file->modified);
    }
    // The saved file read afresh: every edit there, the pasted game appended, nothing else.
    const std::vector<std::string> saved = GamesOfFile(collection);
    ASSERT_EQ(saved, edited);
    ASSERT_EQ(saved.size(), original.size() + 1);
    int changed = 0;
    for (size_t i = 0; i < original.size(); ++i) {
        if (saved[i] == original[i]) continue;
        ++changed;
        EXPECT_NE(saved[i].find("PW[A New Name]"), std::string::npos) << "game " << i;
    }
    EXPECT_EQ(changed, 1);
    EXPECT_NE(saved.back().find("GN[Pasted]"), std::string::npos);

    // The second start: the same frames, tabs, panes, files and shown node.
    std::ostringstream out;
    UiScript script(out);
    ASSERT_EQ(script.Run("settings read " + settings + "\n"), 0) << out.str();
    EXPECT_EQ(script.TabCount(), 1);
    const Shown second = WhatIsShown(script);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.types, first.types);
    EXPECT_EQ(second.panes, first.panes);
    EXPECT_EQ(second.files, first.files);
    EXPECT_EQ(second.location, first.location);
    EXPECT_FALSE(second.location.empty());
    ASSERT_NE(script.CurrentTab(), nullptr);
    String8 name;
    Node::GetText(Node::Root(script.CurrentTab()->Contest().CurrentNode()), prop::gameName, name);
    EXPECT_EQ(Str(name), "Pasted");
}

}  // namespace
