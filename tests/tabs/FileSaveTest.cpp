// Loading and saving through the file store: round trips of plain SGF, collections (".kvc") and
// compressed files, the file format option, and saves that fail: the old bytes stay, the file
// says saveFailed, an alert is posted with or without a progress object, and the answer is false.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "TabsTestEnv.h"
#include "board/ScopedOption.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "support/ScopedEnv.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"

namespace {

using Lines = std::vector<std::string>;

class FileSaveTest : public LibraryFilesTest {
  protected:
    // The text of every game of path as read by a fresh store.
    Lines GameTextsInFreshStore(const std::string& path, FileInfo** reopened = nullptr) {
        store = std::make_unique<FileStore>();
        FileInfo* file = Open(path);
        if (reopened != nullptr) *reopened = file;
        Lines texts;
        if (file != nullptr)
            for (Node* root : file->games) texts.push_back(GameText(root));
        return texts;
    }
    static Lines GameTexts(const FileInfo* file) {
        Lines texts;
        for (Node* root : file->games) texts.push_back(GameText(root));
        return texts;
    }
};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(FileSaveTest, PlainFileRoundTripKeepsGamesAndTheTextBefore) {
    ScopedOption keep(kOptionKeepTextBeforeSGF, 1);
    const std::string path = WriteFile("plain.sgf", "Commentary before the games\n" + CollectionText(4));
    FileInfo* file = Open(path);
    ASSERT_EQ(file->GameCount(), 4);
    EXPECT_FALSE(file->compact);
    EXPECT_FALSE(file->compressed);
    const Lines before = GameTexts(file);
    RecordingObserver observer;
    file->AddObserver(&observer, nullptr);
    file->SetModified(true);
    ASSERT_TRUE(file->Save(nullptr, false));
    EXPECT_FALSE(file->modified);
    EXPECT_FALSE(file->saveFailed);
    EXPECT_EQ(observer.log, (Lines{"loaded plain.sgf", "modified plain.sgf 1", "modified plain.sgf 0",
                                   "saved plain.sgf"}));
    const std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes.rfind("Commentary before the games", 0), 0u);
    EXPECT_EQ(Count(bytes, "AP["), 4u);  // not compact: every game
    EXPECT_EQ(GameTextsInFreshStore(path), before);
}

TEST_F(FileSaveTest, CollectionIsWrittenCompactWithTheApplicationOnTheFirstGameOnly) {
    const std::string plain = WriteFile("c.sgf", CollectionText(5));
    const std::string path = WriteFile("c.KVC", CollectionText(5));
    FileInfo* file = Open(path);
    EXPECT_TRUE(file->compact);  // the extension in capitals counts
    const Lines before = GameTexts(file);
    ASSERT_TRUE(file->Save(nullptr, false));
    const std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(Count(bytes, "AP["), 1u);
    EXPECT_LT(bytes.find("AP["), bytes.find("GN[c2]"));
    FileInfo* other = Open(plain);
    ASSERT_TRUE(other->Save(nullptr, false));
    EXPECT_LT(bytes.size(), ReadWholeFile(plain).size());  // the move runs are compact
    FileInfo* reopened = nullptr;
    EXPECT_EQ(GameTextsInFreshStore(path, &reopened), before);
    EXPECT_TRUE(reopened->compact);
}

// The compressed form: a "Data002 " line, then a zlib stream that pigz inflates on its own to
// the same SGF text a plain save writes.
TEST_F(FileSaveTest, CompressedFileIsADataLineThenAZlibStreamOfThePlainText) {
    if (std::system("pigz --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pigz is not installed";
    }
    const std::string plain = WriteFile("plain.sgf", CollectionText(6));
    const std::string path = WriteFile("packed.sgf", CollectionText(6));
    FileInfo* reference = Open(plain);
    ASSERT_TRUE(reference->Save(nullptr, false));
    FileInfo* file = Open(path);
    file->compressed = true;
    ASSERT_TRUE(file->Save(nullptr, false));
    const std::string bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.rfind("Data002 ", 0), 0u);
    const size_t lineEnd = bytes.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    ASSERT_TRUE(WriteWholeFile(Path("stream.zz"), bytes.substr(lineEnd + 1)));
    const std::string command = "pigz -d -z -c '" + Path("stream.zz") + "' > '" + Path("inflated.sgf") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadWholeFile(Path("inflated.sgf")), ReadWholeFile(plain));

    const Lines before = GameTexts(file);
    FileInfo* reopened = nullptr;
    EXPECT_EQ(GameTextsInFreshStore(path, &reopened), before);
    EXPECT_TRUE(reopened->compressed);
    EXPECT_FALSE(reopened->compact);  // compressed but not named ".kvc"
    // The "Data" line makes the games a protected collection.
    EXPECT_NE(Node::FlagsOf(reopened->games[0]) & kNodeCollectionGame, 0u);
}

TEST_F(FileSaveTest, OpenedSgfGamesAreNoProtectedCollection) {
    FileInfo* file = Open(WriteFile("plain.sgf", CollectionText(2)));
    for (Node* root : file->games) {
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
            EXPECT_EQ(Node::FlagsOf(n) & kNodeCollectionGame, 0u);
    }
}

