#include <gtest/gtest.h>

#include <memory>

#include "board/BitBoard.h"
#include "board/BoardDiagnostic.h"
#include "board/GoBoard.h"
#include "board/GoBoardTestSupport.h"
#include "board/DiagnosticViewHost.h"
#include "board/ViewData.h"
#include "foundation/AlertQueue.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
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

// A diagnostic host with a board view over its own content.
class ViewHost : public DiagnosticViewHost {
  public:
    ViewHost() : content(std::make_unique<ViewData>(19)), view(*content) {}
    GoBoardView* DiagnosticBoardView() override { return &view; }
    std::unique_ptr<ViewData> content;
    RecordingBoardView view;
};

class BoardDiagnostic : public ::testing::Test {
  protected:
    void SetUp() override { AlertQueue::Clear(); }
    void TearDown() override { AlertQueue::Clear(); }
    CountingSystemHooks hooks;
};

TEST_F(BoardDiagnostic, MarksPointAndSetsWithTheirDots) {
    BitBoard board(9);
    ASSERT_TRUE(board.Play(CodedMove(MakePoint(3, 3), Black)));
    PointSet set1;
    set1.Add(MakePoint(3, 3));
    set1.Add(MakePoint(4, 4));
    PointSet set2;
    set2.Add(MakePoint(5, 5));
    ViewHost ui;
    ASSERT_EQ(DiagnosticViewHost::Global(), &ui);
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

// The rules board shows its own faults on the board view, with the position and the point
// concerned, instead of posting an assertion text that starts with a source path.
TEST_F(BoardDiagnostic, RulesBoardShowsItsFaultsOnTheBoardView) {
    struct Case {
        const char* name;
        int point;            // the point that must be highlighted, or 381
        const char* caption;  // what the view must show
    };
    const Case cases[] = {
        {"TheLiberty", Pt(1, 1), "GoBoard::TheLiberty -- zero liberties"},
        {"IsKoLikeBlock", Pt(1, 1), "GoBoard::TheLiberty -- zero liberties"},
        {"SetNotifyObservers", NullPoint, "SetNotifyObservers: Turn on observers at wrong state"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        AlertQueue::Clear();
        ViewHost ui;
        GoBoard board(MakeParam(9, RulesJapanese));
        SetupFromText(board, {"O X", "X ."});  // white 1,1 has no liberty
        switch (i) {
            case 0:
                EXPECT_EQ(board.TheLiberty(Pt(1, 1)), NullPoint);
                break;
            case 1:
                EXPECT_FALSE(board.IsKoLikeBlock(Pt(1, 1)));
                break;
            default:
                board.SetNotifyObservers(false);
                ASSERT_TRUE(board.ExecuteMove(Pt(5, 5), Black));
                board.SetNotifyObservers(true);
                break;
        }
        const ViewData& shown = *ui.content;
        EXPECT_EQ(shown.boardSize, 9);
        EXPECT_STREQ(shown.Caption().Text(), cases[i].caption);
        EXPECT_EQ(shown.PointFlags(Pt(1, 1)) & (FlagWhite | FlagDot1),
                  FlagWhite | (cases[i].point == NullPoint ? 0 : FlagDot1));
        EXPECT_EQ(shown.PointFlags(Pt(2, 1)), FlagBlack | FlagOnBoard);
        if (i == 2) { EXPECT_EQ(shown.PointFlags(Pt(5, 5)), FlagBlack | FlagOnBoard); }
        // The user is told the fault itself, with no source path in front.
        EXPECT_EQ(hooks.eventLoops, 0);
        AlertRecord record;
        ASSERT_TRUE(AlertQueue::TakeNext(record));
        EXPECT_STREQ(record.text.Text(), cases[i].caption);
        EXPECT_EQ(record.kind, kAlertWarning);
        AlertQueue::Clear();
    }
}

// With the shipped language file loaded, the captions are its texts of the fault ids.
TEST_F(BoardDiagnostic, FaultTextsComeFromTheLanguageFile) {
    InitTextModule(9, String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), String8(), String8());
    EXPECT_EQ(Translate(kStrBoardZeroLiberties), "GoBoard::TheLiberty -- zero liberties");
    EXPECT_EQ(Translate(kStrBoardNotifyWrongState),
              "SetNotifyObservers: Turn on observers at wrong state");
    ViewHost ui;
    GoBoard board(MakeParam(9, RulesJapanese));
    SetupFromText(board, {"O X", "X ."});
    EXPECT_EQ(board.TheLiberty(Pt(1, 1)), NullPoint);
    EXPECT_STREQ(ui.content->Caption().Text(), "GoBoard::TheLiberty -- zero liberties");
    FiniTextModule();
}

TEST_F(BoardDiagnostic, DelaysWithoutAViewHost) {
    ASSERT_EQ(DiagnosticViewHost::Global(), nullptr);
    BitBoard board(5);
    EXPECT_TRUE(ShowBitBoard(board, "x", -1));
    EXPECT_EQ(hooks.slept, 0);
    EXPECT_EQ(AlertQueue::Count(), 0);
    EXPECT_TRUE(ShowBitBoard(board, "x", 250));
    EXPECT_EQ(hooks.slept, 250);
    EXPECT_EQ(hooks.eventLoops, 0);
    // A host without a board view shows nothing either.
    DiagnosticViewHost plain;
    EXPECT_TRUE(ShowBitBoard(board, "x", -1));
    EXPECT_EQ(AlertQueue::Count(), 0);
}

}  // namespace
