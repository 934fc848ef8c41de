// A save killed before it finished leaves its temporary file; the next save of that file, or
// opening it, removes it. Only temporaries of the program's own form whose process is gone go.
// A save writes only a plain file, or through a link to one: a folder, a FIFO, a socket or a
// device (or a link to one) is refused and left as it was.
#include "foundation/ReplacementFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/FileNodes.h"
#include "support/ScratchFolder.h"

namespace {

// The pid of a process that has ended (a child that exited and was reaped).
long EndedPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return long(child);
}

// Saves path in a child process that dies with SIGKILL after writing bytes into the temporary
// file, before the save could put it in place.
void SaveKilled(const std::string& path, const std::string& bytes) {
    const pid_t child = fork();
    if (child == 0) {
        ReplacementFile file;
        if (file.Open(String8(path.c_str()))) {
            std::fwrite(bytes.data(), 1, bytes.size(), file.File());
            std::fflush(file.File());
        }
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

bool HasTemporary(const std::vector<std::string>& entries) {
    return std::any_of(entries.begin(), entries.end(), [](const std::string& e) {
        return e.rfind(".games.sgf.", 0) == 0 && e.size() > 4 && e.compare(e.size() - 4, 4, ".tmp") == 0;
    });
}

TEST(ReplacementFileTest, AKilledSaveLeavesNothingAfterTheNextSaveOrOpen) {
    for (const bool bySave : {true, false}) {
        ScratchFolder folder;
        const std::string path = folder.Path("games.sgf");
        ASSERT_TRUE(WriteWholeFile(path, "(;GM[1])"));
        SaveKilled(path, std::string(1 << 20, 'x'));
        ASSERT_TRUE(HasTemporary(folder.Entries()));
        EXPECT_EQ(ReadWholeFile(path), "(;GM[1])");  // the original is intact
        // Files that are not this file's temporaries of an ended process stay.
        const std::string dead = std::to_string(EndedPid());
        const std::string live = std::to_string(long(getppid()));
        const std::vector<std::string> kept = {
            ".games.sgf." + live + ".1.tmp",   // its process still runs
            ".other.sgf." + dead + ".1.tmp",   // another file's
            ".games.sgf." + dead + ".x.tmp",   // not of the program's form
            "games.sgf." + dead + ".1.tmp",    // not hidden
            ".games.sgf." + dead + ".1.tmp.keep",
        };
        for (const std::string& name : kept) ASSERT_TRUE(WriteWholeFile(folder.Path(name), "x"));
        if (bySave) {
            ASSERT_TRUE(ReplacementFile::WriteWhole(String8(path.c_str()), "(;GM[1]C[new])"));
        } else {
            EXPECT_EQ(ReplacementFile::RemoveStaleTemporariesOf(String8(path.c_str())), 1);
        }
        std::vector<std::string> expected = kept;
        expected.push_back("games.sgf");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder.Entries(), expected) << (bySave ? "save" : "open");
    }
}

// Saves over each kind of node, by its name and through a link; only a plain file is written.
void CheckSavesOver(const std::vector<FileNode>& kinds) {
    for (const FileNode kind : kinds) {
        for (const bool throughLink : {false, true}) {
            ScratchFolder folder;
            const std::string node = folder.Path("node");
            ASSERT_TRUE(MakeFileNode(kind, node)) << FileNodeName(kind);
            const mode_t type = FileTypeAt(node);
            std::string path = node;
            if (throughLink) {
                path = folder.Path("settings.json");
                ASSERT_EQ(symlink(node.c_str(), path.c_str()), 0);
            }
            const std::vector<std::string> before = folder.Entries();
            errno = 0;
            const bool saved = ReplacementFile::WriteWhole(String8(path.c_str()), "new");
            const std::string where = std::string(FileNodeName(kind)) + (throughLink ? " by link" : "");
            EXPECT_EQ(saved, kind == FileNode::kPlain) << where;
            EXPECT_EQ(FileTypeAt(node), type) << where;  // never replaced by a plain file
            if (throughLink) {
                EXPECT_EQ(FileTypeAt(path), mode_t(S_IFLNK)) << where;
            }
            EXPECT_EQ(folder.Entries(), before) << where;  // no temporary file left
            if (kind == FileNode::kPlain) {
                EXPECT_EQ(ReadWholeFile(node), "new") << where;
            } else {
                EXPECT_EQ(errno, ReplacementFile::kNotAPlainFile) << where;
                EXPECT_NE(std::string(ReplacementFile::FailureText(errno)).find("not a plain file"),
                          std::string::npos);
            }
        }
    }
}

// A save through a link to a device used to rename its new file over the device node.
TEST(ReplacementFileTest, OnlyAPlainFileOrALinkToOneIsReplaced) {
    CheckSavesOver({FileNode::kPlain, FileNode::kFolder, FileNode::kFifo, FileNode::kSocket});
}

TEST(ReplacementFileTest, ADeviceOrALinkToOneIsNeverReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    CheckSavesOver({FileNode::kDevice});
}

// The name may be taken by something else while the new file is written: the commit refuses it.
TEST(ReplacementFileTest, ANodePutInPlaceDuringTheSaveIsNotReplaced) {
    for (const FileNode kind : {FileNode::kFifo, FileNode::kFolder}) {
        ScratchFolder folder;
        const std::string path = folder.Path("settings.json");
        ASSERT_TRUE(WriteWholeFile(path, "old"));
        ReplacementFile file;
        ASSERT_TRUE(file.Open(String8(path.c_str())));
        ASSERT_EQ(std::fputs("new", file.File()), 1);
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_TRUE(MakeFileNode(kind, path));
        EXPECT_FALSE(file.Commit()) << FileNodeName(kind);
        EXPECT_EQ(errno, ReplacementFile::kNotAPlainFile) << FileNodeName(kind);
        EXPECT_EQ(FileTypeAt(path), kind == FileNode::kFifo ? mode_t(S_IFIFO) : mode_t(S_IFDIR));
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"settings.json"}) << FileNodeName(kind);
    }
}

}  // namespace
