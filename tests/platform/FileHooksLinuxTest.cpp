#include "platform/FileHooksLinux.h"

#include "support/ScopedEnv.h"
#include "support/StdText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

bool IsFolder(const std::string& path) {
    return std::filesystem::is_directory(path);
}

TEST(XdgFolders, EnvironmentRedirectsEveryFolder) {
    ScratchFolder temp;
    const std::string base = RootOf(temp);
    {
        ScopedEnv config("FOLIANS_CONFIG_DIR", base + "/config/");
        ScopedEnv data("FOLIANS_DATA_DIR", base + "/data");
        ScopedEnv docs("FOLIANS_DOCUMENTS_DIR", base + "/docs");
        ScopedEnv res("FOLIANS_RESOURCE_DIR", base + "/res");
        ScopedEnv tmp("TMPDIR", base + "/tmp");
        XdgFolders f = XdgFolders::FromEnvironment();
        EXPECT_EQ(f.settings, base + "/config");
        EXPECT_EQ(f.applicationSupport, base + "/data");
        EXPECT_EQ(f.documents, base + "/docs");
        EXPECT_EQ(f.resources, base + "/res");
        EXPECT_EQ(f.temp, base + "/tmp");
    }
    {
        ScopedEnv config("FOLIANS_CONFIG_DIR", std::nullopt);
        ScopedEnv data("FOLIANS_DATA_DIR", std::nullopt);
        ScopedEnv docs("FOLIANS_DOCUMENTS_DIR", std::nullopt);
        ScopedEnv xdgDocs("XDG_DOCUMENTS_DIR", std::nullopt);
        ScopedEnv home("HOME", base + "/home");
        ScopedEnv xdgConfig("XDG_CONFIG_HOME", base + "/xdgconfig");
        ScopedEnv xdgData("XDG_DATA_HOME", "relative/is/ignored");
        ASSERT_TRUE(std::filesystem::create_directories(base + "/xdgconfig"));
        ASSERT_TRUE(WriteWholeFile(base + "/xdgconfig/user-dirs.dirs",
                                   "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
        XdgFolders f = XdgFolders::FromEnvironment();
        EXPECT_EQ(f.settings, base + "/xdgconfig/folians");
        EXPECT_EQ(f.applicationSupport, base + "/home/.local/share/folians");
        EXPECT_EQ(f.documents, base + "/home/Dokumente");
    }
}

TEST(XdgFolders, UserDirsParsing) {
    struct Case {
        const char* text;
        const char* documents;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/h/Documents"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"  XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/h/b"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", ""},
        {"", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(DocumentsFolderFromUserDirs(cases[i].text, "/h"), cases[i].documents)
            << "case " << i;
}

TEST(FileHooksLinux, FoldersAreCreatedWhenFirstNeeded) {
    ScratchFolder temp;
    XdgFolders f;
    f.settings = RootOf(temp) + "/config/folians";
    f.applicationSupport = RootOf(temp) + "/share/folians";
    f.documents = RootOf(temp) + "/Documents";
    f.resources = RootOf(temp) + "/res";
    f.temp = RootOf(temp);
    FileHooksLinux hooks(f);
    EXPECT_EQ(gFileHooks, &hooks);
    EXPECT_FALSE(IsFolder(f.settings));
    EXPECT_FALSE(IsFolder(f.documents));
    EXPECT_EQ(Str(hooks.GetDataFolder()), f.settings);
    EXPECT_TRUE(IsFolder(f.settings));
    EXPECT_EQ(Str(hooks.GetDocumentsFolder()), f.documents);
    EXPECT_TRUE(IsFolder(f.documents));
    EXPECT_EQ(Str(hooks.GetApplicationSupportFolder()), f.applicationSupport);
    EXPECT_TRUE(IsFolder(f.applicationSupport));
    EXPECT_EQ(Str(hooks.GetResourceFolder()), f.resources);
    EXPECT_FALSE(IsFolder(f.resources));  // read-only resources are never created
    hooks.MakeFolder(String8((RootOf(temp) + "/a/b/c").c_str()));
    EXPECT_TRUE(IsFolder(RootOf(temp) + "/a/b/c"));
    ASSERT_TRUE(WriteWholeFile(RootOf(temp) + "/plain", "x"));
    hooks.MakeFolder(String8((RootOf(temp) + "/plain").c_str()));  // an existing file stays
    EXPECT_FALSE(IsFolder(RootOf(temp) + "/plain"));
}

TEST(FileHooksLinux, FolderScanVisitsEveryEntryOnce) {
    ScratchFolder temp;
    const std::string root = RootOf(temp) + "/root";
    std::filesystem::create_directories(root + "/sub/deeper");
    WriteWholeFile(root + "/a.sgf", "");
    WriteWholeFile(root + "/sub/b.sgf", "");
    WriteWholeFile(root + "/sub/deeper/c.sgf", "");
    XdgFolders f;
    FileHooksLinux hooks(f);
    String8 entry;
    EXPECT_FALSE(hooks.NextFolderEntry(entry));  // no scan open
    hooks.BeginFolderScan(String8((root + "/").c_str()));
    hooks.BeginFolderScan(String8("/ignored/while/scanning"));
    std::set<std::string> seen;
    while (hooks.NextFolderEntry(entry)) EXPECT_TRUE(seen.insert(Str(entry)).second);
    EXPECT_EQ(seen, (std::set<std::string>{root + "/a.sgf", root + "/sub", root + "/sub/b.sgf",
                                           root + "/sub/deeper", root + "/sub/deeper/c.sgf"}));
    EXPECT_FALSE(hooks.NextFolderEntry(entry));  // the scan closed at its end
    hooks.BeginFolderScan(String8((RootOf(temp) + "/missing").c_str()));
    EXPECT_FALSE(hooks.NextFolderEntry(entry));
    hooks.BeginFolderScan(String8(root.c_str()));  // a new scan after the end
    int count = 0;
    while (hooks.NextFolderEntry(entry)) ++count;
    EXPECT_EQ(count, 5);
}

}  // namespace
