// The child-process layer and the engine protocol: vertices both ways, programs that are
// missing, answers of every shape (stray lines, errors, multi-line, no answer, an ended or
// garbling engine) and children that are always reaped.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "ProcessGone.h"
#include "board/PointCode.h"
#include "platform/ChildProcess.h"
#include "shell/GtpConnection.h"

namespace {

// An engine made of a shell script: sh -c script.
bool StartScript(GtpConnection& engine, const std::string& script) {
    std::string error;
    const bool started = engine.Start("/bin/sh", {"-c", script}, error);
    EXPECT_TRUE(started) << error;
    return started;
}

TEST(GtpVertexTest, EveryPointRoundTrips) {
    for (int size : {2, 9, 13, 19}) {
        for (int row = 1; row <= size; ++row) {
            for (int column = 1; column <= size; ++column) {
                const int point = MakePoint(column, row);
                const std::string vertex = GtpVertex(point, size);
                int back = -1;
                ASSERT_TRUE(ParseGtpVertex(vertex, size, back)) << vertex;
                EXPECT_EQ(back, point) << vertex;
            }
        }
    }
    EXPECT_EQ(GtpVertex(MakePoint(1, 1), 19), "A19");  // rows count from the bottom
    EXPECT_EQ(GtpVertex(MakePoint(9, 19), 19), "J1");  // no I
    EXPECT_EQ(GtpVertex(PassPoint, 9), "pass");
    EXPECT_EQ(GtpVertex(ResignPoint, 9), "");
    EXPECT_EQ(GtpVertex(MakePoint(10, 1), 9), "");
}

TEST(GtpVertexTest, ParsesSpecialWordsAndRefusesTheRest) {
    struct Case { const char* text; bool ok; int point; };
    const Case cases[] = {
        {"PASS", true, PassPoint},   {" pass ", true, PassPoint},   {"Resign", true, ResignPoint},
        {"c7", true, MakePoint(3, 3)}, {"J9", true, MakePoint(9, 1)}, {"", false, 0},
        {"I5", false, 0},            {"A0", false, 0},              {"A10", false, 0},
        {"K1", false, 0},            {"banana", false, 0},          {"C-1", false, 0},
        {"C7 extra", false, 0},      {"99", false, 0},
    };
    for (const Case& c : cases) {
        int point = -1;
        EXPECT_EQ(ParseGtpVertex(c.text, 9, point), c.ok) << c.text;
        if (c.ok) { EXPECT_EQ(point, c.point) << c.text; }
    }
}

TEST(ChildProcessTest, FindsProgramsOnPathAndRefusesMissingOnes) {
    EXPECT_EQ(ChildProcess::FindProgram("sh").empty(), false);
    EXPECT_EQ(ChildProcess::FindProgram("/bin/sh"), "/bin/sh");
    EXPECT_EQ(ChildProcess::FindProgram("no-such-engine-anywhere"), "");
    EXPECT_EQ(ChildProcess::FindProgram("/no/such/engine"), "");
    const std::string plain = ::testing::TempDir() + "gtp-not-executable.txt";
    ASSERT_TRUE(std::ofstream(plain) << "text");
    ASSERT_EQ(chmod(plain.c_str(), 0644), 0);
    EXPECT_EQ(ChildProcess::FindProgram(plain), "");  // not executable
    std::remove(plain.c_str());
    EXPECT_EQ(ChildProcess::FindProgram(""), "");

    GtpConnection engine;
    std::string error;
    EXPECT_FALSE(engine.Start("no-such-engine-anywhere", {}, error));
    EXPECT_NE(error.find("no-such-engine-anywhere"), std::string::npos) << error;
    EXPECT_FALSE(engine.IsStarted());
    // Sending to an engine that never started fails at once.
    EXPECT_EQ(engine.Send("name", 100).status, GtpConnection::Reply::kClosed);
}

TEST(ChildProcessTest, LinesTimeoutsAndReaping) {
    ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start("/bin/cat", {}, error)) << error;
    const int pid = child.Pid();
    ASSERT_TRUE(child.Write("one\r\ntwo\n", 1000));
    std::string line;
    EXPECT_EQ(child.ReadLine(line, 1000), ChildProcess::ReadStatus::kLine);
    EXPECT_EQ(line, "one");
    EXPECT_EQ(child.ReadLine(line, 1000), ChildProcess::ReadStatus::kLine);
    EXPECT_EQ(line, "two");
    EXPECT_EQ(child.ReadLine(line, 50), ChildProcess::ReadStatus::kTimeout);
    // A line longer than the limit is refused, not collected without end.
    ASSERT_TRUE(child.Write(std::string(ChildProcess::kMaxLine + 10, 'x'), 5000));
    EXPECT_EQ(child.ReadLine(line, 5000), ChildProcess::ReadStatus::kTooLong);
    child.Kill();
    EXPECT_EQ(child.Reap(), -1);
    EXPECT_TRUE(IsGone(pid));
    EXPECT_FALSE(child.IsStarted());
    EXPECT_FALSE(child.Write("more\n", 100));  // no process, no crash, no SIGPIPE

