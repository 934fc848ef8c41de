#include "platform/SystemHooksLinux.h"

#include "foundation/MainQueue.h"
#include "platform/MainLoop.h"

#include "support/ScopedEnv.h"
#include "support/StdText.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <thread>
#include <vector>

namespace {

TEST(SystemHooksLinux, BetaIsTheFourthNumber) {
    struct Case {
        const char* version;
        bool beta;
    } cases[] = {{"3.2", false},    {"3.2.1.7", true}, {"3.2.1.0", false}, {"3.2.1", false},
                 {"1-2-3-4", true}, {"", false},       {"1.0.0.12", true}, {"1.0.0.x", false}};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(IsBetaVersion(cases[i].version), cases[i].beta) << "case " << i;
}

TEST(SystemHooksLinux, OSVersionFromKernelRelease) {
    struct Case {
        const char* release;
        const char* version;
    } cases[] = {{"6.1.0-18-amd64", "6.1.0"},
                 {"5.15.133.1-microsoft", "5.15.133"},
                 {"6.8", "6.8.0"},
                 {"", "0.0.0"},
                 {"4.19-rc1", "4.19.0"}};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(OSVersionFromRelease(cases[i].release), cases[i].version) << "case " << i;
}

TEST(SystemHooksLinux, IdentityAndThreads) {
    ScratchFolder temp;
    SystemHooksLinux hooks(RootOf(temp));
    EXPECT_EQ(gSystemHooks, &hooks);
    String8 text;
    hooks.GetAppName(text);
    EXPECT_EQ(Str(text), "Folians");
    bool beta = true;
    hooks.GetAppVersion(text, beta);
    EXPECT_EQ(Str(text), SystemHooksLinux::kAppVersion);
    EXPECT_FALSE(beta);
    hooks.GetOSVersion(text);
    EXPECT_EQ(std::count(text.Text(), text.Text() + text.Length(), '.'), 2) << Str(text);
    std::ifstream machineId("/etc/machine-id");
    std::string expected;
    if (machineId && std::getline(machineId, expected) && !expected.empty()) {
        // The machine id itself is never handed out, only the program's own id made from it.
        hooks.GetDeviceId(text);
        EXPECT_EQ(Str(text), AppSpecificDeviceId(expected));
        EXPECT_EQ(Str(text).find(expected), std::string::npos);
    }
    EXPECT_GE(hooks.GetProcessorCount(), 1);
    EXPECT_TRUE(hooks.IsMainThread());
    bool onWorker = true;
    std::thread worker([&] { onWorker = hooks.IsMainThread(); });
    worker.join();
    EXPECT_FALSE(onWorker);
    EXPECT_TRUE(hooks.GetUserName(text));
    EXPECT_EQ(hooks.RunEventLoop(), 0);
    EXPECT_FALSE(hooks.HideTreeInPortraitByDefault());
    EXPECT_FALSE(hooks.IsPortraitLayout());
}

TEST(SystemHooksLinux, MillisecondsStartAtZeroAndNeverDecrease) {
    // A fresh process, so that this is the first call wherever the tests run.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ScratchFolder temp;
        SystemHooksLinux hooks(RootOf(temp));
        usleep(20000);  // the origin is the first call, not the start of the process
        uint64_t first = hooks.GetMilliseconds();
        hooks.Sleep(30);
        uint64_t second = hooks.GetMilliseconds();
        uint64_t third = hooks.GetMilliseconds();
        _exit(first == 0 && second >= 30 && third >= second ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SystemHooksLinux, SettingsOperations) {
    ScratchFolder temp;
    {
        SystemHooksLinux hooks(RootOf(temp));
        EXPECT_EQ(hooks.GetIntSetting("Never", 5), 5);
        hooks.SetIntSetting("Count", 12);
        EXPECT_EQ(hooks.GetIntSetting("Count", 5), 12);
        hooks.RemoveSetting("Count");
        EXPECT_EQ(hooks.GetIntSetting("Count", 5), 5);
        hooks.SetTextSetting("Note", String8("a\tb\nc"));
        String8 out;
        hooks.GetTextSetting("Note", out, String8("none"));
        EXPECT_EQ(Str(out), "a\tb\nc");
        hooks.GetTextSetting("Other", out, String8("none"));
        EXPECT_EQ(Str(out), "none");
        hooks.SetTextSetting("Number", String8("77 km"));
        EXPECT_EQ(hooks.GetIntSetting("Number", 0), 77);
        // Not synced: written when the hooks go away.
    }
    SystemHooksLinux again(RootOf(temp));
    String8 out;
    again.GetTextSetting("Note", out, String8());
    EXPECT_EQ(Str(out), "a\tb\nc");
    EXPECT_TRUE(again.SettingsProblem().empty());
}

}  // namespace

// The device id is a keyed hash of the machine id: the same for the same machine in every run,
// different per machine, never containing the machine id, and empty without one.
TEST(SystemHooksLinuxTest, DeviceIdIsAnAppSpecificHashOfTheMachineId) {
    const std::string machine = "0123456789abcdef0123456789abcdef";
    const std::string id = AppSpecificDeviceId(machine);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_NE(id, machine);
    EXPECT_EQ(AppSpecificDeviceId(machine), id);
    EXPECT_NE(AppSpecificDeviceId("fedcba9876543210fedcba9876543210"), id);
    EXPECT_EQ(AppSpecificDeviceId(""), "");
}

namespace {

// Records the waits of the loop without blocking.
class CountingWaiter : public LoopWaiter {
  public:
    explicit CountingWaiter(std::vector<uint64_t>& waits) : m_waits(waits) {}
    void Wait(uint64_t milliseconds) override { m_waits.push_back(milliseconds); }
    void Wake() override {}

  private:
    std::vector<uint64_t>& m_waits;
};

TEST(SystemHooksLinux, RunEventLoopIsOnePassOfAtMostASecond) {
    ScratchFolder temp;
    SystemHooksLinux hooks(RootOf(temp));
    EXPECT_EQ(hooks.RunEventLoop(), 0);  // no loop yet: nothing to run, no wait
    std::vector<uint64_t> waits;
    MainLoop loop(std::make_unique<CountingWaiter>(waits));
    bool ran = false;
    MainQueue::Post([&] { ran = true; });
    EXPECT_EQ(hooks.RunEventLoop(), 0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(waits.empty());  // work was there: no wait
    EXPECT_EQ(hooks.RunEventLoop(), 0);
    EXPECT_EQ(waits, std::vector<uint64_t>{1000});
}

}  // namespace
