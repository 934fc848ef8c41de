#include <gtest/gtest.h>

#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "shell/CoreModules.h"
#include "support/FakeHooks.h"

namespace {

// The core start-up reads the shipped translation resource: the user-interface texts are there
// from the first module on, and a later switch of language keeps the file.
TEST(CoreTextStart, LoadsTheLanguageResource) {
    InstallFakeHooks();
    const String8 resource(FOLIANS_SOURCE_DIR "/resources/language.tmx");
    ASSERT_TRUE(InitCoreModules(9, resource, String8(), String8()));
    EXPECT_EQ(Translate(3122), "Black");
    EXPECT_EQ(Translate(3032), "games");
    String8 count;
    count.AppendGameCount(2);
    EXPECT_EQ(count, "2 games");
    GetTranslationTable()->SetLanguage(17, resource);
    EXPECT_EQ(Translate(3122), "黒");
    ExitCoreModules();
    EXPECT_EQ(GetTranslationTable(), nullptr);
    EXPECT_EQ(CurrentLanguage(), 9);
}

}  // namespace
