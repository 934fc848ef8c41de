#include "foundation/AcceleratorSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Labelled(const std::vector<const char*>& labels, int language = 9) {
    AcceleratorSet set;
    set.SetLanguage(language);
    set.Reset();
    for (const char* label : labels) set.AddItem(String8(label));
    set.AssignAll();
    std::vector<std::string> out;
    for (int i = 0; i < set.Count(); ++i) {
        String8 text;
        EXPECT_TRUE(set.LabelWithAccelerator(i, text)) << "item " << i;
        out.emplace_back(text.Text());
    }
    return out;
}

TEST(AcceleratorSetTest, WordInitialLettersFirstThenOthers) {
    // The lowest free word-initial letter wins: A before S.
    EXPECT_EQ(Labelled({"Open", "Save As", "Print", "Quit"}),
              (std::vector<std::string>{"&Open", "Save &As", "&Print", "&Quit"}));
    // Both start with S: the second takes its lowest free word-initial letter, then the third
    // takes an inner letter.
    EXPECT_EQ(Labelled({"Save", "Save All", "Sss"}),
              (std::vector<std::string>{"&Save", "Save &All", "Sss (&B)"}));
}

TEST(AcceleratorSetTest, ExplicitAcceleratorIsCutAndReserved) {
    EXPECT_EQ(Labelled({"Open (p)", "Print"}), (std::vector<std::string>{"O&pen", "Pr&int"}));
    EXPECT_EQ(Labelled({"Level (3)", "Zoom"}), (std::vector<std::string>{"Level (&3)", "&Zoom"}));
}

TEST(AcceleratorSetTest, CapacityAndBadIndexes) {
    AcceleratorSet set;
    set.Reset();
    for (int i = 0; i < AcceleratorSet::kMaxItems; ++i) ASSERT_EQ(set.AddItem(String8("x")), i);
    EXPECT_EQ(set.AddItem(String8("one too many")), -1);
    EXPECT_EQ(set.Count(), AcceleratorSet::kMaxItems);
    set.AssignAll();  // 26 letters for 32 items: six stay without one
    String8 out;
    EXPECT_TRUE(set.LabelWithAccelerator(25, out));
    EXPECT_FALSE(set.LabelWithAccelerator(26, out));
    EXPECT_EQ(out, "x");
    EXPECT_FALSE(set.LabelWithAccelerator(32, out));
    EXPECT_FALSE(set.LabelWithAccelerator(-1, out));
}

TEST(AcceleratorSetTest, CyrillicModeUsesItsAlphabet) {
    AcceleratorSet set;
    set.SetLanguage(AcceleratorSet::kCyrillicLanguage);
    set.Reset();
    EXPECT_EQ(set.AlphabetSize(), 32);
    EXPECT_TRUE(set.IsLetter(0x416));
    EXPECT_FALSE(set.IsLetter('A'));
    EXPECT_EQ(set.ToLower(0x410), 0x430);
    // No masks in Cyrillic mode: the first item takes the first letter, U+0410.
    set.AddItem(String8("\xD0\xB0\xD0\xB1"));  // lower-case a, be
    set.AssignAll();
    String8 out;
    ASSERT_TRUE(set.LabelWithAccelerator(0, out));
    EXPECT_EQ(out, "&\xD0\xB0\xD0\xB1");
}

}  // namespace
