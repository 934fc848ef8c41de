// Frames show the queued core messages one at a time through the user interface and act on
// the answers; every shown message leaves the queue once answered.
#include <gtest/gtest.h>

#include "UiCoreTestEnv.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "tabs/FileInfo.h"
#include "tabs/Frame.h"
#include "tabs/GameTabs.h"
#include "board/PointCode.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

class MessagesTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        frame = ui->Frames()->CreateFrame();
    }
    Frame* frame = nullptr;
};

// The queue holds 12 records; before answered messages were removed, only the first was ever
// shown and the 13th post was dropped.
TEST_F(MessagesTest, TwentyQuestionsAreAllShownAndAnsweredInOrder) {
    for (int i = 0; i < 20; ++i) {
        String8 text("question ");
        text.AppendInt(i);
        PostCommandQuery(nullptr, 0, text, i, false);
        ui->ScriptAnswer(i % 2 == 0 ? kAnswerOk : kAnswerCancel);
        frame->ShowNextMessage();
    }
    ASSERT_EQ(ui->Asked().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ui->Asked()[size_t(i)].value, i);
        EXPECT_EQ(std::string(ui->Asked()[size_t(i)].text.Text()), "question " + std::to_string(i));
    }
    EXPECT_EQ(AlertQueue::Count(), 0);
    frame->ShowNextMessage();  // nothing left: nothing asked
    EXPECT_EQ(ui->Asked().size(), 20u);
}

TEST_F(MessagesTest, StatusTextsAndNoticesAreShownAndRemoved) {
    PostAlertMessage(String8("status"), kAlertAssertion, false);
    PostAlert(kMsgZeroLiberties, kAlertCritical, false);
    TakeLog();
    frame->ShowNextMessage();
    frame->ShowNextMessage();
    const std::vector<std::string> log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "ShowStatusText(status)");
    EXPECT_EQ(log[1], "AskUser(501,1,0,2)");
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(MessagesTest, WidthQuestionSetsTheSignedWidth) {
    struct Case {
        int64_t value;
        int answer;
        int width;
    };
    const Case cases[] = {{-20, kAnswerOk, 20}, {-20, kAnswerCancel, -20}, {0, kAnswerCancel, -1},
                          {0, kAnswerOk, 1},    {35, kAnswerOk, 35},      {35, kAnswerCancel, -35}};
    const int before = Options::GetInt(kOptMaxWidth);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " answered " + std::to_string(c.answer));
        PostCommandQuery(nullptr, kMsgLimitWidth, String8(), c.value, false);
        ui->ScriptAnswer(c.answer);
        frame->ShowNextMessage();
        EXPECT_EQ(Options::GetInt(kOptMaxWidth), c.width);
    }
    Options::SetInt(kOptMaxWidth, before);
}

TEST_F(MessagesTest, DoNotWarnAgainTurnsTheWarningOff) {
    Options::SetInt(kOptWarnNumberAllMoves, 1);
    for (int answer : {kAnswerOk, kAnswerCancel, kAnswerOk3}) {
        PostCommandQuery(nullptr, kMsgNumberAllMoves, String8(), 0, false);
        ui->ScriptAnswer(answer);
        frame->ShowNextMessage();
        EXPECT_EQ(Options::GetInt(kOptWarnNumberAllMoves), 1) << answer;
    }
    PostCommandQuery(nullptr, kMsgNumberAllMoves, String8(), 0, false);
    ui->ScriptAnswer(kAnswerDontWarn);
    frame->ShowNextMessage();
    EXPECT_EQ(Options::GetInt(kOptWarnNumberAllMoves), 0);
    Options::SetInt(kOptWarnNumberAllMoves, 1);
}

// A file changed outside: OK reads it again into the tab's group; Cancel keeps what is open.
class ReloadTest : public MessagesTest {};

TEST_F(ReloadTest, FileChangedOutsideIsReadAgainOnOk) {
    GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
    const std::string path = scratch.Path("changed.sgf");
    ASSERT_TRUE(WriteWholeFile(path, CollectionText(1)));
    const int index = tab.Files().OpenFile(String8(path.c_str()), nullptr, false);
    ASSERT_GE(index, 0);
    FileInfo* file = data->Tabs().Store().GetFile(index);
    ASSERT_EQ(file->GameCount(), 1);
    ASSERT_TRUE(WriteWholeFile(path, CollectionText(3)));
    for (int answer : {kAnswerCancel, kAnswerOk}) {
        PostCommandQuery(&tab, kMsgFileChangedOutside, String8(), index, false);
        ui->ScriptAnswer(answer);
        TakeLog();
        frame->ShowNextMessage();
        EXPECT_EQ(ui->CountLog("TreeChanged(null)"), answer == kAnswerOk ? 1 : 0);
        EXPECT_EQ(data->Tabs().Store().GetFile(index)->GameCount(), answer == kAnswerOk ? 3 : 1);
    }
}

