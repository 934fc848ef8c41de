// Shared set-up of the library-file tests: the core pieces the game readers and writers need,
// fake platform folders pointing into a scratch folder, a file store per test, and recording
// observers and progress objects that log what they are told.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/String8.h"
#include "support/FakeHooks.h"
#include "support/ScratchFolder.h"
#include "tabs/FileArray.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfoObserver.h"
#include "tabs/FileProgressDialog.h"
#include "tabs/FileStore.h"

class FileInfo;
class Node;

// Builds the core pieces once and answers the fake file hooks (documents and resources folders).
FakeFileHooks& EnsureTabsEnvironment();
// The core set up, its documents and resources folders inside scratch (both created), and no
// queued message.
void UseScratchFolders(const ScratchFolder& scratch);
// Uses the scratch folders and copies the real game at source into them as game.sgf; the path
// of the copy, or empty when the game is not installed.
std::string CopyRealGame(const ScratchFolder& scratch, const char* source);
// Writes the real games of goban-original-games named in names (file names in its folder),
// one after another, into one collection file of scratch; its path, or empty when any of them
// is not installed.
std::string WriteRealCollection(const ScratchFolder& scratch, const std::vector<const char*>& names);

// A scratch folder with "documents" and "resources" below it, installed as the folders of the
// file hooks, and a fresh file store; the alert queue starts empty.
class LibraryFilesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A path inside the scratch folder.
    std::string Path(const std::string& name) const { return scratch.Path(name); }
    std::string Documents() const { return scratch.Path("documents"); }
    std::string Resources() const { return scratch.Path("resources"); }
    // Writes bytes to name in the scratch folder and answers its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    // Opens path in the store (expecting it to load); its record, null when it does not load.
    FileInfo* Open(const std::string& path);

    ScratchFolder scratch;
    std::unique_ptr<FileStore> store;
};

// Logs every notice as one line ("added GN", "modified 1", "will GN" ...), naming games by GN.
class RecordingObserver : public FileInfoObserver {
  public:
    explicit RecordingObserver(std::string name = "") : m_name(std::move(name)) {}
    void ModifiedChanged(FileInfo* file, bool flag) override;
    void EnabledChanged(FileInfo* file, bool flag, FileProgressDialog* progress) override;
    void FileSaved(FileInfo* file) override;
    void FileLoaded(FileInfo* file, FileProgressDialog* progress) override;
    void FileClosing(FileInfo* file) override;
    bool IsGameBusy(int) override { return false; }
    void NodeNotice1(Node* node, bool flag) override;
    void NodeNotice2(bool flag, Node* node) override;
    void NodeNotice3(Node* node, bool flag) override;
    void GameRemoved(Node* root) override;
    void GameAdded(Node* root) override;
    void GamesRemoved(const std::vector<Node*>& roots) override;
    void GamesAdded(const std::vector<Node*>& roots) override;
    void NodeChanged(Node* node) override;
    void TreeChanged(Node* node) override;
    void GameWillChange(Node* root) override;
    void GameDidChange(Node* root) override;
    void GameInfoChanged(Node* node) override;
    void AllGamesChanged() override;
    void Rebuild(FileProgressDialog*) override { Log("rebuild"); }
    void Resort() override { Log("resort"); }
    void Clear() override { Log("clear"); }
    void RebuildAfterBusy(FileProgressDialog*) override { Log("rebuild-after-busy"); }
    bool IsBusy() override { return m_busy > 0; }
    bool AddBusy(int delta) override;
    bool AllowsSave() override { return true; }

    std::vector<std::string> log;

  private:
    void Log(const std::string& line) { log.push_back(m_name.empty() ? line : m_name + ": " + line); }
    std::string m_name;  // prefixed to each line when not empty
    int m_busy = 0;      // busy count
};

// Logs the file-list notices ("count 4", "row 2", "rows 1..3").
class RecordingArrayObserver : public FileArrayObserver {
  public:
    void RowChanged(int row) override { log.push_back("row " + std::to_string(row)); }
    void RowsChanged(int first, int last) override {
        log.push_back("rows " + std::to_string(first) + ".." + std::to_string(last));
    }
    void CountChanged(int count) override { log.push_back("count " + std::to_string(count)); }
    std::vector<std::string> log;
};

// A progress object whose poll asks to stop once stopAtFiles files are done (never when -1),
// and which records its refreshes.
class TestProgress : public FileProgressDialog {
  public:
    bool Poll() override { return stopAtFiles >= 0 && filesDone >= stopAtFiles; }
    void SetProgressText(const String8& text) override { texts.emplace_back(text.Text()); }
    void ShowProgress(int done, int total, int) override {
        shown.push_back(std::to_string(done) + "/" + std::to_string(total));
        if (onShow) onShow();
    }
    int stopAtFiles = -1;
    std::vector<std::string> texts;
    std::vector<std::string> shown;
    std::function<void()> onShow;  // called at each refresh (a test may throw from it)
};

// The game name (GN) of a root, or "?".
std::string GameName(Node* root);
// A root with GN name and a few moves, owned by the caller.
Node* NewGame(const std::string& name, int moves = 3);
// An SGF collection text of count games named prefix1, prefix2, ..., each with a few moves.
std::string CollectionText(int count, const std::string& prefix = "g");
// The SGF text of one game written alone (for comparisons).
std::string GameText(Node* root);
// The alert records queued now, as "id|text|kind" lines; the queue is emptied.
std::vector<std::string> TakeAlerts();

// LibraryFilesTest with a file group whose game group is a recording observer.
class GroupFilesTest : public LibraryFilesTest {
  protected:
    void SetUp() override {
        LibraryFilesTest::SetUp();
        group = std::make_unique<FileGroup>(store.get());
        group->SetObserver(&observer);
    }
    void TearDown() override {
        group.reset();
        LibraryFilesTest::TearDown();
    }
    RecordingObserver observer;
    std::unique_ptr<FileGroup> group;
};
