// One moves record: the forms of codes, an empty record, reading into a tree that already holds
// the line, preview, and codes the reader skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameDbTestSupport.h"
#include "GameTestEnv.h"
#include "game/GameDbMoveRecord.h"

namespace {

using Status = GameDbMoveRecord::Status;

class GameDbMoveRecordTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureGameEnvironment(); }
};

std::string Encoded(const GameDbMoveRecord& record) {
    std::string bytes;
    record.AppendEncoded(bytes);
    return bytes;
}

TEST_F(GameDbMoveRecordTest, CodesTakeTheShortestForm) {
    struct Case {
        int code;
        int previous;
        int width;  // prefix and value
        int value;
    };
    const Case cases[] = {
        {77, 76, 4, 2},       // +1: neighbour v 2
        {56, 76, 4, 0},       // -20: neighbour v 0
        {96, 77, 6, 2},       // +19: near v 2
        {35, 76, 6, 8},       // -41: near v 8
        {88, 76, 10, 88},     // +12: absolute
        {382, 381, 10, 382},  // a pass is always absolute, even one step away
        {387, 386, 10, 387},  // and so are the control codes
    };
    for (const Case& c : cases) {
        const GameDbMoveRecord::Form form = GameDbMoveRecord::CodeForm(c.code, c.previous);
        EXPECT_EQ(form.prefixWidth + form.valueWidth, c.width) << c.code;
        EXPECT_EQ(form.value, c.value) << c.code;
        GameDbMoveRecord record;
        int previous = c.previous;
        ASSERT_TRUE(record.EncodeCode(c.code, previous));
        int position = 0;
        EXPECT_EQ(record.ReadCode(c.previous, position), c.code) << c.code;
        EXPECT_EQ(position, c.width) << c.code;
    }
}

TEST_F(GameDbMoveRecordTest, AGameWithoutSetupAndMovesIsTwoZeroBytes) {
    RootHolder holder;
    GameDbMoveRecord record(false, holder.root());
    EXPECT_EQ(Encoded(record), std::string(2, '\0'));
    RootHolder other;
    GameDbMoveRecord reader;
    const std::string bytes = Encoded(record);
    ASSERT_EQ(reader.DecodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 other.root(), false),
              Status::ok);
    EXPECT_EQ(Node::FirstChild(other.root()), nullptr);
    EXPECT_NE(Node::FlagsOf(other.root()) & kNodeLoaded, 0u) << "only the loaded mark";
    EXPECT_FALSE(Node::HasProps(other.root()));
}

TEST_F(GameDbMoveRecordTest, ReadingUnderAnExistingLineReusesItsNodes) {
    std::vector<Node*> games = RootsFromSgf("(;GM[1]SZ[19];B[dd];W[pp];B[dp])");
    GameDbMoveRecord record(false, games[0]);
    const std::string bytes = Encoded(record);
    std::vector<Node*> target = RootsFromSgf("(;GM[1]SZ[19];B[dd](;W[pp])(;W[qq]))");
    Node* first = Node::FirstChild(target[0]);
    Node* second = Node::FirstChild(first);
    GameDbMoveRecord reader(true);
    ASSERT_EQ(reader.DecodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 target[0], false),
              Status::ok);
    EXPECT_EQ(Node::FirstChild(target[0]), first) << "the same move is not added twice";
    EXPECT_EQ(Node::FirstChild(first), second);
    EXPECT_EQ(Node::NumChildren(first), 2) << "the variation stays";
    EXPECT_EQ(KeptMoves(target[0]), KeptMoves(games[0]));
    Node* third = Node::FirstChild(second);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(Node::FlagsOf(third) & kNodeCollectionGame, 0u);
    EXPECT_NE(Node::FlagsOf(third) & kNodeLoaded, 0u);
    EXPECT_EQ(Node::FlagsOf(third) & kNodeUserChanged, 0u);
    DeleteRoots(games);
    DeleteRoots(target);
}

TEST_F(GameDbMoveRecordTest, PreviewOnlyReadsAndChecks) {
    std::vector<Node*> games = RootsFromSgf("(;GM[1]SZ[19]AB[dd][pp];W[dp])");
    GameDbMoveRecord record(false, games[0]);
    const std::string bytes = Encoded(record);
    RootHolder target;
    const NodeFlags flags = Node::FlagsOf(target.root());
    GameDbMoveRecord reader;
    EXPECT_EQ(reader.DecodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 target.root(), true),
              Status::ok);
    EXPECT_EQ(Node::FirstChild(target.root()), nullptr);
    EXPECT_FALSE(Node::HasProps(target.root()));
    EXPECT_EQ(Node::FlagsOf(target.root()), flags);
    DeleteRoots(games);
}

TEST_F(GameDbMoveRecordTest, CodesNotWrittenAreSkippedAndSetupIsNotDoubled) {
    // 390 (781 at 0), 387 (775 at 10), 64 (129 at 20), 387 (775 at 30), 64 (129 at 40),
    // 386 (773 at 50): N = 60. The second 64 is already in AB.
    const uint64_t stream = 781 + 775ull * (1 << 10) + 129ull * (1 << 20) + 775ull * (1ull << 30) +
                            129ull * (1ull << 40) + 773ull * (1ull << 50);
    std::string bytes("\x00\x3c", 2);
    for (int i = 0; i < 8; ++i) bytes.push_back(char(stream >> (8 * i)));
    RootHolder target;
    GameDbMoveRecord reader;
    ASSERT_EQ(reader.DecodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 target.root(), false),
              Status::ok);
    EXPECT_EQ(KeptMoves(target.root()), "AB 64 \nAW \n");
    EXPECT_EQ(Node::GetInt(target.root(), prop::player), 2);
}

TEST_F(GameDbMoveRecordTest, ANodeWithoutAMoveCarriesNothing) {
    std::vector<Node*> games = RootsFromSgf("(;GM[1]SZ[19];B[dd];C[no move];W[pp])");
    GameDbMoveRecord record;
    EXPECT_EQ(record.Encode(games[0]), Status::ok) << "a node without a move carries nothing";
    RootHolder target;
    const std::string bytes = Encoded(record);
    GameDbMoveRecord reader;
    ASSERT_EQ(reader.DecodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                 target.root(), false),
              Status::ok);
    EXPECT_EQ(KeptMoves(target.root()), "AB \nAW \n1:64 2:316 ");
    DeleteRoots(games);
}

}  // namespace
