// The find scope commands by id: each sets the scope options and makes them take effect, the
// check marks follow the options, FindWhereCmd goes to the whole tree and back to the
// restricted scope chosen last, and find all looks where the scope says.
#include <gtest/gtest.h>

#include <string>

#include "OptionsSnapshot.h"
#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "commands/FindCmds.h"
#include "foundation/Options.h"
#include "game/FindOptions.h"
#include "tabs/FileInfo.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class FindScopeCommandsTest : public UiCoreTest {
  protected:
    void TearDown() override {
        if (GamesTab* matching = data->Tabs().GetTab(GamesTab::kMatching))
            data->Tabs().DeleteTab(matching);
        UiCoreTest::TearDown();
    }
    // The check marks of the four scope ids 4273, 4274, 4277, 4323 as "x" or "-".
    std::string Checks(GamesTab* tab) {
        std::string out;
        for (int id : {4273, 4274, 4277, 4323}) {
            bool checked = false;
            EXPECT_TRUE(ValidateCommandId(ui.get(), id, tab, 0, &checked)) << id;
            out += checked ? "x" : "-";
        }
        return out;
    }
    // Every option put back after the test, so the tests after it find them as they were.
    OptionsSnapshot options;
};

TEST_F(FindScopeCommandsTest, ScopesSetTheOptionsAndFindWhereCyclesBack) {
    GamesTab* tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    Options::SetInt(kOptFindOnMainLine, 0);
    Options::SetInt(kOptFindInVariations, 0);
    Options::SetInt(kOptFindWhereIsMain, 1);
    struct Step {
        int id;
        int mainLine, variations, whereIsMain;
        const char* checks;
    };
    const Step steps[] = {
        {4323, 1, 0, 1, "x--x"},  // from the whole tree: the last restricted scope, main line
        {4323, 0, 0, 1, "--x-"},  // to the whole tree
        {4274, 0, 1, 0, "-x-x"},
        {4277, 0, 0, 0, "--x-"},  // the variations stay the last restricted scope
        {4323, 0, 1, 0, "-x-x"},
        {4273, 1, 0, 1, "x--x"},
        {4273, 1, 0, 1, "x--x"},  // again: no change
        {4277, 0, 0, 1, "--x-"},
    };
    EXPECT_EQ(Checks(tab), "--x-");
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.id) + " to " + s.checks);
        TakeLog();
        EXPECT_TRUE(PerformCommandId(ui.get(), s.id, tab, 0));
        EXPECT_EQ(Options::GetInt(kOptFindOnMainLine), s.mainLine);
        EXPECT_EQ(Options::GetInt(kOptFindInVariations), s.variations);
        EXPECT_EQ(Options::GetInt(kOptFindWhereIsMain), s.whereIsMain);
        EXPECT_EQ(Checks(tab), s.checks);
        EXPECT_EQ(ui->CountLog("Perform(OptionsCmd,8)"), 1);
    }
    // Without a tab they work the same on the options.
    EXPECT_TRUE(PerformCommandId(ui.get(), 4274, nullptr, 0));
    EXPECT_EQ(Options::GetInt(kOptFindInVariations), 1);
}

// Find all, which reads the scope from the options, finds what the scope command chose.
TEST_F(FindScopeCommandsTest, FindAllLooksWhereTheScopeSays) {
    GamesTab* tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    const std::string path = scratch.Path("scope.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;GN[g];B[aa]C[x](;W[bb]C[x];B[cc]C[x])(;W[dd]C[x]))"));
    ASSERT_GE(tab->Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
    tab->GoToNode(Node::Root(tab->Games().Item(0)));
    TextFindOptions text;
    text.property = prop::findText;
    text.text = "x";
    tab->SetSearch(nullptr, text, FindOptions());
    struct Case {
        int id;
        size_t found;
    };
    // FindWhereCmd after the whole tree: back to the variations, the last restricted scope.
    for (const Case& c : {Case{4273, 3}, Case{4274, 1}, Case{4277, 4}, Case{4323, 1}}) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(PerformCommandId(ui.get(), c.id, tab, 0));
        FindAllCmd all(tab, 0x08);
        ASSERT_TRUE(ui->Perform(&all, all.Flags()));
        EXPECT_EQ(all.Matches().size(), c.found);
    }
}

}  // namespace
