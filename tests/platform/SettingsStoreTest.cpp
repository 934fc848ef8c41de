#include "platform/SettingsStore.h"

#include "support/ScopedEnv.h"
#include "support/StdText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

namespace {

// Files in folder whose names start with prefix.
int CountFiles(const std::string& folder, const std::string& prefix) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    std::string FilePath() const { return RootOf(temp) + "/nested/folder/settings.json"; }
    ScratchFolder temp;
};

TEST_F(SettingsStoreTest, TextsSurviveASaveAndReloadByteForByte) {
    const std::string texts[] = {
        "plain",
        "tab\there and\tthere",
        "line one\nline two\r\nline three\n",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 "
        "\xF0\x9F\x98\x80",
        "quotes \" and backslashes \\ and braces {}",
        "",
        std::string(20000, 'x'),
    };
    {
        SettingsStore store;
        ASSERT_TRUE(store.Load(FilePath()));  // missing file: empty store
        for (size_t i = 0; i < std::size(texts); ++i) {
            String8 value;
            value.AssignBytes(texts[i].data(), static_cast<int>(texts[i].size()));
            store.SetText(("Text" + std::to_string(i)).c_str(), value);
        }
        store.SetInt("Negative", -2147483647 - 1);
        store.SetInt("Positive", 2147483647);
        ASSERT_TRUE(store.Save()) << store.Problem();
    }
    SettingsStore store;
    ASSERT_TRUE(store.Load(FilePath()));
    for (size_t i = 0; i < std::size(texts); ++i) {
        String8 out;
        store.GetText(("Text" + std::to_string(i)).c_str(), out, String8("default"));
        EXPECT_EQ(Str(out), texts[i]) << "text " << i;
    }
    EXPECT_EQ(store.GetInt("Negative", 0), -2147483647 - 1);
    EXPECT_EQ(store.GetInt("Positive", 0), 2147483647);
    // The file is JSON a person can read.
    std::string file = ReadWholeFile(FilePath());
    EXPECT_NE(file.find("\"Text1\": \"tab\\there and\\tthere\""), std::string::npos) << file;
}

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefaultAndKindsConvert) {
    ASSERT_TRUE(WriteWholeFile(RootOf(temp) + "/s.json",
                               R"({"Text": " 42 apples", "Int": 7, "Real": 3.9, "Bool": true,
                                   "List": [1, 2], "Neg": "-5"})"));
    SettingsStore store;
    ASSERT_TRUE(store.Load(RootOf(temp) + "/s.json"));
    EXPECT_EQ(store.GetInt("Missing", 17), 17);
    EXPECT_EQ(store.GetInt("Text", 17), 42);
    EXPECT_EQ(store.GetInt("Neg", 0), -5);
    EXPECT_EQ(store.GetInt("Real", 0), 3);
    EXPECT_EQ(store.GetInt("Bool", 0), 1);
    EXPECT_EQ(store.GetInt("List", 9), 9);  // no setting's value: the default
    String8 out;
    store.GetText("Int", out, String8("d"));
    EXPECT_EQ(Str(out), "7");
    store.GetText("List", out, String8("d"));
    EXPECT_EQ(Str(out), "d");
    store.GetText("Missing", out, String8("d"));
    EXPECT_EQ(Str(out), "d");
    store.Remove("Int");
    EXPECT_EQ(store.GetInt("Int", -1), -1);
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideAndReported) {
    const std::string broken = "{\"BookFontSize\": 22, oops";
    ASSERT_TRUE(WriteWholeFile(RootOf(temp) + "/settings.json", broken));
    SettingsStore store;
    EXPECT_FALSE(store.Load(RootOf(temp) + "/settings.json"));
    EXPECT_NE(store.Problem().find("could not be read"), std::string::npos);
    EXPECT_EQ(store.GetInt("BookFontSize", 20), 20);
    EXPECT_EQ(CountFiles(RootOf(temp), "settings.json.broken-"), 1);
    // Saving new settings does not overwrite the kept file.
    store.SetInt("BookFontSize", 30);
    ASSERT_TRUE(store.Save());
    for (const auto& entry : std::filesystem::directory_iterator(RootOf(temp))) {
        if (entry.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
            EXPECT_EQ(ReadWholeFile(entry.path()), broken);
        }
    }
    // A JSON value that is not an object counts as unreadable too.
    ASSERT_TRUE(WriteWholeFile(RootOf(temp) + "/array.json", "[1, 2, 3]"));
    SettingsStore other;
    EXPECT_FALSE(other.Load(RootOf(temp) + "/array.json"));
}