TEST_F(MessagesTest, FramesKeepTheirKeysAndLeaveTheirList) {
    Frame* other = ui->Frames()->CreateFrame();
    EXPECT_EQ(data->Tabs().ObserverCount(), 2);
    data->Tabs().AssignKey(7, other);
    data->Tabs().AssignKey(7, other);
    EXPECT_EQ(other->Keys(), std::vector<int>{7});
    EXPECT_TRUE(frame->Keys().empty());
    EXPECT_EQ(ui->Frames()->FindFrame(7), other);
    EXPECT_EQ(ui->Frames()->FindFrame(8), nullptr);
    EXPECT_EQ(ui->Frames()->Tabs(), &data->Tabs());
}

}  // namespace

namespace {

// Questions whose answers perform commands on the tab the message is about.
class GameQuestionsTest : public ReloadTest {
  protected:
    GamesTab& OpenThree() {
        GamesTab& tab = *tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0));
        const std::string path = scratch.Path("three.sgf");
        EXPECT_TRUE(WriteWholeFile(path, CollectionText(3)));
        EXPECT_GE(tab.Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
        EXPECT_EQ(tab.Games().Count(), 3);
        tab.GoToNode(Node::Root(tab.Games().Item(0)));
        return tab;
    }
    void Ask(GamesTab& tab, int id, int64_t value, int answer) {
        PostCommandQuery(&tab, id, String8(), value, false);
        ui->ScriptAnswer(answer);
        frame->ShowNextMessage();
    }
};

TEST_F(GameQuestionsTest, DeleteAndNextGameTakeEffectOnOk) {
    GamesTab& tab = OpenThree();
    Ask(tab, kMsgDeleteGameQuestion, 1, kAnswerCancel);
    EXPECT_EQ(tab.Games().Count(), 3);
    Ask(tab, kMsgDeleteGameQuestion, 1, kAnswerOk);
    EXPECT_EQ(tab.Games().Count(), 2);
    Node* first = Node::Root(tab.Contest().CurrentNode());
    Ask(tab, kMsgNextGameQuestion, 0, kAnswerCancel);
    EXPECT_EQ(Node::Root(tab.Contest().CurrentNode()), first);
    Ask(tab, kMsgNextGameQuestion, 0, kAnswerOk);
    EXPECT_NE(Node::Root(tab.Contest().CurrentNode()), first);
    EXPECT_EQ(Node::Root(tab.Contest().CurrentNode()), Node::Root(tab.Games().Item(1)));
}

// Resign and adjourn take effect on the game in play: through a frame on the OK of the kind-3
// question only; the user interface's own answer also resigns on OK (1).
TEST_F(GameQuestionsTest, ResignAndAdjournQuestions) {
    struct Case {
        int id;
        int answer;
        bool throughFrame;
        bool takesEffect;
    };
    const Case cases[] = {
        {kMsgResignQuestion, kAnswerCancel, true, false},  {kMsgResignQuestion, kAnswerOk, true, false},
        {kMsgResignQuestion, kAnswerOk3, true, true},      {kMsgResignQuestion, kAnswerCancel, false, false},
        {kMsgResignQuestion, kAnswerOk, false, true},      {kMsgResignQuestion, kAnswerOk3, false, true},
        {kMsgAdjournQuestion, kAnswerCancel, true, false}, {kMsgAdjournQuestion, kAnswerOk, true, false},
        {kMsgAdjournQuestion, kAnswerOk3, true, true},     {kMsgAdjournQuestion, kAnswerOk3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " answer " + std::to_string(c.answer) +
                     (c.throughFrame ? " frame" : " ui"));
        GamesTab& tab = OpenThree();
        Node* root = Node::Root(tab.Contest().CurrentNode());
        ASSERT_FALSE(Node::HasProp(root, prop::result));
        tab.Contest().AddPlayingGame(root, 1);
        if (c.throughFrame) {
            Ask(tab, c.id, 0, c.answer);
            EXPECT_EQ(AlertQueue::Count(), 0);
        } else {
            AlertRecord message;
            message.stringId = c.id;
            message.kind = kAlertQuery3;
            message.context = &tab;
            ui->AnswerMessage(message, c.answer);
        }
        EXPECT_EQ(tab.Contest().PlayingGames().empty(), c.takesEffect);
        const bool resigned = c.id == kMsgResignQuestion && c.takesEffect;
        String8 result;
        EXPECT_EQ(Node::GetText(root, prop::result, result), resigned);
        if (resigned) {
            EXPECT_STREQ(result.Text(), "W+R");  // black was to play at the root
            EXPECT_EQ(Node::Point(tab.Contest().CurrentNode()), ResignPoint);
        } else {
            EXPECT_EQ(tab.Contest().CurrentNode(), root);
        }
        tab.Contest().RemovePlayingGame(root);
        tabs.clear();
    }
}

}  // namespace
