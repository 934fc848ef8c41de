// The settings store on hostile settings files: deep nesting, numbers no int setting can take,
// one value no setting can take among good ones, and several broken files in one second.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/InputLimits.h"
#include "platform/SettingsStore.h"
#include "support/FileNodes.h"
#include "support/ScopedEnv.h"
#include "support/ScratchFolder.h"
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

// How often text occurs in problem.
int Occurrences(const std::string& problem, const std::string& text) {
    int n = 0;
    for (size_t at = problem.find(text); at != std::string::npos; at = problem.find(text, at + 1)) ++n;
    return n;
}

// Issue 88: one value the JSON parser refused (1e999, a byte that is not UTF-8 in a text) set
// the whole file aside, and every setting, engine and note with it. Now that value alone goes
// back to its default (or, a text, keeps all but its stray bytes), named in one problem.
TEST(SettingsStoreHostile, OneBadValueResetsThatSettingAlone) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    const std::string notes = "\n\n::book(#nb) notes=1\n\n::p(#n1) loc=\"one+1\" Caf\xC3\xA9 au lait.";
    const std::string good = "{\"BookFontSize\": 22, \"GTPEngine0\": \"gnugo --mode gtp\", "
                             "\"nb_notes\": \"\\n\\n::book(#nb) notes=1\\n\\n::p(#n1) "
                             "loc=\\\"one+1\\\" Caf\xC3\xA9 au lait.\", ";
    struct Case {
        const char* key;    // the setting holding the bad value
        std::string value;  // its JSON text, raw bytes
        bool removed;       // gone from the store (no value can be kept)
        int32_t asInt;      // GetInt(key, 5000)
        std::string asText; // GetText(key, "default")
    } cases[] = {
        {"GTPTimeout", "1e999", true, 5000, "default"},
        {"GTPTimeout", "-1e999", true, 5000, "default"},
        {"GTPTimeout", "1" + std::string(400, '0'), true, 5000, "default"},
        {"GTPTimeout", "[5000]", false, 5000, "default"},
        {"GTPTimeout", "{\"ms\": 5000}", false, 5000, "default"},
        {"GTPTimeout", "null", false, 5000, "default"},
        {"GTPEngine1", "\"gnu\xFFgo\"", false, 0, "gnu\xEF\xBF\xBDgo"},
        {"GTPEngine1", "\"half \xE6\x97 a character\"", false, 0, "half \xEF\xBF\xBD\xEF\xBF\xBD a character"},
        {"GTPEngine1", "\"a surrogate \xED\xA0\x80\"", false, 0,
         "a surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"GTPEngine1", "\"an escaped one \\ud800 alone\"", false, 0, "an escaped one \xEF\xBF\xBD alone"},
        {"other_notes", "\"::p(#n2) loc=\\\"one+2\\\" Stra\xDF" "e.\"", false, 0,
         "::p(#n2) loc=\"one+2\" Stra\xEF\xBF\xBD" "e."},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i) + ": " + c.value);
        ASSERT_TRUE(WriteWholeFile(path, good + "\"" + c.key + "\": " + c.value + "}"));
        SettingsStore store;
        EXPECT_TRUE(store.Load(path)) << store.Problem();
        EXPECT_TRUE(KeptAside(RootOf(temp)).empty());
        EXPECT_EQ(Occurrences(store.Problem(), c.key), 1) << store.Problem();
        EXPECT_EQ(Occurrences(store.Problem(), "The setting "), 1) << store.Problem();
        EXPECT_EQ(store.Contains(c.key), !c.removed);
        EXPECT_EQ(store.GetInt(c.key, 5000), c.asInt);
        String8 text;
        store.GetText(c.key, text, String8("default"));
        EXPECT_EQ(Str(text), c.asText);
        // Everything else as it was, and so after the next save.
        store.SetInt("BookFontSize", 23);
        ASSERT_TRUE(store.Save()) << store.Problem();
        SettingsStore again;
        ASSERT_TRUE(again.Load(path));
        for (const SettingsStore* s : {&store, &again}) {
            String8 engine;
            s->GetText("GTPEngine0", engine, String8());
            EXPECT_EQ(Str(engine), "gnugo --mode gtp");
            String8 stored;
            s->GetText("nb_notes", stored, String8());
            EXPECT_EQ(Str(stored), notes);
            EXPECT_EQ(s->GetInt("BookFontSize", 0), 23);
        }
        text.Clear();
        again.GetText(c.key, text, String8("default"));
        EXPECT_EQ(Str(text), c.asText);
        // Removed or repaired, the value is not named again; one kept as it was still is.
        EXPECT_EQ(again.Problem().empty(), c.removed || c.asInt == 0) << again.Problem();
    }

    // Several bad values: one problem names each.
    ASSERT_TRUE(WriteWholeFile(path, good + "\"GTPTimeout\": 1e999, \"GTPEngine1\": \"x\xFF\", "
                                            "\"WindowW\": [1]}"));
    SettingsStore store;
    EXPECT_TRUE(store.Load(path));
    for (const char* key : {"GTPTimeout", "GTPEngine1", "WindowW"})
        EXPECT_EQ(Occurrences(store.Problem(), key), 1) << key << ": " << store.Problem();
    EXPECT_EQ(store.GetInt("BookFontSize", 0), 22);

    // Damage outside any value still sets the whole file aside: a stray byte between values,
    // a number that is no JSON number.
    for (const std::string& broken : {good + "\xFF \"A\": 1}", good + "\"A\": 1e}"}) {
        ASSERT_TRUE(WriteWholeFile(path, broken));
        SettingsStore other;
        EXPECT_FALSE(other.Load(path)) << broken;
    }
    EXPECT_EQ(KeptAside(RootOf(temp)).size(), 2u);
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

