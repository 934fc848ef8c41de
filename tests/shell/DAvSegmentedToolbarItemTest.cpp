#include "shell/DAvSegmentedToolbarItem.h"

#include <gtest/gtest.h>

namespace {

struct CommandSegments : DAvSegmentedToolbarItemDelegate {
    int32_t selectedSegmentForCmd(int32_t cmd) override {
        asked = cmd;
        return answer;
    }
    int32_t asked = 0;
    int32_t answer = 0;
};

TEST(SegmentedToolbarItemTest, ValidateSelectsTheDelegatesSegment) {
    SegmentedControl control(3);
    DAvSegmentedToolbarItem item(4107, &control);
    item.validate();  // no delegate: nothing
    EXPECT_EQ(control.selectedSegment(), -1);

    auto delegate = std::make_shared<CommandSegments>();
    item.setDelegate(delegate);
    struct Case {
        int32_t answer;
        int selected;
    } cases[] = {{2, 2}, {0, 0}, {3, -1}, {-5, -1}};
    for (const Case& c : cases) {
        delegate->answer = c.answer;
        item.validate();
        EXPECT_EQ(delegate->asked, 4107);
        EXPECT_EQ(control.selectedSegmentIndex(), c.selected) << c.answer;
    }

    // The delegate is weak: once it goes, validate changes nothing.
    control.setSelectedSegment(1);
    delegate.reset();
    EXPECT_EQ(item.delegate(), nullptr);
    item.validate();
    EXPECT_EQ(control.selectedSegment(), 1);

    // An item without a segmented control never asks.
    auto other = std::make_shared<CommandSegments>();
    DAvSegmentedToolbarItem plain(7, nullptr);
    plain.setDelegate(other);
    plain.validate();
    EXPECT_EQ(other->asked, 0);
}

}  // namespace
