// The game-change bracket: which will/did notices nested scopes send, and in what order.
#include "game/GameChangeScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/AlertQueue.h"

namespace {

std::vector<std::string>* g_log = nullptr;

// Roots are only compared, never touched: fake addresses named by a letter.
char g_names[26];

Node* Root(char name) { return reinterpret_cast<Node*>(&g_names[name - 'a']); }

char NameOf(Node* root) { return static_cast<char>('a' + (reinterpret_cast<char*>(root) - g_names)); }

class GameChangeScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        GetGameChangeHooks().gameWillChange = [](Node* root) { g_log->push_back(std::string("will ") + NameOf(root)); };
        GetGameChangeHooks().gameDidChange = [](Node* root) { g_log->push_back(std::string("did ") + NameOf(root)); };
    }
    void TearDown() override {
        GetGameChangeHooks() = GameChangeHooks();
        g_log = nullptr;
        EXPECT_EQ(GameChangeScope::Depth(), 0);
    }
    std::vector<std::string> log;
};

TEST_F(GameChangeScopeTest, NestedScopesOnOneRootSendOnePair) {
    {
        GameChangeScope outer(Root('a'));
        {
            GameChangeScope inner(Root('a'));
            GameChangeScope innermost(Root('a'));
            EXPECT_EQ(GameChangeScope::Depth(), 3);
        }
        EXPECT_EQ(log, (std::vector<std::string>{"will a"}));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"will a", "did a"}));
}

TEST_F(GameChangeScopeTest, OnlyTheTopEntryIsCompared) {
    {
        GameChangeScope a1(Root('a'));
        {
            GameChangeScope b(Root('b'));
            GameChangeScope a2(Root('a'));  // a again above b: a new pair
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"will a", "will b", "will a", "did a", "did b", "did a"}));
}

TEST_F(GameChangeScopeTest, WithoutHooksTheStackStillBalances) {
    GetGameChangeHooks() = GameChangeHooks();
    {
        GameChangeScope a(Root('a'));
        GameChangeScope b(Root('b'));
        EXPECT_EQ(GameChangeScope::Depth(), 2);
    }
    EXPECT_TRUE(log.empty());
}

// Nesting is not limited: 40 scopes alternating a, b (the editing of a game inside the
// editing of another, many levels deep) send one pair each, balanced, and nothing is reported.
TEST_F(GameChangeScopeTest, DeepNestingStaysBalanced) {
    AlertQueue::Clear();
    {
        std::vector<std::unique_ptr<GameChangeScope>> scopes;
        for (int i = 0; i < 40; ++i) scopes.push_back(std::make_unique<GameChangeScope>(Root(i % 2 ? 'b' : 'a')));
        EXPECT_EQ(GameChangeScope::Depth(), 40);
        EXPECT_EQ(log.size(), 40u);
        while (!scopes.empty()) scopes.pop_back();
    }
    ASSERT_EQ(log.size(), 80u);
    for (int i = 0; i < 40; ++i) {
        const char name = i % 2 ? 'b' : 'a';
        EXPECT_EQ(log[size_t(i)], std::string("will ") + name) << i;
        EXPECT_EQ(log[size_t(79 - i)], std::string("did ") + name) << i;
    }
    EXPECT_EQ(AlertQueue::Count(), 0);
}

}  // namespace
