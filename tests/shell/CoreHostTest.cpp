// The core holder: reference counting, the start with every way it can fail, and the stop.
#include "shell/CoreHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "board/HashCode.h"
#include "foundation/Hooks.h"
#include "foundation/Options.h"
#include "shell/CoreModules.h"
#include "shell/GoUserInterfaceLinux.h"
#include "support/FakeHooks.h"
#include "tabs/KvGlobalData.h"
#include "tabs/UserInterface.h"

namespace {

// Records the steps of start and stop; can make one Init step fail or throw, or one exit step
// throw.
class StepRecorder : public CoreStepProbe {
  public:
    StepRecorder() { SetCoreStepProbe(this); }
    ~StepRecorder() override { SetCoreStepProbe(nullptr); }

    bool BeforeInit(int step) override {
        inits.push_back(step);
        if (step == failStep) return false;
        if (step == throwStep) throw std::runtime_error("init step throws");
        return true;
    }
    void BeforeExit(const char* name) override {
        exits.push_back(name);
        if (throwAtExit == name) throw std::runtime_error("exit step throws");
    }

    int failStep = 0;
    int throwStep = 0;
    std::string throwAtExit;
    std::vector<int> inits;
    std::vector<std::string> exits;
};

class CoreHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CoreHostSetup setup;
        setup.installHooks = [this] {
            InstallFakeHooks();
            auto* system = static_cast<FakeSystemHooks*>(gSystemHooks);
            system->intSettings["TranslateGameInfo"] = 1;  // stored on; the start turns it off
            if (throwFromHooks) throw std::runtime_error("no settings folder");
        };
        setup.makeUserInterface = [this](KvGlobalData* data) -> std::unique_ptr<UserInterface> {
            if (throwFromUserInterface) throw std::runtime_error("no display");
            return std::make_unique<GoUserInterfaceLinux>(data);
        };
        setup.reportFailure = [this](const std::string& problem) { reports.push_back(problem); };
        SetCoreHostSetup(setup);
    }
    void TearDown() override {
        while (CoreReferenceCount() > 0) ReleaseCore();
        SetCoreHostSetup(CoreHostSetup());
    }

    bool throwFromHooks = false;
    bool throwFromUserInterface = false;
    std::vector<std::string> reports;
};

TEST_F(CoreHostTest, ReferencesStartOnceAndStopAtTheLast) {
    // Each row: the call, then the count, whether a host and a user interface exist.
    struct Row {
        bool acquire;
        int count;
        bool host;
    };
    const Row rows[] = {
        {true, 1, true},    // the first reference starts the core
        {true, 2, true},    // a second only counts
        {false, 1, true},   // one left: the core still runs
        {false, 0, false},  // the last one stops it
        {false, 0, false},  // more releases than acquisitions: the count stays at 0
        {false, 0, false},
        {true, 1, true},    // and the next acquisition starts afresh
        {false, 0, false},
    };
    UserInterface* firstUi = nullptr;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        if (rows[i].acquire) {
            EXPECT_TRUE(AcquireCore());
        } else {
            ReleaseCore();
        }
        EXPECT_EQ(CoreReferenceCount(), rows[i].count);
        ASSERT_EQ(RunningCoreHost() != nullptr, rows[i].host);
        EXPECT_EQ(UserInterface::Global() != nullptr, rows[i].host);
        EXPECT_EQ(gSystemHooks != nullptr, rows[i].host);
        if (rows[i].host) {
            CoreHost* host = RunningCoreHost();
            ASSERT_NE(host->globalData, nullptr);
            EXPECT_EQ(UserInterface::Global(), host->userInterface.get());
            EXPECT_EQ(host->userInterface->GlobalData(), host->globalData.get());
            EXPECT_EQ(Options::Get(), &host->options);
            if (i == 1) { EXPECT_EQ(host->userInterface.get(), firstUi); }  // nothing new made
            firstUi = host->userInterface.get();
        }
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(CoreHostTest, TranslateGameInfoIsOffAfterEveryStart) {
    ASSERT_TRUE(AcquireCore());
    EXPECT_EQ(Options::GetInt(kOptTranslateGameInfo), 0);
    ReleaseCore();
}

// Every Init step, failing and throwing: the start answers false and names the step, no later
// step runs, no global data or user interface exists; the release stops the half-started core
// cleanly (under the sanitizers: no leak, no bad access) and the next start succeeds.
TEST_F(CoreHostTest, EveryInitStepCanFailTheStart) {
    for (int step = 1; step <= kInitStepCount; ++step) {
        for (bool throws : {false, true}) {
            SCOPED_TRACE(std::string(InitStepName(step)) + (throws ? " throws" : " fails"));
            reports.clear();
            {
                StepRecorder recorder;
                (throws ? recorder.throwStep : recorder.failStep) = step;
                EXPECT_FALSE(AcquireCore());
                ASSERT_FALSE(recorder.inits.empty());
                EXPECT_EQ(recorder.inits.back(), step);  // nothing after the failed step
                EXPECT_EQ(FailedInitStep(), step);
                ASSERT_NE(RunningCoreHost(), nullptr);
                EXPECT_EQ(RunningCoreHost()->globalData, nullptr);
                EXPECT_EQ(RunningCoreHost()->userInterface, nullptr);
                EXPECT_EQ(UserInterface::Global(), nullptr);
                // A further reference to a core that did not start is no running core either.
                EXPECT_FALSE(AcquireCore());
                ReleaseCore();
                ReleaseCore();
                EXPECT_EQ(RunningCoreHost(), nullptr);
                EXPECT_EQ(gSystemHooks, nullptr);
            }
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find(InitStepName(step)), std::string::npos) << reports[0];
            EXPECT_EQ(CoreStartProblem(), reports[0]);

            ASSERT_TRUE(AcquireCore());
            EXPECT_EQ(CoreStartProblem(), "");
            EXPECT_NE(UserInterface::Global(), nullptr);
            ReleaseCore();
        }
    }
}

