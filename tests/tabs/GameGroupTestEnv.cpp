#include "GameGroupTestEnv.h"

#include "foundation/TextModule.h"
#include "foundation/StringStore.h"
#include "tabs/FileInfo.h"

std::string GameSgf(const std::string& name, const std::string& props, int size) {
    return "(;GM[1]FF[4]SZ[" + std::to_string(size) + "]GN[" + name + "]" + props +
           ";B[aa];W[ba];B[ca])\n";
}

void GameGroupTest::SetUp() {
    LibraryFilesTest::SetUp();
    files = std::make_unique<FileGroup>(store.get());
    group = std::make_unique<GameGroup>(files.get());
    fileList = std::make_unique<FileListRecorder>(&log);
    fileList->Attach(&files->Files());
    gamesList = std::make_unique<GamesListRecorder>(&group->Games(), &log);
    playerList = std::make_unique<PlayerListRecorder>(&log);
    playerList->Attach(&group->Players());
    log.clear();
}

void GameGroupTest::TearDown() {
    playerList.reset();
    gamesList.reset();
    fileList.reset();
    group.reset();
    files.reset();
    LibraryFilesTest::TearDown();
}

int GameGroupTest::Join(const std::string& name, const std::string& sgf) {
    const std::string path = WriteFile(name, sgf);
    const int index = files->OpenFile(String8(path.c_str()), nullptr, true);
    EXPECT_NE(index, -1) << name;
    log.clear();
    return index;
}

NoticeLines GameGroupTest::Take() {
    NoticeLines out;
    out.swap(log);
    return out;
}

int GameGroupTest::PlayerRow(const std::string& name) const {
    return group->Players().FindPlayer(String8(name.c_str()));
}

PlayerStats GameGroupTest::Stats(const std::string& name) const {
    const int row = PlayerRow(name);
    return row == -1 ? PlayerStats() : group->Players().StatsAt(row);
}