namespace {

// A settings file replaced by a link to a device while the program ran used to have the next
// save rename its new file over the device node, with a message that the settings "are saved
// again". The node stays, the settings stay in memory and the message names the file.
TEST(SettingsStoreHostile, ALinkToANodeThatIsNoFileIsNeverSavedOver) {
    for (const FileNode kind : {FileNode::kSocket, FileNode::kDevice}) {
        if (kind == FileNode::kDevice && geteuid() != 0) continue;  // mknod needs root
        ScratchFolder temp;
        const std::string path = RootOf(temp) + "/settings.json";
        const std::string node = RootOf(temp) + "/node";
        ASSERT_TRUE(WriteWholeFile(path, "{\"BookFontSize\": 14}"));
        SettingsStore store;
        ASSERT_TRUE(store.Load(path));
        ASSERT_TRUE(MakeFileNode(kind, node)) << FileNodeName(kind);
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_EQ(symlink(node.c_str(), path.c_str()), 0);
        // Read again as another program's change: refused, and no save is promised.
        EXPECT_FALSE(store.Reload()) << FileNodeName(kind);
        EXPECT_NE(store.Problem().find(path), std::string::npos) << store.Problem();
        EXPECT_EQ(store.Problem().find("saved again"), std::string::npos) << store.Problem();
        EXPECT_EQ(store.GetInt("BookFontSize", 20), 14);
        store.SetInt("BookFontSize", 16);
        EXPECT_FALSE(store.Save()) << FileNodeName(kind);
        EXPECT_NE(store.Problem().find(path + ": not a plain file"), std::string::npos) << store.Problem();
        EXPECT_EQ(store.GetInt("BookFontSize", 20), 16);
        EXPECT_EQ(FileTypeAt(node), kind == FileNode::kDevice ? mode_t(S_IFCHR) : mode_t(S_IFSOCK));
        EXPECT_EQ(FileTypeAt(path), mode_t(S_IFLNK));
    }
}

}  // namespace

namespace {

// A settings file that is a FIFO used to block the program for good in its first read, at
// start and when the file was read again while it ran.
TEST(SettingsStoreHostile, AFifoIsNeverWaitedOn) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    const std::string fifo = RootOf(temp) + "/fifo";
    ASSERT_TRUE(MakeFileNode(FileNode::kFifo, fifo));

    // At start: refused at once, defaults used, nothing written over it.
    ASSERT_EQ(symlink(fifo.c_str(), path.c_str()), 0);
    {
        SettingsStore store;
        EXPECT_FALSE(store.Load(path));
        EXPECT_NE(store.Problem().find(path + " exists but cannot be read (not a plain file"),
                  std::string::npos)
            << store.Problem();
        store.SetInt("BookFontSize", 16);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(FileTypeAt(fifo), mode_t(S_IFIFO));

    // While running: read again and saved over, neither waits.
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(path, "{\"BookFontSize\": 14}"));
    SettingsStore store;
    ASSERT_TRUE(store.Load(path));
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(symlink(fifo.c_str(), path.c_str()), 0);
    EXPECT_FALSE(store.Reload());
    EXPECT_EQ(store.GetInt("BookFontSize", 20), 14);
    store.SetInt("BookFontSize", 16);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.Problem().find(path + ": not a plain file"), std::string::npos) << store.Problem();
    EXPECT_EQ(FileTypeAt(fifo), mode_t(S_IFIFO));
}

}  // namespace
