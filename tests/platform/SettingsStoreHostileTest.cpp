// The settings store on hostile settings files: deep nesting, numbers no int setting can take,
// and several broken files in one second.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/InputLimits.h"
#include "platform/SettingsStore.h"
#include "support/ScopedEnv.h"
#include "support/StdText.h"

namespace {

std::vector<std::string> KeptAside(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.json.broken-", 0) == 0) names.push_back(name);
    }
    return names;
}

// A file nested 100,000 deep used to load, then crash every save (the writer recursed).
TEST(SettingsStoreHostile, DeepNestingIsRefusedAndKeptAside) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    struct Case {
        int depth;
        bool loads;
    } cases[] = {{inputlimits::kMaxSettingsDepth, true},
                 {inputlimits::kMaxSettingsDepth + 1, false},
                 {100000, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The outer object, then arrays: {"Deep": [[[...]]]} nests depth levels.
        const std::string nested = std::string(size_t(cases[i].depth - 1), '[') +
                                   std::string(size_t(cases[i].depth - 1), ']');
        ASSERT_TRUE(WriteWholeFile(path, "{\"Name\": \"[[[{{\", \"Deep\": " + nested + "}"));
        SettingsStore store;
        EXPECT_EQ(store.Load(path), cases[i].loads) << "case " << i;
        EXPECT_EQ(store.Problem().find("nested more than") != std::string::npos, !cases[i].loads)
            << "case " << i << ": " << store.Problem();
        store.SetInt("BookFontSize", 14);
        EXPECT_TRUE(store.Save()) << "case " << i;
    }
    EXPECT_EQ(KeptAside(RootOf(temp)).size(), 2u);
}

// A settings file of gigabytes used to be read into memory whole.
TEST(SettingsStoreHostile, AHugeFileIsKeptAsideUnread) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    ASSERT_TRUE(WriteWholeFile(path, "{\"BookFontSize\": 14}"));
    ASSERT_EQ(truncate(path.c_str(), int64_t{1} << 30), 0);  // sparse: costs no disk
    SettingsStore store;
    EXPECT_FALSE(store.Load(path));
    EXPECT_NE(store.Problem().find("file too large: more than 16777216 bytes"), std::string::npos)
        << store.Problem();
    EXPECT_EQ(KeptAside(RootOf(temp)).size(), 1u);
    EXPECT_EQ(store.GetInt("BookFontSize", 20), 20);
}

// {"BookFontSize": 1e19} was undefined behaviour; 99999999999 became 1215752191.
TEST(SettingsStoreHostile, NumbersOutsideTheIntRangeKeepTheDefault) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    struct Case {
        const char* json;  // the value of "Size"
        int32_t expected;  // GetInt("Size", 7)
    } cases[] = {
        {"1e19", 7},
        {"-1e19", 7},
        {"99999999999", 7},
        {"18446744073709551615", 7},
        {"2147483648", 7},
        {"-2147483649", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"12.9", 12},
        {"-12.9", -12},
        {"2147483647.5", INT_MAX},
        {"\"99999999999\"", 7},
        {"\"-42 px\"", -42},
        {"\"none\"", 0},
        {"true", 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(
            WriteWholeFile(path, std::string("{\"Other\": 3, \"Size\": ") + cases[i].json + "}"));
        SettingsStore store;
        EXPECT_TRUE(store.Load(path)) << "case " << i;
        EXPECT_EQ(store.GetInt("Size", 7), cases[i].expected)
            << "case " << i << " " << cases[i].json;
        EXPECT_EQ(store.GetInt("Other", 7), 3) << "case " << i;
        // A number that is refused is named once, at load.
        const bool refusedNumber = cases[i].expected == 7 && cases[i].json[0] != '"';
        EXPECT_EQ(store.Problem().find("Size") != std::string::npos, refusedNumber)
            << "case " << i << ": " << store.Problem();
    }
}

// The second broken file of one second used to replace the first one kept aside.
TEST(SettingsStoreHostile, BrokenFilesOfOneSecondAreAllKept) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WriteWholeFile(path, "{ broken " + std::to_string(i)));
        SettingsStore store;
        EXPECT_FALSE(store.Load(path));
    }
    const std::vector<std::string> kept = KeptAside(RootOf(temp));
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> contents;
    for (const std::string& name : kept)
        contents.push_back(ReadWholeFile(RootOf(temp) + "/" + name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"{ broken 0", "{ broken 1", "{ broken 2"}));
}

}  // namespace
