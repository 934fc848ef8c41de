// Starting the program on damaged surroundings with the real Linux hooks: a missing or damaged
// translation file, a settings file that cannot be read, a settings folder that is a file. The
// core starts, the user is told, and no file of the user is overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "shell/CoreHost.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"

namespace {

std::vector<std::string> TakeAlertTexts() {
    std::vector<std::string> texts;
    AlertRecord record;
    while (AlertQueue::TakeNext(record)) {
        texts.emplace_back(record.text.Text(), size_t(record.text.Length()));
        AlertQueue::RemoveFirst();
    }
    return texts;
}

TEST(CoreStartBadInputTest, DamagedSurroundingsAreReportedAndKept) {
    const std::string goodTexts = "<?xml version=\"1.0\"?><tmx version=\"1.4\"><body>"
                                  "<tu tuid=\"300\"><tuv xml:lang=\"en\"><seg>Favorite</seg></tuv>"
                                  "</tu></body></tmx>";
    const struct {
        const char* name;
        const char* languageFile;  // null: none
        const char* settingsFile;  // null: none
        bool settingsFolderIsAFile;
        const char* message;       // part of the message the user gets
    } cases[] = {
        {"missing translation file", nullptr, nullptr, false, "(missing)"},
        {"damaged translation file", "<tmx><body><tu tuid=\"3", nullptr, false, "(damaged"},
        {"binary translation file", "\x89PNG\r\n\x1A\n\0\0", nullptr, false, "(damaged"},
        {"unreadable settings file", "good", "{\"BookFontSize\": 26,", false, "could not be read"},
        {"settings folder is a file", "good", nullptr, true, "is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string root = RootOf(scratch);
        std::filesystem::create_directories(root + "/res");
        std::filesystem::create_directories(root + "/docs");
        const std::string language = root + "/res/language.tmx";
        const std::string languageBytes =
            c.languageFile == nullptr ? "" : std::string(c.languageFile) == "good" ? goodTexts
                                                                                 : c.languageFile;
        if (c.languageFile != nullptr) { ASSERT_TRUE(WriteWholeFile(language, languageBytes)); }
        const std::string config = root + "/config";
        if (c.settingsFolderIsAFile) {
            ASSERT_TRUE(WriteWholeFile(config, "a file of the user"));
        } else {
            std::filesystem::create_directories(config);
            if (c.settingsFile != nullptr) {
                ASSERT_TRUE(WriteWholeFile(config + "/settings.json", c.settingsFile));
            }
        }
        ScopedEnv configEnv("FOLIANS_CONFIG_DIR", config);
        ScopedEnv dataEnv("FOLIANS_DATA_DIR", root + "/data");
        ScopedEnv docsEnv("FOLIANS_DOCUMENTS_DIR", root + "/docs");
        ScopedEnv resEnv("FOLIANS_RESOURCE_DIR", root + "/res");
        AlertQueue::Clear();

        ASSERT_TRUE(AcquireCore());
        std::string all;
        for (const std::string& text : TakeAlertTexts()) all += text + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
        Options::SetInt(19, 22);  // a changed setting the stop tries to store
        Options::Get()->SaveChanged();
        ReleaseCore();
        AlertQueue::Clear();

        // Nothing of the user's was overwritten or made up.
        if (c.languageFile == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(language));
        } else {
            EXPECT_EQ(ReadWholeFile(language), languageBytes);
        }
        if (c.settingsFolderIsAFile) { EXPECT_EQ(ReadWholeFile(config), "a file of the user"); }
        if (c.settingsFile != nullptr) {
            int keptAside = 0;
            for (const auto& entry : std::filesystem::directory_iterator(config)) {
                if (entry.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
                    EXPECT_EQ(ReadWholeFile(entry.path()), c.settingsFile);
                    ++keptAside;
                }
            }
            EXPECT_EQ(keptAside, 1);
        }
    }
}

}  // namespace
