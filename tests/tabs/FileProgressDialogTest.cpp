// The progress text of loading and saving, and which counts refresh the display.
#include "TabsTestEnv.h"

namespace {

TEST(FileProgressDialog, ProgressTextNamesWhatTheCountsSay) {
    EnsureTabsEnvironment();
    const struct {
        int filesTotal, filesDone, gamesTotal, gamesDone, extra;
        const char* text;
    } cases[] = {
        {0, 0, 0, 0, 0, ""},
        {1, 1, 1, 1, 0, ""},
        {3, 1, 0, 0, 0, "1 / 3 files"},
        {0, 2, 0, 0, 0, "2 files"},
        {0, 0, 40, 7, 0, "7 / 40 games"},
        {0, 0, 0, 5, 0, "5 games"},
        {0, 0, 1, 2, 0, "2 games"},
        {5, 2, 300, 120, 0, "2 / 5 files,  120 / 300 games"},
        {0, 3, 0, 9, 4, "3 files,  9 games (4 more)"},
        {0, 0, 0, 0, 1, " (1 more)"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FileProgressDialog progress;
        progress.filesTotal = cases[i].filesTotal;
        progress.filesDone = cases[i].filesDone;
        progress.gamesTotal = cases[i].gamesTotal;
        progress.gamesDone = cases[i].gamesDone;
        progress.extraCount = cases[i].extra;
        String8 text;
        progress.ProgressText(text);
        EXPECT_EQ(std::string(text.Text()), cases[i].text) << "case " << i;
    }
}

// Counting games one by one from 1 to the total (no files counted), or files one by one: the
// counts at which the display refreshes.
TEST(FileProgressDialog, RefreshStepsFollowTheTotals) {
    EnsureTabsEnvironment();
    const struct {
        int games;        // games total (0: count files instead)
        int files;        // files total
        int step;         // refreshes every this many
        int refreshes;    // refreshes over the whole run
    } cases[] = {
        {1000, 0, 10, 100},      {25000, 0, 250, 100}, {200000, 0, 2000, 100},
        {50, 0, 1, 50},          {1500, 0, 10, 150},   {0, 120, 2, 60},
        {0, 600, 10, 60},        {0, 99, 0, 0},        {0, 5000, 100, 50},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        TestProgress progress;
        progress.gamesTotal = cases[i].games;
        progress.filesTotal = cases[i].files;
        std::vector<int> at;
        const int total = cases[i].games != 0 ? cases[i].games : cases[i].files;
        for (int n = 1; n <= total; ++n) {
            const size_t before = progress.shown.size();
            if (cases[i].games != 0) {
                progress.ItemDone();
            } else {
                ++progress.filesDone;
                progress.gamesDone = 0;
                progress.gamesTotal = 1;  // one game per file still to count: never equal
                progress.Update();
            }
            if (progress.shown.size() != before) at.push_back(n);
        }
        EXPECT_EQ(int(at.size()), cases[i].refreshes) << "case " << i;
        if (cases[i].step > 0 && !at.empty()) {
            EXPECT_EQ(at.front(), cases[i].step) << "case " << i;
            EXPECT_EQ(at.back(), total) << "case " << i;
        }
    }
}

TEST(FileProgressDialog, RefreshShowsGamesUnderAHundredFilesElseFiles) {
    EnsureTabsEnvironment();
    TestProgress progress;
    progress.gamesTotal = 10;
    progress.filesTotal = 3;
    progress.filesDone = 1;
    progress.ItemDone();
    EXPECT_EQ(progress.shown, (std::vector<std::string>{"1/10"}));
    EXPECT_EQ(progress.texts, (std::vector<std::string>{"1 / 3 files,  1 / 10 games"}));
    progress.filesTotal = 100;
    progress.filesDone = 2;
    progress.gamesDone = 9;
    progress.ItemDone();  // the last game
    EXPECT_EQ(progress.shown.back(), "2/100");
}

}  // namespace