    // The destructor ends and reaps a child that is still there.
    int second = -1;
    {
        ChildProcess sleeper;
        ASSERT_TRUE(sleeper.Start("/bin/sleep", {"600"}, error)) << error;
        second = sleeper.Pid();
    }
    EXPECT_TRUE(IsGone(second));
}

TEST(GtpConnectionTest, AnswersOfEveryShape) {
    GtpConnection engine;
    // Notes before an answer are skipped; ids are dropped; multi-line answers are joined.
    ASSERT_TRUE(StartScript(engine, R"(
        while IFS= read -r line; do
          case "$line" in
            name) printf 'loading...\n=1 Fake Engine\n\n' ;;
            list) printf '= a\nb\nc\n\n' ;;
            bad) printf '? unknown command\n\n' ;;
            quit) printf '=\n\n'; exit 0 ;;
            *) printf '=\n\n' ;;
          esac
        done)"));
    GtpConnection::Reply reply = engine.Send("name", 2000);
    EXPECT_EQ(reply.status, GtpConnection::Reply::kOk);
    EXPECT_EQ(reply.text, "Fake Engine");
    reply = engine.Send("list", 2000);
    EXPECT_EQ(reply.status, GtpConnection::Reply::kOk);
    EXPECT_EQ(reply.text, "a\nb\nc");
    reply = engine.Send("bad", 2000);
    EXPECT_EQ(reply.status, GtpConnection::Reply::kError);
    EXPECT_EQ(reply.text, "unknown command");
    EXPECT_NE(GtpConnection::Describe(reply, 2000).find("unknown command"), std::string::npos);
    EXPECT_EQ(engine.Send("quit", 2000).status, GtpConnection::Reply::kOk);
    // The engine ended: the next command fails as closed.
    reply = engine.Send("name", 2000);
    EXPECT_EQ(reply.status, GtpConnection::Reply::kClosed);
    EXPECT_EQ(GtpConnection::Describe(reply, 2000), "it ended");
    const int pid = engine.Pid();
    engine.Reap();
    EXPECT_TRUE(IsGone(pid));
}

TEST(GtpConnectionTest, SilentAndGarblingEngines) {
    {
        GtpConnection silent;
        ASSERT_TRUE(StartScript(silent, "exec sleep 600"));
        const GtpConnection::Reply reply = silent.Send("genmove b", 100);
        EXPECT_EQ(reply.status, GtpConnection::Reply::kTimeout);
        EXPECT_EQ(GtpConnection::Describe(reply, 100), "it gave no answer within 1 s");
        const int pid = silent.Pid();
        silent.Kill();
        silent.Reap();
        EXPECT_TRUE(IsGone(pid));
    }
    {
        // Endless lines that are no answer end as a bad reply, not a wait or a heap of text.
        GtpConnection chatty;
        ASSERT_TRUE(StartScript(chatty, "while true; do echo noise; done"));
        EXPECT_EQ(chatty.Send("genmove b", 5000).status, GtpConnection::Reply::kBadReply);
        chatty.Kill();
        chatty.Reap();
    }
    {
        // An engine that ends in the middle of its answer.
        GtpConnection quitter;
        ASSERT_TRUE(StartScript(quitter, "read line; printf '= C3\\n'; exit 1"));
        EXPECT_EQ(quitter.Send("genmove b", 5000).status, GtpConnection::Reply::kClosed);
        quitter.Reap();
    }
}

}  // namespace
