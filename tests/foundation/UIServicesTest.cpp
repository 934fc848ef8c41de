#include "foundation/UIServices.h"

#include <gtest/gtest.h>

#include "foundation/Hooks.h"
#include "support/FakeHooks.h"

namespace {

TEST(FlaggedStringListTest, RefusesPastCapacityAndBadIndexes) {
    FlaggedStringList list;
    for (int i = 0; i < FlaggedStringList::kCapacity; ++i) {
        String8 text("entry ");
        text.AppendInt(i);
        ASSERT_EQ(list.Add(text), i);
    }
    // The 52nd entry used to be written past the end of the array.
    EXPECT_EQ(list.Add(String8("one too many")), -1);
    EXPECT_EQ(list.Count(), FlaggedStringList::kCapacity);

    String8 out("untouched");
    EXPECT_FALSE(list.Get(FlaggedStringList::kCapacity, &out));
    EXPECT_FALSE(list.Get(-1, &out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(list.Get(50, &out));
    EXPECT_EQ(out, "entry 50");
    EXPECT_TRUE(list.Get(3, nullptr));

    list.SetFlag(-1, 5);
    list.SetFlag(FlaggedStringList::kCapacity, 5);
    list.ToggleFlag(100);
    EXPECT_EQ(list.GetFlag(100), 0);
    list.SetFlag(2, 6);
    list.ToggleFlag(2);
    EXPECT_EQ(list.GetFlag(2), 7);

    EXPECT_EQ(list.IndexOf(String8("entry 7")), 7);
    EXPECT_EQ(list.IndexOf(String8("entry 0")), 0);
    EXPECT_EQ(list.IndexOf(String8("missing")), -1);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.IsValidIndex(0));
    EXPECT_EQ(list.Add(String8("again")), 0);
}

TEST(UIServicesTest, InitEmptiesGlobalList) {
    FlaggedStringList::Global().Add(String8("x"));
    EXPECT_TRUE(InitUIServices());
    EXPECT_EQ(FlaggedStringList::Global().Count(), 0);
}

TEST(UIServicesTest, NotifyScopeBracketsOnlyWithUIHooks) {
    ASSERT_EQ(gUIHooks, nullptr);
    { UIHooksNotifyScope scope; }  // no hooks: nothing happens

    auto* hooks = new FakeUIHooks;
    EXPECT_EQ(gUIHooks, hooks);
    {
        UIHooksNotifyScope scope;
        EXPECT_EQ(hooks->notifyCount, 1);
        EXPECT_EQ(hooks->lastNotify, 1);
    }
    EXPECT_EQ(hooks->notifyCount, 2);
    EXPECT_EQ(hooks->lastNotify, 1);
    delete hooks;
    EXPECT_EQ(gUIHooks, nullptr);
}

TEST(HooksTest, ConstructorsInstallAndDestructorsUninstall) {
    auto* system = new FakeSystemHooks;
    auto* file = new FakeFileHooks;
    auto* text = new FakeTextHooks;
    EXPECT_EQ(gSystemHooks, system);
    EXPECT_EQ(gFileHooks, file);
    EXPECT_EQ(gTextHooks, text);

    // A replaced instance leaves the newer one installed when it goes.
    auto* newer = new FakeSystemHooks;
    delete system;
    EXPECT_EQ(gSystemHooks, newer);

    EXPECT_EQ(gSystemHooks->GetIntSetting("Never", 17), 17);
    gSystemHooks->SetIntSetting("Size", 19);
    EXPECT_EQ(gSystemHooks->GetIntSetting("Size", 0), 19);
    gSystemHooks->RemoveSetting("Size");
    EXPECT_EQ(gSystemHooks->GetIntSetting("Size", 9), 9);
    EXPECT_TRUE(gSystemHooks->IsMainThread());

    String8 utf8;
    gTextHooks->ConvertToUTF8("caf\xE9", kEncodingLatin1, utf8);
    EXPECT_EQ(utf8, "caf\xC3\xA9");
    EXPECT_EQ(gTextHooks->EncodingFromCharset(String8("no-such-charset")), kEncodingUTF8);

    delete newer;
    delete file;
    delete text;
    EXPECT_EQ(gSystemHooks, nullptr);
    EXPECT_EQ(gFileHooks, nullptr);
    EXPECT_EQ(gTextHooks, nullptr);
}

}  // namespace
