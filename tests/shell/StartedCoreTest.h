// A test fixture with the whole core started on fake hooks and the program's English texts.
#pragma once

#include <gtest/gtest.h>

#include "foundation/AlertQueue.h"
#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "shell/CoreHost.h"
#include "support/FakeHooks.h"

class StartedCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CoreHostSetup setup;
        setup.installHooks = [] { InstallFakeHooks(); };
        SetCoreHostSetup(setup);
        ASSERT_TRUE(AcquireCore());
        TranslationTable* table = GetTranslationTable();
        ASSERT_NE(table, nullptr);
        table->ReadTMXFile(String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"));
    }
    void TearDown() override {
        AlertQueue::Clear();
        ReleaseCore();
        SetCoreHostSetup(CoreHostSetup());
    }
};