TEST_F(SettingsStoreTest, InvalidUTF8IsReplacedNotFatal) {
    SettingsStore store;
    ASSERT_TRUE(store.Load(FilePath()));
    String8 bad;
    bad.AssignBytes("ok \xFF\xFE end", 9);
    store.SetText("Bad", bad);
    ASSERT_TRUE(store.Save());
    SettingsStore again;
    ASSERT_TRUE(again.Load(FilePath()));
    String8 out;
    again.GetText("Bad", out, String8());
    EXPECT_EQ(Str(out), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(SettingsStoreTest, CrashBeforeRenameLeavesTheOldFileIntact) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Load(FilePath()));
        store.SetText("Notes", String8("old notes"));
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadWholeFile(FilePath());
    ASSERT_FALSE(before.empty());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store;
        if (!store.Load(FilePath())) _exit(10);
        store.SetText("Notes", String8("new notes that never land"));
        store.SetBeforeCommitHook([] { _exit(3); });  // the process dies mid-save
        store.Save();
        _exit(11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(ReadWholeFile(FilePath()), before);
    SettingsStore store;
    ASSERT_TRUE(store.Load(FilePath()));
    String8 out;
    store.GetText("Notes", out, String8());
    EXPECT_EQ(Str(out), "old notes");
    // The next save still works next to the abandoned temporary file.
    store.SetText("Notes", String8("newer"));
    EXPECT_TRUE(store.Save());
}

TEST_F(SettingsStoreTest, SaveFailureKeepsChangesAndSaysWhy) {
    std::string blocker = RootOf(temp) + "/file";
    ASSERT_TRUE(WriteWholeFile(blocker, "not a folder"));
    SettingsStore store;
    // Said at once, when the settings are read, not only at the first save.
    EXPECT_FALSE(store.Load(blocker + "/settings.json"));
    EXPECT_NE(store.Problem().find("is not a folder"), std::string::npos) << store.Problem();
    store.SetInt("A", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Problem().empty());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("A", 0), 1);
    EXPECT_EQ(ReadWholeFile(blocker), "not a folder");
}

}  // namespace

namespace {

TEST(SettingsStoreLoad, WhatCannotBeReadIsNeverOverwritten) {
    ScratchFolder temp;
    // A folder where the file should be.
    ASSERT_TRUE(std::filesystem::create_directories(temp.Path("settings.json")));
    SettingsStore store;
    EXPECT_FALSE(store.Load(temp.Path("settings.json")));
    EXPECT_FALSE(store.Problem().empty());
    store.SetInt("A", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path("settings.json")));
    // A file without read permission (root reads everything, so only when it is refused).
    ASSERT_TRUE(WriteWholeFile(temp.Path("locked.json"), "{\"Secret\": 1}"));
    std::filesystem::permissions(temp.Path("locked.json"), std::filesystem::perms::owner_write);
    if (!std::ifstream(temp.Path("locked.json"))) {
        SettingsStore locked;
        EXPECT_FALSE(locked.Load(temp.Path("locked.json")));
        locked.SetInt("A", 1);
        EXPECT_FALSE(locked.Save());
        std::filesystem::permissions(temp.Path("locked.json"), std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadWholeFile(temp.Path("locked.json")), "{\"Secret\": 1}");
    }
    // A blank file is an empty store, not a broken one.
    ASSERT_TRUE(WriteWholeFile(temp.Path("blank.json"), " \n"));
    SettingsStore blank;
    EXPECT_TRUE(blank.Load(temp.Path("blank.json")));
    EXPECT_TRUE(blank.Problem().empty());
}

}  // namespace