TEST_F(CoreHostTest, AThrowingConstructorFailsTheStart) {
    const struct {
        bool hooks;
        const char* named;
    } cases[] = {{true, "the platform hooks"}, {false, "the user interface"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        reports.clear();
        throwFromHooks = c.hooks;
        throwFromUserInterface = !c.hooks;
        EXPECT_FALSE(AcquireCore());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(c.named), std::string::npos) << reports[0];
        EXPECT_EQ(UserInterface::Global(), nullptr);
        ReleaseCore();
        EXPECT_EQ(RunningCoreHost(), nullptr);
        throwFromHooks = throwFromUserInterface = false;
        ASSERT_TRUE(AcquireCore());
        ReleaseCore();
    }
}

// The stop deletes the user interface, then the global data, then the hooks, then runs the
// exit steps from AlertQueue::Clear to DestroyGoBoardConst.
TEST_F(CoreHostTest, StopsInOrder) {
    ASSERT_TRUE(AcquireCore());
    StepRecorder recorder;
    ReleaseCore();
    const std::vector<std::string> first = {"UserInterface", "GlobalData", "SystemHooks",
                                            "FileHooks",     "UIHooks",    "TextHooks",
                                            "AlertQueue::Clear"};
    ASSERT_GT(recorder.exits.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(recorder.exits.begin(), recorder.exits.begin() + 7), first);
    EXPECT_EQ(recorder.exits.back(), "DestroyGoBoardConst");
}

// An exit step that throws skips none of the later ones, and the next start is clean.
TEST_F(CoreHostTest, AThrowingExitStepSkipsNothing) {
    ASSERT_TRUE(AcquireCore());
    std::vector<std::string> all;
    {
        StepRecorder recorder;
        recorder.throwAtExit = "FreeNodePools";
        ReleaseCore();
        all = recorder.exits;
    }
    EXPECT_EQ(RunningCoreHost(), nullptr);
    EXPECT_EQ(all.back(), "DestroyGoBoardConst");
    ASSERT_TRUE(AcquireCore());
    StepRecorder recorder;
    ReleaseCore();
    EXPECT_EQ(recorder.exits, all);
}

// Three cycles in one process: the same Zobrist tables every time (fixed seed), nothing left
// behind (the sanitizers check the leaks).
TEST_F(CoreHostTest, RepeatedCyclesGiveTheSameTables) {
    std::vector<uint32_t> firstTables;
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        ASSERT_TRUE(AcquireCore());
        ASSERT_TRUE(HashCode::TablesReady());
        std::vector<uint32_t> tables(HashCode::FirstWordTable(),
                                     HashCode::FirstWordTable() + HashCode::kTableSize);
        tables.insert(tables.end(), HashCode::SecondWordTable(),
                      HashCode::SecondWordTable() + HashCode::kTableSize);
        if (cycle == 0) firstTables = tables;
        EXPECT_EQ(tables, firstTables);
        ReleaseCore();
    }
}

}  // namespace
