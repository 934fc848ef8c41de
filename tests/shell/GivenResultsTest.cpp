// A result the user gives is an edit of the document like any other: resigning (Resign…, OK) and
// Done Counting after the dead stones are marked, on a played game or on stones set up, mark the
// file edited after it was saved, and saving writes the result. Driven through a script's tab as
// the user does it: the menu ids, the question's answer, the dead-stone mode and clicks.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "OptionsSnapshot.h"
#include "tabs/TabsTestEnv.h"
#include "foundation/AlertQueue.h"
#include "shell/UiScript.h"
#include "tabs/GamesTab.h"

namespace {

// Black's wall on column e, White's on column f (Black's set-up stones are left open).
constexpr const char* kWalls = "SZ[9]KM[0.5]AW[fa][fb][fc][fd][fe][ff][fg][fh][fi]"
                               "AB[ea][eb][ec][ed][ee][ef][eg][eh][ei]";

class GivenResultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseScratchFolders(scratch);
        script = std::make_unique<UiScript>(out);
    }
    void TearDown() override {
        script.reset();
        AlertQueue::Clear();
    }
    void Run(const std::string& text) { ASSERT_EQ(script->Run(text), 0) << out.str(); }
    // The log lines saying the tab became edited.
    int EditedNotices() {
        int count = 0;
        for (const std::string& line : script->Ui().Log())
            if (line.rfind("ModifiedChanged(", 0) == 0 && line.size() > 3 &&
                line.compare(line.size() - 3, 3, ",1)") == 0)
                ++count;
        return count;
    }

    OptionsSnapshot options;  // the dead-stone mode is remembered as an option
    ScratchFolder scratch;
    std::ostringstream out;
    std::unique_ptr<UiScript> script;
};

TEST_F(GivenResultsTest, AResultIsAnEditThatIsSaved) {
    const std::string walls = kWalls;
    const struct Case {
        const char* what;
        std::string game;   // the file's one game
        const char* place;  // script lines to where the result is given
        const char* give;   // script lines that give the result
        const char* saved;  // what the file holds afterwards (a regular expression)
    } cases[] = {
        // White to play resigns: RE and the resignation node.
        {"resign", "(;SZ[9];B[ee];W[cc];B[gg])", "cmd 4092\n", "answer 3\ncmd 4083\n",
         R"(RE\[B\+R\][\s\S]*;B\[gg\]\s*;RW\[\])"},
        // A result there already stays; the resignation node alone is the edit.
        {"resign with a result", "(;SZ[9]RE[W+2];B[ee];W[cc])", "cmd 4092\n", "answer 3\ncmd 4083\n",
         R"(RE\[W\+2\][\s\S]*;W\[cc\]\s*;RB\[\])"},
        // The count of a played game, its dead stone (g2, inside White's side) marked (and saved)
        // before Done Counting. Territory: Black 36, White 26 and the prisoner, komi 0.5.
        {"count a game", "(;" + walls + ";B[gb];W[hh])", "cmd 4092\nmode 10\npoint 7 2\npress\nrelease\n",
         "cmd 4627\n", R"(RE\[B\+8\.5\][\s\S]*;W\[hh\]\s*DS\[gb\][^;]*V\[8\.5\]\))"},
        // Stones set up and no move: the same count stored on the root; White's side holds no
        // white stone on hh here (27 and the prisoner).
        {"count set-up stones", "(;" + walls + "[gb])", "mode 10\npoint 7 2\npress\nrelease\n",
         "cmd 4627\n", R"(RE\[B\+7\.5\][\s\S]*DS\[gb\][^;]*V\[7\.5\]\))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratch.Path("case" + std::to_string(&c - cases) + ".sgf");
        ASSERT_TRUE(WriteWholeFile(path, c.game));
        Run("open " + path + "\n" + c.place + "save\n");
        GamesTab* tab = script->CurrentTab();
        ASSERT_NE(tab, nullptr);
        ASSERT_FALSE(tab->IsModified()) << "saved before the result is given";
        script->Ui().ClearLog();
        Run(c.give);
        // Edited: Save is offered and closing asks.
        EXPECT_TRUE(tab->IsModified());
        EXPECT_GE(EditedNotices(), 1);
        Run("save\n");
        EXPECT_FALSE(tab->IsModified());
        const std::string text = ReadWholeFile(path);
        EXPECT_TRUE(std::regex_search(text, std::regex(c.saved))) << text;
    }
}

// Taking back a resignation takes back the result it wrote: the game goes on, and the count
// after two passes is its result (the resignation's W+R used to stay, and no count could replace
// it). A result the game had before the resignation is the user's and stays.
TEST_F(GivenResultsTest, UndoingAResignationTakesItsResultBack) {
    const std::string played = "(;" + std::string(kWalls) + ";B[gb];W[hh])";
    const struct Case {
        const char* what;
        std::string game;   // the file's one game, Black to play at its end
        const char* undo;   // the command that takes the resignation back
        const char* saved;  // what the file holds after two passes, the count and Done Counting
    } cases[] = {
        // The count of "count a game" above: g2 dead, B+8.5. Undo Move takes back the
        // resignation and the move it answered, so White passes first.
        {"Undo Move", played, "cmd 4629\n",
         R"(^(?![\s\S]*W\+R)[\s\S]*RE\[B\+8\.5\][\s\S]*;B\[gb\]\s*;W\[\]\s*;B\[\])"},
        {"Take Back Last Move", played, "cmd 4145\n",
         R"(^(?![\s\S]*W\+R)[\s\S]*RE\[B\+8\.5\][\s\S]*;W\[hh\]\s*;B\[\]\s*;W\[\])"},
        {"a result given before", "(;SZ[9]RE[W+2];B[ee];W[cc])", "cmd 4629\n",
         R"(RE\[W\+2\][\s\S]*;B\[ee\]\s*;W\[\]\s*;B\[\])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = scratch.Path("undone" + std::to_string(&c - cases) + ".sgf");
        ASSERT_TRUE(WriteWholeFile(path, c.game));
        Run("open " + path + "\ncmd 4092\nanswer 3\ncmd 4083\n");
        GamesTab* tab = script->CurrentTab();
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(tab->Contest().IsGameOver());
        Run(std::string(c.undo) + "cmd 4080\ncmd 4080\nmode 10\npoint 7 2\npress\nrelease\n"
            "cmd 4627\nsave\n");
        const std::string text = ReadWholeFile(path);
        EXPECT_TRUE(std::regex_search(text, std::regex(c.saved))) << text;
        EXPECT_EQ(text.find("RB[]"), std::string::npos) << text;
    }
}

}  // namespace