namespace {

// Another program's edit is taken over; our own saves are not mistaken for one; a file made
// unreadable is kept aside while the store keeps its values and writes them back.
TEST(SettingsStoreReload, OtherProgramsEditsAreTakenOverAndGarbageIsKeptAside) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    SettingsStore store;
    ASSERT_TRUE(store.Load(path));
    store.SetInt("BookFontSize", 22);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.IsOwnFile());  // our save

    // An engine added by another program (a new file renamed over ours).
    ASSERT_TRUE(WriteWholeFile(path + ".new", "{\"BookFontSize\": 22, \"GTPEngine0\": \"gnugo\"}"));
    ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
    EXPECT_FALSE(store.IsOwnFile());
    EXPECT_TRUE(store.Reload());
    String8 engine;
    store.GetText("GTPEngine0", engine, String8());
    EXPECT_STREQ(engine.Text(), "gnugo");
    EXPECT_TRUE(store.IsOwnFile());

    // Our unsaved change wins over a later edit: it is saved before the file is read again.
    store.SetInt("BookFontSize", 24);
    ASSERT_TRUE(WriteWholeFile(path, "{\"BookFontSize\": 30, \"GTPEngine0\": \"gnugo\"}"));
    EXPECT_TRUE(store.Reload());
    EXPECT_EQ(store.GetInt("BookFontSize", 0), 24);

    // Garbage: kept aside, the store unchanged and saved back at the next save.
    ASSERT_TRUE(WriteWholeFile(path, "{\"BookFontSize\": oops"));
    EXPECT_FALSE(store.Reload());
    EXPECT_NE(store.Problem().find("could not be read"), std::string::npos) << store.Problem();
    EXPECT_EQ(CountFiles(RootOf(temp), "settings.json.broken-"), 1);
    EXPECT_EQ(store.GetInt("BookFontSize", 0), 24);
    store.GetText("GTPEngine0", engine, String8());
    EXPECT_STREQ(engine.Text(), "gnugo");
    ASSERT_TRUE(store.Save());
    SettingsStore again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.GetInt("BookFontSize", 0), 24);
    // Nothing changed since: a reload does nothing.
    EXPECT_TRUE(store.Reload());
    EXPECT_EQ(CountFiles(RootOf(temp), "settings.json.broken-"), 1);
}

