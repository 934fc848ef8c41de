// The core's option registry started on the real Linux hooks, in one process and across two.
#include "foundation/Options.h"
#include "platform/LinuxHooks.h"

#include "support/StdText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

namespace {

// Environment variables that make this test program act as one run of the persistence test.
constexpr const char* kChildModeVar = "FOLIANS_TEST_SETTINGS_RUN";

const char* const kNotes =
    "Chapter 2\tp. 14\nmy note: \xE6\x9C\xAC\xE5\x9B\xA0\xE5\x9D\x8A "
    "\xF0\x9F\x91\x8D \"quoted\" \\ done";

XdgFolders FoldersIn(const std::string& base) {
    ScopedEnv config("FOLIANS_CONFIG_DIR", base + "/config");
    ScopedEnv data("FOLIANS_DATA_DIR", base + "/data");
    ScopedEnv docs("FOLIANS_DOCUMENTS_DIR", base + "/docs");
    ScopedEnv res("FOLIANS_RESOURCE_DIR", base + "/res");
    return XdgFolders::FromEnvironment();
}

// The start-up steps of the core that concern the hooks and the options.
void StartOptions(Options& options) {
    options.RegisterOptions();
    String8 path;
    Options::LanguageFilePath(path, false);
    Options::GameInfoFilePath(path, false);
    Options::OnomasticonFilePath(path);
    Options::SetInt(kOptTranslateGameInfo, 0);
}

TEST(LinuxStart, CoreStartsWithTheRealHooks) {
    TempFolder temp;
    for (LinuxHooks::UI ui : {LinuxHooks::UI::Headless, LinuxHooks::UI::None}) {
        SCOPED_TRACE(ui == LinuxHooks::UI::None ? "without UI hooks" : "headless UI hooks");
        LinuxHooks hooks(FoldersIn(temp.Path()), ui);
        EXPECT_EQ(SystemHooks::Get(), &hooks.System());
        EXPECT_EQ(FileHooks::Get(), &hooks.Files());
        EXPECT_EQ(UIHooks::Get(), hooks.UserInterface());
        EXPECT_EQ(TextHooks::Get(), &hooks.Text());
        Options options;
        Options::UnregisterAll();
        StartOptions(options);
        ASSERT_EQ(Options::NumOptions(), kLastOptionIndex + 1);
        EXPECT_EQ(Options::GetInt(kOptTranslateGameInfo), 0);
        EXPECT_EQ(Options::GetInt(276), 480);
        EXPECT_EQ(Options::GetInt(kOptPortraitDefault), 0);
        EXPECT_EQ(Str(Options::GetText(125)), temp.Path() + "/res/diagram.eps");
        String8 path;
        Options::LanguageFilePath(path, false);
        EXPECT_EQ(Str(path), temp.Path() + "/res/language.tmx");
        EXPECT_EQ(Str(Options::SettingsFilePath()), temp.Path() + "/config/settings.json");
        Options::UnregisterAll();
    }
    EXPECT_EQ(SystemHooks::Get(), nullptr);  // the hooks are gone with their owner
}

// One run of the persistence test, started by the test below in a process of its own.
TEST(LinuxSettingsRun, Child) {
    const char* mode = getenv(kChildModeVar);
    if (mode == nullptr) GTEST_SKIP() << "runs only as a child of PersistAcrossTwoRuns";
    LinuxHooks hooks(XdgFolders::FromEnvironment());
    ASSERT_TRUE(hooks.System().SettingsProblem().empty()) << hooks.System().SettingsProblem();
    Options options;
    StartOptions(options);
    if (std::string(mode) == "write") {
        EXPECT_EQ(Options::GetInt(19), 20);
        Options::SetInt(19, 28);
        Options::SetText(27, String8(kNotes));
        Options::SetInt(kOptLadderBoardSize, 13);
        Options::SetText(kOptCurrentDate, String8("2026-12-12"));
        options.SaveChanged();
        Options::SetInt(21, 1);  // changed but never saved: must not persist
    } else {
        EXPECT_EQ(Options::GetInt(19), 28);
        EXPECT_EQ(Str(Options::GetText(27)), kNotes);
        EXPECT_EQ(Options::GetInt(kOptLadderBoardSize), 13);
        EXPECT_EQ(Options::GetInt(kOptBoardSize), 19);
        EXPECT_EQ(Str(Options::GetText(kOptCurrentDate)), "2026-12-12");
        EXPECT_EQ(Options::GetInt(21), 3);
        EXPECT_EQ(Options::GetInt(kOptTranslateGameInfo), 0);
    }
    Options::UnregisterAll();
}

// Runs this test program with only the child test selected, in mode, with the folders in base.
int RunChild(const std::string& base, const char* mode) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setenv(kChildModeVar, mode, 1);
        setenv("FOLIANS_CONFIG_DIR", (base + "/config").c_str(), 1);
        setenv("FOLIANS_DATA_DIR", (base + "/data").c_str(), 1);
        setenv("FOLIANS_DOCUMENTS_DIR", (base + "/docs").c_str(), 1);
        setenv("FOLIANS_RESOURCE_DIR", (base + "/res").c_str(), 1);
        execl("/proc/self/exe", "test_platform", "--gtest_filter=LinuxSettingsRun.Child",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(LinuxStart, OptionsPersistAcrossTwoRuns) {
    TempFolder temp;
    ASSERT_EQ(RunChild(temp.Path(), "write"), 0);
    std::string file = ReadWholeFile(temp.Path() + "/config/settings.json").value_or("");
    EXPECT_NE(file.find("\"LadderBoardSize\": 13"), std::string::npos) << file;
    EXPECT_EQ(file.find("BookNumColumns"), std::string::npos) << file;  // never saved
    ASSERT_EQ(RunChild(temp.Path(), "read"), 0);
}

}  // namespace