TEST_F(FileSaveTest, FileFormatOptionTwoWritesFormatFourInEveryGame) {
    std::string text = CollectionText(3);
    for (size_t at = text.find("FF[4]"); at != std::string::npos; at = text.find("FF[4]", at))
        text.replace(at, 5, "FF[3]");
    const struct {
        int option;
        size_t ff4;
        size_t ff3;
    } cases[] = {{2, 3, 0}, {0, 0, 3}, {-2, 0, 3}};
    for (const auto& c : cases) {
        ScopedOption format(kOptFileFormat, c.option);
        const std::string path = WriteFile("ff" + std::to_string(c.option + 2) + ".sgf", text);
        FileInfo* file = Open(path);
        ASSERT_TRUE(file->Save(nullptr, false));
        const std::string bytes = ReadWholeFile(path);
        EXPECT_EQ(Count(bytes, "FF[4]"), c.ff4) << c.option;
        EXPECT_EQ(Count(bytes, "FF[3]"), c.ff3) << c.option;
    }
}

// --- Failed saves --------------------------------------------------------------------------

// While it lives, the process has the file permissions of an ordinary user (root passes every
// permission check).
class OrdinaryUser {
  public:
    OrdinaryUser() {
        if (geteuid() == 0) m_switched = seteuid(65534) == 0;
    }
    ~OrdinaryUser() {
        if (m_switched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    bool Ready() const { return geteuid() != 0; }

  private:
    bool m_switched = false;  // the effective user was changed and is restored
};

TEST_F(FileSaveTest, ReadOnlyFolderKeepsTheOldFileAndWarns) {
    const std::string path = WriteFile("locked/g.sgf", CollectionText(3));
    const std::string old = ReadWholeFile(path);
    FileInfo* file = Open(path);
    chmod(RootOf(scratch).c_str(), 0755);
    chmod(Path("locked").c_str(), 0555);
    bool saved = true;
    {
        OrdinaryUser user;
        if (!user.Ready()) {
            GTEST_SKIP() << "cannot drop the permissions of root";
        }
        saved = file->Save(nullptr, false);
    }
    chmod(Path("locked").c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(file->saveFailed);
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(TakeAlerts(), (Lines{std::to_string(kStrAlertCannotWriteFile) + "|" + path + "|4"}));
}

TEST_F(FileSaveTest, TargetReplacedByAFolderIsLeftAlone) {
    const std::string path = WriteFile("g.sgf", CollectionText(3));
    FileInfo* file = Open(path);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    WriteFile("g.sgf/inside.txt", "kept");
    EXPECT_FALSE(file->Save(nullptr, false));
    EXPECT_TRUE(file->saveFailed);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(ReadWholeFile(path + "/inside.txt"), "kept");
    EXPECT_EQ(TakeAlerts().size(), 1u);
}

// A write error part-way (the file size limit of the process): nothing of the new text reaches
// the file.
TEST_F(FileSaveTest, WriteErrorPartWayKeepsTheOldBytes) {
    const std::string path = WriteFile("big.sgf", CollectionText(3000));
    const std::string old = ReadWholeFile(path);
    FileInfo* file = Open(path);
    Node::SetText(file->games[0], prop::gameComment, String8("changed"));
    ASSERT_GT(old.size(), 100000u);
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 40000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool result = file->Save(nullptr, false);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_FALSE(result);
    EXPECT_TRUE(file->saveFailed);
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(TakeAlerts(), (Lines{std::to_string(kStrAlertCannotSaveFile) + "|" + path + "|1"}));
    // The next save that can write succeeds and clears the flag.
    EXPECT_TRUE(file->Save(nullptr, false));
    EXPECT_FALSE(file->saveFailed);
    EXPECT_NE(ReadWholeFile(path), old);
}

TEST_F(FileSaveTest, ExceptionWhileWritingKeepsTheOldBytes) {
    const std::string path = WriteFile("g.sgf", CollectionText(5));
    const std::string old = ReadWholeFile(path);
    FileInfo* file = Open(path);
    Node::SetText(file->games[0], prop::gameComment, String8("changed"));
    TestProgress progress;
    progress.onShow = [] { throw std::runtime_error("display failed"); };
    EXPECT_FALSE(file->Save(&progress, false));
    EXPECT_TRUE(file->saveFailed);
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(TakeAlerts().size(), 1u);
    const std::vector<std::string> entries = scratch.Entries();
    EXPECT_EQ(entries.size(), 3u) << "a temporary file was left behind";  // documents, g.sgf, resources
}

TEST_F(FileSaveTest, FileWithoutGamesIsNotSaved) {
    const int index = store->AddFile(String8(Path("none.sgf").c_str()), true);
    FileInfo* file = store->GetFile(index);
    EXPECT_FALSE(file->Save(nullptr, false));
    EXPECT_TRUE(file->saveFailed);
    EXPECT_FALSE(std::filesystem::exists(Path("none.sgf")));
    EXPECT_EQ(TakeAlerts(), (Lines{std::to_string(kStrAlertFileWithoutGames) + "|" + Path("none.sgf") + "|1"}));
}

// A failure is reported once however often it repeats (saves without a dialog: autosave).
TEST_F(FileSaveTest, RepeatedFailuresPostOneAlert) {
    const std::string path = WriteFile("g.sgf", CollectionText(2));
    FileInfo* file = Open(path);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    TestProgress progress;
    EXPECT_FALSE(file->Save(nullptr, false));
    EXPECT_FALSE(file->Save(&progress, false));
    EXPECT_FALSE(file->Save(nullptr, false));
    EXPECT_EQ(TakeAlerts().size(), 1u);
}

}  // namespace
