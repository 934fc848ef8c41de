// The book and board view commands of the menus: font size steps and their limits, the column
// count and the coordinates, each checked by what validation shows and what the options hold.
#include <gtest/gtest.h>

#include <string>

#include "UiCoreTestEnv.h"
#include "commands/CommandFactory.h"
#include "commands/ViewOptionCmds.h"
#include "foundation/Options.h"

namespace {

constexpr int kBookFontSize = 19;
constexpr int kBookNumColumns = 21;

class ViewOptionCmdsTest : public UiCoreTest {};

TEST_F(ViewOptionCmdsTest, FontSizeStepsAndLimits) {
    const struct {
        int id;
        int from;
        int to;        // after performing (when enabled)
        bool enabled;
    } cases[] = {
        {315, 20, 21, true}, {315, 23, 24, true}, {315, 24, 26, true}, {316, 24, 22, true},
        {316, 23, 22, true}, {315, 35, 36, true}, {315, 36, 36, false}, {316, 12, 12, false},
        {316, 13, 12, true}, {4434, 20, 21, true}, {4435, 20, 19, true}, {321, 20, 20, false},
        {315, 50, 36, false},  // a size from elsewhere is brought within the limits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " from " + std::to_string(c.from));
        Options::SetInt(kBookFontSize, c.from);
        EXPECT_EQ(ValidateCommandId(ui.get(), c.id, nullptr, 0), c.enabled);
        if (!c.enabled) continue;
        EXPECT_TRUE(PerformCommandId(ui.get(), c.id, nullptr, 0));
        EXPECT_EQ(Options::GetInt(kBookFontSize), c.to);
    }
    BookFontSizeCmd tooLarge(nullptr, 0x28, 1);
    Options::SetInt(kBookFontSize, 50);
    EXPECT_TRUE(tooLarge.Perform());
    EXPECT_EQ(Options::GetInt(kBookFontSize), 36);
}

TEST_F(ViewOptionCmdsTest, ColumnsAndCoordinatesShowWhatIsSet) {
    for (const auto& [id, columns] : {std::pair{318, 1}, {319, 2}, {322, 3}, {366, 4}}) {
        ASSERT_TRUE(PerformCommandId(ui.get(), id, nullptr, 0));
        EXPECT_EQ(Options::GetInt(kBookNumColumns), columns);
        for (int other : {318, 319, 322, 366}) {
            bool checked = false;
            ValidateCommandId(ui.get(), other, nullptr, 0, &checked);
            EXPECT_EQ(checked, other == id) << id << " " << other;
        }
    }
    // A kind of coordinates shows them in that kind; 4146 hides and shows them.
    const struct {
        int id;
        bool shown;
        int kind;  // the kind shown afterwards (0: none)
    } cases[] = {{3953, true, 3}, {3951, true, 1}, {4146, false, 0}, {4146, true, 1},
                 {3965, true, 5}, {323, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(PerformCommandId(ui.get(), c.id, nullptr, 0));
        EXPECT_EQ(Options::GetInt(kOptShowCoordSystem) != 0, c.shown);
        EXPECT_EQ(Options::CoordTypeShown(), c.kind);
        bool checked = false;
        ValidateCommandId(ui.get(), 4146, nullptr, 0, &checked);
        EXPECT_EQ(checked, c.shown);
        for (int id : {3951, 3952, 3953, 3964, 3965}) {
            ValidateCommandId(ui.get(), id, nullptr, 0, &checked);
            const int kind = id == 3951 ? 1 : id == 3952 ? 2 : id == 3953 ? 3 : id == 3964 ? 4 : 5;
            EXPECT_EQ(checked, kind == c.kind) << id;
        }
    }
}

}  // namespace
