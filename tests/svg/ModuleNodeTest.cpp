#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "svg/GoGameRecord.h"
#include "svg/ModuleNode.h"
#include "svg/PropertyInfoTable.h"

using namespace Kirvano;

namespace {

std::unique_ptr<Property> Move(PropID id, int64_t point) {
    return std::make_unique<MoveProperty>(
        id, GoMove{GoPoint{point}, id == PropID::moveBlack ? BlackWhite::black : BlackWhite::white});
}

std::unique_ptr<Property> Text(PropID id, const char* value) {
    return std::make_unique<StringProperty>(id, value);
}

}  // namespace

TEST(ModuleNode, MainLineFromAnyNode) {
    Node root;
    EXPECT_EQ(root.mainLineNodes(), (std::vector<const Node*>{&root}));
    Node* a = root.addChild(std::make_unique<Node>());
    Node* side = root.addChild(std::make_unique<Node>());
    Node* b = a->addChild(std::make_unique<Node>());
    Node* sideChild = side->addChild(std::make_unique<Node>());
    const std::vector<const Node*> line{&root, a, b};
    EXPECT_EQ(root.mainLineNodes(), line);
    EXPECT_EQ(sideChild->mainLineNodes(), line) << "the node itself is not on the line";
    EXPECT_EQ(sideChild->parentNode(), side);
}

TEST(ModuleNode, MainLineMovesSkipNodesWithoutAMove) {
    Node root;
    root.addProperty(Move(PropID::moveBlack, 61));
    Node* setup = root.addChild(std::make_unique<Node>());
    setup->addProperty(std::make_unique<AddStoneProperty>(PropID::addBlack, std::vector<GoPoint>{GoPoint{5}}));
    Node* white = setup->addChild(std::make_unique<Node>());
    white->addProperty(Text(PropID::comment, "c"));
    white->addProperty(Move(PropID::moveWhite, 62));
    const std::vector<GoMove> moves = white->mainLineMoves();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], (GoMove{GoPoint{61}, BlackWhite::black}));
    EXPECT_EQ(moves[1], (GoMove{GoPoint{62}, BlackWhite::white}));
}