// Two programs on one settings file; a third cuts the file in half. The first to read it again
// keeps it aside and keeps its values; the other finds the file gone (or starts then, with
// nothing) and writes what it holds. Neither loses a value of the other: the first writes every
// value it holds that the other's file lacks, and takes the other's newer values.
TEST(SettingsStoreReload, AFileCutByAnotherProgramCostsNoProgramItsValues) {
    const struct {
        const char* name;
        bool otherStartsAfresh;  // the other program starts after the damage, not before
        bool background;         // the first writes on its writer's thread
    } cases[] = {
        {"the other reads the file gone", false, false},
        {"the other starts afresh", true, false},
        {"the other reads the file gone, the first writes in the background", false, true},
        {"the other starts afresh, the first writes in the background", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder temp;
        const std::string path = RootOf(temp) + "/settings.json";
        SettingsStore first;
        ASSERT_TRUE(first.Load(path));
        if (c.background) first.WriteInBackground();
        first.SetText("sample-book_notes", String8("both notes"));
        first.SetText("other-book_notes", String8("other book's notes"));
        first.SetInt("Place", 12);
        ASSERT_TRUE(first.Save());
        first.WriteInForeground();
        if (c.background) first.WriteInBackground();
        std::optional<SettingsStore> other;
        if (!c.otherStartsAfresh) {
            ASSERT_TRUE(other.emplace().Load(path));
        }

        const std::string whole = ReadWholeFile(path);
        ASSERT_TRUE(WriteWholeFile(path, whole.substr(0, whole.size() / 2)));
        EXPECT_FALSE(first.Reload());
        EXPECT_NE(first.Problem().find("saved again"), std::string::npos) << first.Problem();
        if (c.otherStartsAfresh) {
            ASSERT_TRUE(other.emplace().Load(path));
        } else {
            EXPECT_TRUE(other->Reload()) << other->Problem();
        }
        other->SetText("sample-book_notes", String8("both notes and a new one"));
        ASSERT_TRUE(other->Save());
        // The first program quits with a change of its own.
        first.SetInt("Turn", 3);
        ASSERT_TRUE(first.Save());
        first.WriteInForeground();
        other.reset();

        SettingsStore last;
        ASSERT_TRUE(last.Load(path)) << last.Problem();
        String8 text;
        last.GetText("sample-book_notes", text, String8());
        EXPECT_STREQ(text.Text(), "both notes and a new one");
        last.GetText("other-book_notes", text, String8());
        EXPECT_STREQ(text.Text(), "other book's notes");
        EXPECT_EQ(last.GetInt("Place", 0), 12);
        EXPECT_EQ(last.GetInt("Turn", 0), 3);
        EXPECT_EQ(CountFiles(RootOf(temp), "settings.json.broken-"), 1);
    }
}

// Two programs share one settings file, each saving its own changes and reading the file
// again whenever it is not the one it last read or wrote: however the saves and reads of the
// two interleave, no read meets a file half replaced, so the file is never set aside, and each
// store's stamp names the file it read (a change it did not read is read later). Each save
// takes in the other's values first, so the file ends with the last value of each.
TEST(SettingsStoreReload, TwoProcessesSavingAndReadingNeverSetTheFileAside) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    constexpr int kRounds = 300;
    // One side of the pair: the number of loads, saves and reloads that failed.
    const auto run = [&path](const char* key) {
        SettingsStore store;
        int failures = store.Load(path) ? 0 : 1;
        for (int i = 1; i <= kRounds; ++i) {
            store.SetInt(key, i);
            if (!store.Save()) ++failures;
            for (int look = 0; look < 3; ++look)
                if (!store.IsOwnFile() && !store.Reload()) ++failures;
        }
        return failures;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(std::min(run("Child"), 100));
    EXPECT_EQ(run("Parent"), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(CountFiles(RootOf(temp), "settings.json.broken-"), 0);
    SettingsStore last;
    ASSERT_TRUE(last.Load(path)) << last.Problem();
    EXPECT_EQ(last.Problem(), "");
    EXPECT_EQ(last.GetInt("Parent", 0), kRounds);
    EXPECT_EQ(last.GetInt("Child", 0), kRounds);
}

// Issue 88: a save wrote the whole store over the file, so what another program had saved for
// other keys since (its notes of another book, an engine) was lost. Two stores of one file
// (the lock is taken per open file, so they exclude each other as two programs do), one
// writing in the background as the desktop program does, save in turn: each save keeps the
// other's values, each store comes to hold them, and a key one removes stays removed.
TEST(SettingsStoreBackground, SavesKeepWhatAnotherProgramSavedForOtherKeys) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    SettingsStore background;
    SettingsStore foreground;
    ASSERT_TRUE(background.Load(path));
    ASSERT_TRUE(foreground.Load(path));
    background.WriteInBackground();
    constexpr int kRounds = 200;
    for (int i = 1; i <= kRounds; ++i) {
        background.SetInt("Background", i);
        background.SetText(("book" + std::to_string(i % 7) + "_notes").c_str(), String8("b"));
        ASSERT_TRUE(background.Save());
        foreground.SetInt("Foreground", i);
        if (i == 1) foreground.SetText("Gone", String8("soon"));
        if (i == kRounds / 2) foreground.Remove("Gone");
        ASSERT_TRUE(foreground.Save()) << foreground.Problem();
    }
    background.WriteInForeground();
    SettingsStore disk;
    ASSERT_TRUE(disk.Load(path));
    EXPECT_EQ(disk.GetInt("Background", 0), kRounds);
    EXPECT_EQ(disk.GetInt("Foreground", 0), kRounds);
    for (int book = 0; book < 7; ++book) {
        const std::string key = "book" + std::to_string(book) + "_notes";
        EXPECT_TRUE(disk.Contains(key.c_str())) << key;
    }
    EXPECT_FALSE(disk.Contains("Gone"));  // removed by the one that set it, never brought back
    // The background store took the foreground's values from the file it merged them into.
    background.SetInt("Last", 1);
    ASSERT_TRUE(background.Save());
    EXPECT_EQ(background.GetInt("Foreground", 0), kRounds);
    EXPECT_EQ(CountFiles(RootOf(temp), "settings.json.broken-"), 0);
}

}  // namespace

