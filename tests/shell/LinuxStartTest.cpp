// The core's option registry started on the real Linux hooks, in one process and across two.
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "platform/FileHooksLinux.h"
#include "platform/LinuxHooks.h"
#include "platform/SystemHooksLinux.h"
#include "platform/TextHooksLinux.h"
#include "shell/CoreModules.h"

#include "support/ChildRun.h"
#include "support/ScopedEnv.h"
#include "support/StdText.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Environment variables that make this test program act as one run of the persistence test.
constexpr const char* kSettingsModeVar = "FOLIANS_TEST_SETTINGS_RUN";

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

// The core start-up on the real hooks: hooks, options, file paths, option 166, core modules.
void StartCore(const XdgFolders& folders, LinuxUI ui) {
    InstallLinuxHooks(folders, ui);
    Options::UnregisterAll();
    ASSERT_TRUE(StartCoreOnHooks());
}

void StopCore() {
    ExitCoreModules();
    Options::UnregisterAll();
}

TEST(LinuxStart, CoreStartsWithTheRealHooks) {
    ScratchFolder temp;
    Options options;
    for (LinuxUI ui : {LinuxUI::Headless, LinuxUI::None}) {
        SCOPED_TRACE(ui == LinuxUI::None ? "without UI hooks" : "headless UI hooks");
        StartCore(FoldersIn(RootOf(temp)), ui);
        EXPECT_NE(dynamic_cast<SystemHooksLinux*>(gSystemHooks), nullptr);
        EXPECT_NE(dynamic_cast<FileHooksLinux*>(gFileHooks), nullptr);
        EXPECT_EQ(gUIHooks != nullptr, ui == LinuxUI::Headless);
        EXPECT_NE(dynamic_cast<TextHooksLinux*>(gTextHooks), nullptr);
        ASSERT_EQ(Options::NumOptions(), kLastOptionIndex + 1);
        EXPECT_EQ(Options::GetInt(kOptTranslateGameInfo), 0);
        EXPECT_EQ(Options::GetInt(276), 480);
        EXPECT_EQ(Options::GetInt(kOptPortraitDefault), 0);
        EXPECT_EQ(Str(Options::GetText(125)), RootOf(temp) + "/res/diagram.eps");
        String8 path;
        Options::LanguageFilePath(path, false);
        EXPECT_EQ(Str(path), RootOf(temp) + "/res/language.tmx");
        EXPECT_EQ(Str(Options::SettingsFilePath()), RootOf(temp) + "/config/settings.json");
        // A text in Shift JIS decodes through the installed text hooks.
        String8 decoded;
        gTextHooks->ConvertToUTF8("\x93\xFA\x96\x7B", kEncodingShiftJIS, decoded);
        EXPECT_EQ(Str(decoded), "\xE6\x97\xA5\xE6\x9C\xAC");
        StopCore();
        EXPECT_EQ(gSystemHooks, nullptr);  // the shut-down deleted the hooks
    }
}

TEST(LinuxStart, UnreadableSettingsAreKeptAsideAndReported) {
    ScratchFolder temp;
    const std::string config = RootOf(temp) + "/config";
    ASSERT_TRUE(std::filesystem::create_directories(config));
    ASSERT_TRUE(WriteWholeFile(config + "/settings.json", "{\"BookFontSize\": 26,"));
    AlertQueue::Clear();
    Options options;
    StartCore(FoldersIn(RootOf(temp)), LinuxUI::Headless);
    EXPECT_EQ(Options::GetInt(19), 20);  // defaults
    AlertRecord alert;
    ASSERT_TRUE(AlertQueue::TakeNext(alert));
    EXPECT_NE(Str(alert.text).find("could not be read"), std::string::npos) << Str(alert.text);
    AlertQueue::RemoveFirst();
    Options::SetInt(19, 22);
    options.SaveChanged();
    StopCore();
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(config)) {
        if (entry.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
            ++keptAside;
            EXPECT_EQ(ReadWholeFile(entry.path()), "{\"BookFontSize\": 26,");
        }
    }
    EXPECT_EQ(keptAside, 1);
}

// One run of the persistence test, started by the test below in a process of its own.
TEST(LinuxSettingsRun, Child) {
    const char* mode = getenv(kSettingsModeVar);
    if (mode == nullptr) GTEST_SKIP() << "runs only as a child of PersistAcrossTwoRuns";
    Options options;
    AlertQueue::Clear();
    StartCore(XdgFolders::FromEnvironment(), LinuxUI::Headless);
    EXPECT_EQ(AlertQueue::Count(), 0);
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
    StopCore();
}

// Runs this test program with only the child test selected, in mode, with the folders in base.
int RunChild(const std::string& base, const char* mode) {
    return RunTestInChild(base, "test_platform", "LinuxSettingsRun.Child", kSettingsModeVar, mode);
}

TEST(LinuxStart, OptionsPersistAcrossTwoRuns) {
    ScratchFolder temp;
    ASSERT_EQ(RunChild(RootOf(temp), "write"), 0);
    std::string file = ReadWholeFile(RootOf(temp) + "/config/settings.json");
    EXPECT_NE(file.find("\"LadderBoardSize\": 13"), std::string::npos) << file;
    EXPECT_EQ(file.find("BookNumColumns"), std::string::npos) << file;  // never saved
    ASSERT_EQ(RunChild(RootOf(temp), "read"), 0);
}

}  // namespace
