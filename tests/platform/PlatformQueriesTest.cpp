#include "platform/DirectoryLocations.h"
#include "platform/PlatformQueries.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(PlatformQueriesTest, ConstantAnswers) {
    EXPECT_TRUE(DAvSystem::isPad());
    EXPECT_FALSE(DAvSystem::isPhone());
    EXPECT_FALSE(DAvSystem::isTallPhone());
    EXPECT_FALSE(DAvSystem::isIPhoneVersionRunningOnIPadDevice());
    EXPECT_TRUE(DAvSystem::atLeastiOS10());
    EXPECT_FALSE(DAvSystem::atMostiOS9());  // while atLeastiOS10 answers true
    EXPECT_FALSE(DAvSystem::atMostiOS6());
    EXPECT_FALSE(DAvSystem::isRetinaDisplay());
    EXPECT_FALSE(DAvSystem::masterViewIsShownAsSlidingView());
    EXPECT_TRUE(PlatformTogglesStatusBars());
    EXPECT_FALSE(IsRetinaDisplay());
}

TEST(PlatformQueriesTest, CatchExceptionTurnsThrowsIntoErrors) {
    CaughtError error;
    EXPECT_TRUE(catchException([] {}, &error));
    EXPECT_TRUE(catchException({}, nullptr));
    EXPECT_FALSE(catchException([] { throw std::out_of_range("index 9"); }, &error));
    EXPECT_EQ(error.domain, "std::out_of_range");
    EXPECT_EQ(error.message, "index 9");
    EXPECT_FALSE(catchException([] { throw 3; }, &error));
    EXPECT_EQ(error.domain, "unknown exception");
    EXPECT_FALSE(catchException([] { throw std::runtime_error("x"); }, nullptr));
}

TEST(PlatformQueriesTest, ApplicationSupportFolderAndBackupExclusion) {
    ScratchFolder folder;
    SetStoreDirectories(folder.Path("support"), folder.Path("bundle"));
    const std::string made = ApplicationSupportDirectory();
    EXPECT_EQ(made, folder.Path("support"));
    EXPECT_EQ(ApplicationSupportDirectory(), made);  // the same path again, no error
    ASSERT_TRUE(WriteWholeFile(folder.Path("support/file"), "x"));
    EXPECT_TRUE(AddSkipBackupAttribute(folder.Path("support/file")));
    EXPECT_FALSE(AddSkipBackupAttribute(folder.Path("support/missing")));
    SetStoreDirectories("", "");
}

}  // namespace
