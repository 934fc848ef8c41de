// Shared set-up of the game-group tests: a file group with its game group over a fresh file
// store, and recording observers of the file list, the games list and the player list that
// write every notice, with its arguments, into one log in the order received.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabsTestEnv.h"
#include "game/GamesArrayObserver.h"
#include "tabs/GameGroup.h"
#include "tabs/PlayerArray.h"
#include "tabs/PlayerArrayObserver.h"

using NoticeLines = std::vector<std::string>;

// Logs "files: count 2", "files: row 0", "files: rows 0..1".
class FileListRecorder : public FileArrayObserver {
  public:
    explicit FileListRecorder(NoticeLines* log) : m_log(log) {}
    void RowChanged(int row) override { Put("row " + std::to_string(row)); }
    void RowsChanged(int first, int last) override {
        Put("rows " + std::to_string(first) + ".." + std::to_string(last));
    }
    void CountChanged(int count) override { Put("count " + std::to_string(count)); }

  private:
    void Put(const std::string& line) { m_log->push_back("files: " + line); }
    NoticeLines* m_log;
};

// Logs "games: count 3", "games: changed 0..2", "games: tree GN 1", "games: done" ...
class GamesListRecorder : public GamesArrayObserver {
  public:
    GamesListRecorder(GamesArray* array, NoticeLines* log) : GamesArrayObserver(array), m_log(log) {}
    void GameInfoChanged(int index) override { Put("info " + std::to_string(index)); }
    void GamesChanged(int first, int last) override {
        Put("changed " + std::to_string(first) + ".." + std::to_string(last));
    }
    void CountChanged(int passCount) override { Put("count " + std::to_string(passCount)); }
    void GameSelected(int index, Node* node) override {
        Put("selected " + std::to_string(index) + " " + GameName(node));
    }
    bool IsGameBusy(int) override { return false; }
    void NodeNotice1(Node* node, bool flag) override {
        Put("notice1 " + GameName(node) + " " + std::to_string(flag));
    }
    void NodeNotice2(bool flag, Node* node) override {
        Put("notice2 " + std::to_string(flag) + " " + GameName(node));
    }
    void NodeNotice3(Node* node, bool flag) override {
        Put("notice3 " + GameName(node) + " " + std::to_string(flag));
    }
    void TreeChanged(Node* node, int index) override {
        Put("tree " + GameName(node) + " " + std::to_string(index));
    }
    void ChangesDone() override { Put("done"); }
    void GameDidChange(Node* node) override { Put("did " + GameName(node)); }
    void NodeChanged(Node* node) override { Put("node " + GameName(node)); }
    void CurrentNodeChanged(Node* node) override { Put("current " + GameName(node)); }

  private:
    void Put(const std::string& line) { m_log->push_back("games: " + line); }
    NoticeLines* m_log;
};

// Logs "players: count 2", "players: row 1", "players: rows 0..1", "players: pending 1",
// "players: removed 0", "players: inserted 0".
class PlayerListRecorder : public PlayerArrayObserver {
  public:
    explicit PlayerListRecorder(NoticeLines* log) : m_log(log) {}
    void RowChanged(int row) override { Put("row " + std::to_string(row)); }
    void RowsChanged(int first, int last) override {
        Put("rows " + std::to_string(first) + ".." + std::to_string(last));
    }
    void CountChanged(int count) override { Put("count " + std::to_string(count)); }
    void ChangesPending(bool pending) override { Put("pending " + std::to_string(pending)); }
    void RowRemoved(int row) override { Put("removed " + std::to_string(row)); }
    void RowInserted(int row) override { Put("inserted " + std::to_string(row)); }

  private:
    void Put(const std::string& line) { m_log->push_back("players: " + line); }
    NoticeLines* m_log;
};

// One SGF game text: GN name, the given root properties (such as "PB[a]PW[b]RE[B+2.5]") and
// a few moves.
std::string GameSgf(const std::string& name, const std::string& props, int size = 19);

// A file group with its game group; every list recorded into log.
class GameGroupTest : public LibraryFilesTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the SGF text as name in the scratch folder, joins it to the group (loaded) and
    // answers its file index; the log is cleared.
    int Join(const std::string& name, const std::string& sgf);
    // The log so far, emptied.
    NoticeLines Take();
    // The row of the player name; -1 when absent.
    int PlayerRow(const std::string& name) const;
    // The stats of the player name (all 0 when absent).
    PlayerStats Stats(const std::string& name) const;

    NoticeLines log;
    std::unique_ptr<FileGroup> files;
    std::unique_ptr<GameGroup> group;
    std::unique_ptr<FileListRecorder> fileList;
    std::unique_ptr<GamesListRecorder> gamesList;
    std::unique_ptr<PlayerListRecorder> playerList;
};
