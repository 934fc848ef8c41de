// The comment pane over a games tab on a started core: what the game record is handed on focus
// changes, node changes and saving, the split of a root's text into game comment and comment,
// a document without a tab, the dirty mark, and the font options.
#include "shell/MgComment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartedCoreTest.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class RecordingArea : public CommentTextArea {
  public:
    std::string text() const override { return shown; }
    void setText(const std::string& text) override { shown = text; }
    bool hasFocus() const override { return focused; }
    void setFont(const std::string& face, int size) override {
        fonts.push_back(face + " " + std::to_string(size));
    }
    void setBackgroundWhite() override { ++whiteBackgrounds; }

    std::string shown;
    bool focused = false;
    std::vector<std::string> fonts;
    int whiteBackgrounds = 0;
};

class CommentTabDocument : public CommentDocument {
  public:
    GamesTab* tab() override { return shown; }
    void setDirty(bool dirty) override { dirtyMarks += dirty ? 1 : 0; }

    GamesTab* shown = nullptr;
    int dirtyMarks = 0;
};

std::string TextOf(const Node* node, PropID id) {
    String8 text;
    (void)Node::GetText(node, id, text);
    return text.Text();
}

class MgCommentTest : public StartedCoreTabTest {
  protected:
    void SetUp() override {
        StartedCoreTabTest::SetUp();
        LoadGame(sgf);
        document.shown = tab.get();
    }
    // The tab goes to node and the pane hears of it, as the window tells it.
    void GoTo(MgComment& pane, Node* node) {
        pane.setNode(node);  // the text typed so far is stored first
        tab->GoToNode(node);
        pane.setNode(node);
    }

    const char* sgf = "(;GC[Old game]C[At the root];B[aa]C[First];W[bb])";
    RecordingArea area;
    CommentTabDocument document;
};

TEST_F(MgCommentTest, TypedTextReachesTheNode) {
    MgComment pane(document, area);
    Node* first = Node::FirstChild(root);
    Node* second = Node::FirstChild(first);
    GoTo(pane, first);
    EXPECT_EQ(area.shown, "First");
    // Focus in, type two lines, then a click on the board takes the focus away.
    area.focused = true;
    pane.becomeFirstResponder();
    EXPECT_EQ(area.shown, "First");
    area.shown = "Two\nlines";
    area.focused = false;
    pane.resignFirstResponder();
    EXPECT_EQ(TextOf(first, prop::comment), "Two\nlines");
    EXPECT_EQ(document.dirtyMarks, 1);
    // Typing and moving on while the pane keeps the focus stores it as well.
    area.focused = true;
    pane.becomeFirstResponder();
    area.shown = "Changed";
    GoTo(pane, second);
    EXPECT_EQ(TextOf(first, prop::comment), "Changed");
    EXPECT_EQ(area.shown, "");
    // Saving (or closing, quitting) right after typing stores the text.
    area.shown = "Before saving";
    pane.beforeFileSave();
    EXPECT_EQ(TextOf(second, prop::comment), "Before saving");
    EXPECT_EQ(document.dirtyMarks, 3);
    // The same text again changes nothing.
    pane.beforeFileSave();
    EXPECT_EQ(document.dirtyMarks, 3);
    area.shown = "";
    pane.resignFirstResponder();
    EXPECT_FALSE(Node::HasProp(second, prop::comment));
}

TEST_F(MgCommentTest, RootTextSplitsIntoGameCommentAndComment) {
    MgComment pane(document, area);
    GoTo(pane, root);
    area.focused = true;
    pane.becomeFirstResponder();
    EXPECT_EQ(area.shown, "Old game\r\n\r\nGame comment:\r\n\r\nAt the root");
    area.shown = "New game text\r\n\r\nGame comment:\r\n\r\nNew root text";
    area.focused = false;
    pane.resignFirstResponder();
    EXPECT_EQ(TextOf(root, prop::gameComment), "New game text");
    EXPECT_EQ(TextOf(root, prop::comment), "New root text");
}

TEST_F(MgCommentTest, WithoutATabNothingIsStored) {
    MgComment pane(document, area);
    GoTo(pane, Node::FirstChild(root));
    document.shown = nullptr;
    area.focused = true;
    pane.becomeFirstResponder();
    area.shown = "Typed";
    pane.beforeFileSave();
    pane.resignFirstResponder();
    EXPECT_EQ(area.shown, "Typed");
    EXPECT_EQ(TextOf(Node::FirstChild(root), prop::comment), "First");
    EXPECT_EQ(document.dirtyMarks, 0);
    EXPECT_EQ(pane.viewOfPane(MgComment::kPaneType), &pane);
    EXPECT_EQ(pane.viewOfPane(14), nullptr);
}

TEST_F(MgCommentTest, FontFollowsTheOptions) {
    Options::SetInt(19, 20);
    Options::SetText(20, String8("DejaVu Serif"));
    {
        MgComment pane(document, area);
        EXPECT_EQ(area.fonts, std::vector<std::string>{"DejaVu Serif 20"});
        Options::SetInt(19, 26);
        Options::SetText(20, String8("DejaVu Sans"));
        Options::SetInt(21, Options::GetInt(21) == 1 ? 2 : 1);  // another option: nothing
        Options::SetInt(22, Options::GetInt(22) == 0 ? 1 : 0);
        EXPECT_EQ(area.fonts, (std::vector<std::string>{"DejaVu Serif 20", "DejaVu Serif 26",
                                                        "DejaVu Sans 26"}));
        EXPECT_EQ(area.whiteBackgrounds, 1);
    }
    // A pane gone is off the options chain.
    Options::SetInt(19, 22);
    EXPECT_EQ(area.fonts.size(), 3u);
}

}  // namespace