namespace {

// Written on the store's own thread, as the desktop program writes them: a run of saves ends
// with the newest text on disk and the file known as the store's own; a write that fails
// leaves the changes dirty and says why, and the next save that succeeds writes them.
TEST(SettingsStoreBackground, SavesReachTheDiskNewestLastAndFailuresStayDirty) {
    ScratchFolder temp;
    const std::string folder = RootOf(temp) + "/config";
    const std::string path = folder + "/settings.json";
    SettingsStore store;
    ASSERT_TRUE(store.Load(path));
    store.WriteInBackground();
    EXPECT_TRUE(store.WritesInBackground());
    for (int turn = 0; turn < 100; ++turn) {
        store.SetInt("Turn", turn);
        store.SetText("Position", String8(("page " + std::to_string(turn)).c_str()));
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
    }
    EXPECT_TRUE(store.Reload());  // waits for the writer; our own file is not read again
    EXPECT_TRUE(store.IsOwnFile());
    EXPECT_EQ(store.TakeBackgroundResult(), std::optional<std::string>(""));
    EXPECT_EQ(store.TakeBackgroundResult(), std::nullopt);  // taken once
    {
        SettingsStore disk;
        ASSERT_TRUE(disk.Load(path));
        EXPECT_EQ(disk.GetInt("Turn", -1), 99);
        String8 position;
        disk.GetText("Position", position, String8());
        EXPECT_STREQ(position.Text(), "page 99");
    }

    // The folder became a file: the write fails, the change stays.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(WriteWholeFile(folder, "not a folder"));
    store.SetInt("Turn", 100);
    EXPECT_TRUE(store.Save());  // handed over; the outcome comes later
    EXPECT_FALSE(store.Reload());
    const std::optional<std::string> failed = store.TakeBackgroundResult();
    ASSERT_TRUE(failed.has_value());
    EXPECT_NE(failed->find("could not be created"), std::string::npos) << *failed;
    EXPECT_EQ(store.Problem(), *failed);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("Turn", -1), 100);
    EXPECT_EQ(ReadWholeFile(folder), "not a folder");

    // Writable again: the next save writes the change, and the store goes back to writing on
    // the caller's thread once the writer ended.
    std::filesystem::remove(folder);
    EXPECT_TRUE(store.Save());
    store.WriteInForeground();
    EXPECT_FALSE(store.WritesInBackground());
    EXPECT_FALSE(store.IsDirty());
    SettingsStore disk;
    ASSERT_TRUE(disk.Load(path));
    EXPECT_EQ(disk.GetInt("Turn", -1), 100);
}

// Whether a thread of this process waits for the lock of the file of that inode (a blocked
// request in the kernel's list of locks: "N: -> FLOCK ADVISORY WRITE pid dev:inode ...").
bool WaitsForLock(ino_t inode) {
    std::ifstream locks("/proc/locks");
    const std::string pid = " " + std::to_string(getpid()) + " ";
    const std::string file = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(pid) != std::string::npos &&
            line.find(file) != std::string::npos)
            return true;
    }
    return false;
}

// Issue 98: page turns stalled for up to 1.5 s on a busy machine. Each turn hands the settings
// to the writer, and the check of the file the main thread makes 0.5 s after the file last
// changed waited for the write under way (its sync). With a write held up (here by another
// program holding the settings' lock), the store answers that the file is its own without
// waiting; once the write ended, another program's file is told apart again.
TEST(SettingsStoreBackground, OwnFileIsAnsweredWithoutWaitingForAWriteUnderWay) {
    ScratchFolder temp;
    const std::string path = RootOf(temp) + "/settings.json";
    SettingsStore store;
    ASSERT_TRUE(store.Load(path));
    store.WriteInBackground();
    store.SetInt("Turn", 1);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Reload());  // the first write ended
    const int other = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    struct stat info {};
    ASSERT_EQ(fstat(other, &info), 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    store.SetInt("Turn", 2);
    ASSERT_TRUE(store.Save());
    for (int look = 0; look < 20000 && !WaitsForLock(info.st_ino); ++look) usleep(500);
    ASSERT_TRUE(WaitsForLock(info.st_ino)) << "the writer never asked for the lock";

    std::promise<bool> answer;
    std::future<bool> answered = answer.get_future();
    std::thread asker([&store, &answer] { answer.set_value(store.IsOwnFile()); });
    // A guard against a check that waits until the lock goes, not a time the store must keep.
    const bool ready = answered.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    close(other);  // the write goes on
    asker.join();
    EXPECT_TRUE(ready) << "the check waited for the write held up";
    EXPECT_TRUE(answered.get());

    ASSERT_TRUE(store.Reload());  // waits for the writer; our own file is not read again
    EXPECT_TRUE(store.IsOwnFile());
    EXPECT_EQ(store.TakeBackgroundResult(), std::optional<std::string>(""));
    ASSERT_TRUE(WriteWholeFile(path + ".new", "{\"Turn\": 7}"));
    ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
    EXPECT_FALSE(store.IsOwnFile());
    EXPECT_TRUE(store.Reload());
    EXPECT_EQ(store.GetInt("Turn", 0), 7);
}

}  // namespace