TEST(ModuleNode, FindPropertyByIdAndGroup) {
    Node node;
    EXPECT_EQ(node.findProperty(PropID::info), nullptr);
    const Property* gameName = node.addProperty(Text(PropID::gameName, "g"));
    const Property* black = node.addProperty(Text(PropID::playerBlack, "b"));
    const Property* white = node.addProperty(Text(PropID::playerWhite, "w"));
    const Property* comment = node.addProperty(Text(PropID::comment, "c"));
    const Property* move = node.addProperty(Move(PropID::moveWhite, 3));
    const Property* illegal =
        node.addProperty(std::make_unique<IllegalProperty>(PropID::illegal, std::vector<GoPoint>{}));
    const Property* last = node.addProperty(std::make_unique<SimpleProperty>(PropID::last));
    struct Case {
        PropID id;
        const Property* found;
    };
    const Case cases[] = {
        {PropID::info, gameName},
        {PropID::nameRankB, black},
        {PropID::nameRankW, white},
        {PropID::playerWhite, white},
        {PropID::move, move},
        {PropID::setup, illegal},
        {PropID::comment, comment},      // default row: only itself
        {PropID::root, nullptr},
        {PropID::gameComment, nullptr},
        {PropID::name, nullptr},         // default row, absent
        {PropID::last, last},            // no row: only itself
        {PropID::moveBlack, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(node.findProperty(cases[i].id), cases[i].found) << "case " << i;
    }
    Node onlyComment;
    onlyComment.addProperty(Text(PropID::comment, "c"));
    EXPECT_EQ(onlyComment.findProperty(PropID::last), nullptr);
    EXPECT_EQ(onlyComment.findProperty(PropID::none), nullptr);
    EXPECT_TRUE(move->isExecuting());
    EXPECT_FALSE(comment->isExecuting());
    const auto copy = black->copy();
    EXPECT_EQ(dynamic_cast<const StringProperty&>(*copy).value, "b");
}

TEST(MoveTree, EqualityByTheMoveSequence) {
    MoveTree a, b;
    a.moves = {GoMove{GoPoint{1}, BlackWhite::black}};
    b.moves = {GoMove{GoPoint{1}, BlackWhite::black}};
    b.unknownPlayer = true;
    EXPECT_EQ(a, b);
    b.moves.push_back(GoMove{GoPoint{2}, BlackWhite::white});
    EXPECT_NE(a, b);
    // Once the root has a child, the stored list no longer counts.
    Node* child = a.root->addChild(std::make_unique<Node>());
    child->addProperty(Move(PropID::moveBlack, 7));
    a.moves.clear();
    EXPECT_EQ(a.moveSequence(), (std::vector<GoMove>{GoMove{GoPoint{7}, BlackWhite::black}}));
    MoveTree c;
    c.moves = {GoMove{GoPoint{7}, BlackWhite::black}};
    EXPECT_EQ(a, c);
}

TEST(GoGameRecord, Equality) {
    struct Case {
        const char* name;
        void (*change)(GoGameRecord&);
        bool equal;
    };
    const Case cases[] = {
        {"year", [](GoGameRecord& r) { r.year = 1990; }, true},
        {"perfect winner", [](GoGameRecord& r) { r.perfectWinner = EmptyBlackWhite::white; }, true},
        {"event precomposed", [](GoGameRecord& r) { r.event = "Caf\xC3\xA9 Cup"; }, true},
        {"white setup size", [](GoGameRecord& r) { r.initialSetup.white.size = 9; }, false},
        {"black setup bits", [](GoGameRecord& r) { bitset_setBit(&r.initialSetup.black.bits, 5); }, false},
        {"first player", [](GoGameRecord& r) { r.initialPlayer = BlackWhite::white; }, false},
        {"moves", [](GoGameRecord& r) { r.tree.moves.push_back(GoMove{}); }, false},
        {"unknown player", [](GoGameRecord& r) { r.tree.unknownPlayer = true; }, true},
        {"name", [](GoGameRecord& r) { r.playerName.white = "x"; }, false},
        {"id", [](GoGameRecord& r) { r.playerID.black = "x"; }, false},
        {"kind", [](GoGameRecord& r) { r.playerKind.white = PlayerKind::computer; }, false},
        {"status", [](GoGameRecord& r) { r.playerStatus.black = PlayerStatus::done; }, false},
        {"level", [](GoGameRecord& r) { r.computerLevel.white = 3; }, false},
        {"state", [](GoGameRecord& r) { r.state = GameState::lostOnTime; }, false},
        {"result", [](GoGameRecord& r) { r.result.black = 1; }, false},
        {"opening", [](GoGameRecord& r) { r.opening = "x"; }, false},
        {"match state", [](GoGameRecord& r) { r.matchState = "x"; }, false},
        {"modified", [](GoGameRecord& r) { r.lastModification += std::chrono::seconds(1); }, false},
        {"deleted", [](GoGameRecord& r) { r.isDeleted = true; }, false},
        {"match id", [](GoGameRecord& r) { r.matchID = "x"; }, false},
        {"place", [](GoGameRecord& r) { r.place = "x"; }, false},
        {"date", [](GoGameRecord& r) { r.date = "x"; }, false},
        {"round", [](GoGameRecord& r) { r.round = "x"; }, false},
        {"event differs", [](GoGameRecord& r) { r.event = "Cafe Cup"; }, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        GoGameRecord a, b;
        a.event = "Cafe\xCC\x81 Cup";  // decomposed
        b.event = a.event;
        cases[i].change(b);
        EXPECT_EQ(a == b, cases[i].equal) << "case " << i << ": " << cases[i].name;
        EXPECT_EQ(b == a, cases[i].equal) << "case " << i << ": " << cases[i].name;
    }
    GoGameRecord r;
    r.matchID = "m1";
    EXPECT_EQ(r.elementID(), "m1");
}

TEST(UTCDateFormatter, FormatsInUtc) {
    const auto instant = std::chrono::system_clock::time_point(std::chrono::seconds(1714566600));
    EXPECT_EQ(UTCDateFormatter().format(instant), "2024-05-01T12:30:00Z");
}
