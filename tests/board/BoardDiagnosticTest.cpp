#include <gtest/gtest.h>

#include <memory>

#include "board/BitBoard.h"
#include "board/BoardDiagnostic.h"
#include "board/UserInterface.h"
#include "board/ViewData.h"
#include "foundation/AlertQueue.h"
#include "support/FakeHooks.h"
#include "support/RecordingDrawer.h"

namespace {

// System hooks that count event-loop runs and pauses.
class CountingSystemHooks : public FakeSystemHooks {
  public:
    int32_t RunEventLoop() override {
        ++eventLoops;
        return 0;
    }
    void Sleep(int32_t milliseconds) override { slept += milliseconds; }
    int eventLoops = 0;
    int slept = 0;
};

// A user interface with a board view over its own content.
class ViewUserInterface : public UserInterface {
  public:
    ViewUserInterface() : content(std::make_unique<ViewData>(19)), view(*content) {}
    GoBoardView* BoardView() override { return &view; }
    std::unique_ptr<ViewData> content;
    RecordingBoardView view;
};

class BoardDiagnostic : public ::testing::Test {
  protected:
    void SetUp() override { AlertQueue::Clear(); }
    void TearDown() override { AlertQueue::Clear(); }
    CountingSystemHooks hooks;
};

}  // namespace

TEST_F(BoardDiagnostic, MarksPointAndSetsWithTheirDots) {
    BitBoard board(9);
    ASSERT_TRUE(board.Play(CodedMove(MakePoint(3, 3), Black)));
    PointSet set1;
    set1.Add(MakePoint(3, 3));
    set1.Add(MakePoint(4, 4));
    PointSet set2;
    set2.Add(MakePoint(5, 5));
    ViewUserInterface ui;
    ASSERT_EQ(UserInterface::Global(), &ui);
    EXPECT_TRUE(ShowBitBoard(board, MakePoint(3, 3), set1, set2, "Check", -1));
    const ViewData& shown = *ui.content;
    EXPECT_EQ(shown.boardSize, 9);
    EXPECT_EQ(shown.PointFlags(MakePoint(3, 3)), FlagBlack | FlagOnBoard | FlagDot1 | FlagDot4);
    EXPECT_EQ(shown.PointFlags(MakePoint(4, 4)), FlagEmpty | FlagOnBoard | FlagDot4);
    EXPECT_EQ(shown.PointFlags(MakePoint(5, 5)), FlagEmpty | FlagOnBoard | FlagDot3);
    EXPECT_STREQ(shown.Caption().Text(), "Check");
    // The view took the content into its cache.
    EXPECT_TRUE(ui.view.CachedFlags(MakePoint(5, 5)) & FlagDot3);
    EXPECT_EQ(hooks.eventLoops, 0);
    EXPECT_EQ(AlertQueue::Count(), 0);

    // No point, no sets, no message: just the position and an empty caption.
    EXPECT_TRUE(ShowBitBoard(board, nullptr, -1));
    EXPECT_EQ(shown.PointFlags(MakePoint(3, 3)), FlagBlack | FlagOnBoard);
    EXPECT_EQ(shown.Caption().Length(), 0);
    PointSet set3;
    set3.Add(MakePoint(9, 9));
    EXPECT_TRUE(ShowBitBoard(board, NullPoint, PointSet(), PointSet(), set3, "third", -1));
    EXPECT_EQ(shown.PointFlags(MakePoint(9, 9)), FlagEmpty | FlagOnBoard | FlagDot2);
}

TEST_F(BoardDiagnostic, WaitingPostsAnAlertInsteadOfRunningTheEventLoop) {
    BitBoard board(9);
    EXPECT_TRUE(ShowBitBoard(board, MakePoint(1, 1),
                             "SetNotifyObservers: Turn on observers at wrong state", 0));
    EXPECT_EQ(hooks.eventLoops, 0);
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_STREQ(record.text.Text(), "SetNotifyObservers: Turn on observers at wrong state");
    EXPECT_EQ(record.kind, kAlertWarning);
    // The same report again is not queued twice.
    EXPECT_TRUE(ShowBitBoard(board, MakePoint(1, 1),
                             "SetNotifyObservers: Turn on observers at wrong state", 0));
    EXPECT_EQ(AlertQueue::Count(), 1);
    // Without a message the alert still says something.
    AlertQueue::Clear();
    EXPECT_TRUE(ShowBitBoard(board, nullptr, 0));
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_GT(record.text.Length(), 0);
}

TEST_F(BoardDiagnostic, DelaysWithoutAUserInterface) {
    ASSERT_EQ(UserInterface::Global(), nullptr);
    BitBoard board(5);
    EXPECT_TRUE(ShowBitBoard(board, "x", -1));
    EXPECT_EQ(hooks.slept, 0);
    EXPECT_EQ(AlertQueue::Count(), 0);
    EXPECT_TRUE(ShowBitBoard(board, "x", 250));
    EXPECT_EQ(hooks.slept, 250);
    EXPECT_EQ(hooks.eventLoops, 0);
    // A user interface without a board view shows nothing either.
    UserInterface plain;
    EXPECT_TRUE(ShowBitBoard(board, "x", -1));
    EXPECT_EQ(AlertQueue::Count(), 0);
}
