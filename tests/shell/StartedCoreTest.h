// A test fixture with the whole core started on fake hooks and the program's English texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/AlertQueue.h"
#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "shell/CoreHost.h"
#include "game/GameFile.h"
#include "support/FakeHooks.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tree/Node.h"

class StartedCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CoreHostSetup setup;
        setup.installHooks = [] { InstallFakeHooks(); };
        SetCoreHostSetup(setup);
        ASSERT_TRUE(AcquireCore());
        TranslationTable* table = GetTranslationTable();
        ASSERT_NE(table, nullptr);
        table->ReadTMXFile(String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"));
    }
    void TearDown() override {
        AlertQueue::Clear();
        ReleaseCore();
        SetCoreHostSetup(CoreHostSetup());
    }
};

// The started core with a plain games tab on the core's file store holding one game.
class StartedCoreTabTest : public StartedCoreTest {
  protected:
    void TearDown() override {
        if (tab != nullptr) tab->GoToNode(nullptr);
        tab.reset();
        if (root != nullptr) Node::DeleteTree(root);
        StartedCoreTest::TearDown();
    }
    // Makes the tab with the first game of sgf (kept until the test ends) listed in it.
    void LoadGame(const char* sgf) {
        tab = std::make_unique<GamesTab>(0, &RunningCoreHost()->globalData->Tabs().Store(), false);
        GameFile file(sgf);
        std::vector<Node*> roots;
        bool oldMarkup = false;
        ASSERT_TRUE(file.ReadGames(roots, oldMarkup));
        root = roots.front();
        Node* held = root;
        tab->Games().AddGame(held);
    }

    std::unique_ptr<GamesTab> tab;
    Node* root = nullptr;
};
