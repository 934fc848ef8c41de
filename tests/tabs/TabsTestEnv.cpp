#include "TabsTestEnv.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"
#include "tree/Property.h"

FakeFileHooks& EnsureTabsEnvironment() {
    static FakeFileHooks* fileHooks = [] {
        static TextHooksLinux textHooks;
        static FakeSystemHooks systemHooks;
        static FakeFileHooks hooks;
        EXPECT_TRUE(Property::RegisterAll());
        InitTextModule(9, String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), String8(), String8());
        // Every option with its registered default, as the program starts.
        static Options options;
        if (Options::NumOptions() == 0) options.RegisterOptions();
        Options::SetInt(98, 0x08000100);  // DefaultEncoding: UTF-8
        return &hooks;
    }();
    return *fileHooks;
}

void UseScratchFolders(const ScratchFolder& scratch) {
    FakeFileHooks& hooks = EnsureTabsEnvironment();
    std::filesystem::create_directories(scratch.Path("documents"));
    std::filesystem::create_directories(scratch.Path("resources"));
    hooks.documents = scratch.Path("documents").c_str();
    hooks.resources = scratch.Path("resources").c_str();
    AlertQueue::Clear();
}

void LibraryFilesTest::SetUp() {
    FakeFileHooks& hooks = EnsureTabsEnvironment();
    std::filesystem::create_directories(Documents());
    std::filesystem::create_directories(Resources());
    hooks.documents = Documents().c_str();
    hooks.resources = Resources().c_str();
    AlertQueue::Clear();
    store = std::make_unique<FileStore>();
}

void LibraryFilesTest::TearDown() {
    store.reset();
    AlertQueue::Clear();
}

std::string LibraryFilesTest::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(WriteWholeFile(path, bytes)) << path;
    return path;
}

FileInfo* LibraryFilesTest::Open(const std::string& path) {
    bool found = false;
    const int index = store->OpenFile(String8(path.c_str()), nullptr, found);
    EXPECT_NE(index, -1) << path;
    return store->GetFile(index);
}

namespace {

std::string FileName(FileInfo* file) {
    String8 name;
    file->GetFileName(name);
    return name.Text();
}

}  // namespace

std::string GameName(Node* root) {
    String8 name;
    if (root == nullptr || !Node::GetText(Node::Root(root), prop::gameName, name)) return "?";
    return name.Text();
}

void RecordingObserver::ModifiedChanged(FileInfo* file, bool flag) {
    Log("modified " + FileName(file) + " " + std::to_string(flag));
}
void RecordingObserver::EnabledChanged(FileInfo* file, bool flag, FileProgressDialog*) {
    Log("enabled " + FileName(file) + " " + std::to_string(flag));
}
void RecordingObserver::FileSaved(FileInfo* file) { Log("saved " + FileName(file)); }
void RecordingObserver::FileLoaded(FileInfo* file, FileProgressDialog*) {
    Log("loaded " + FileName(file));
}
void RecordingObserver::FileClosing(FileInfo* file) { Log("closing " + FileName(file)); }
void RecordingObserver::NodeNotice1(Node* node, bool flag) {
    Log("notice1 " + GameName(node) + " " + std::to_string(flag));
}
void RecordingObserver::NodeNotice2(bool flag, Node* node) {
    Log("notice2 " + std::to_string(flag) + " " + GameName(node));
}
void RecordingObserver::NodeNotice3(Node* node, bool flag) {
    Log("notice3 " + GameName(node) + " " + std::to_string(flag));
}
void RecordingObserver::GameRemoved(Node* root) { Log("removed " + GameName(root)); }
void RecordingObserver::GameAdded(Node* root) { Log("added " + GameName(root)); }
void RecordingObserver::GamesRemoved(const std::vector<Node*>& roots) {
    Log("removed-bulk " + std::to_string(roots.size()));
}
void RecordingObserver::GamesAdded(const std::vector<Node*>& roots) {
    Log("added-bulk " + std::to_string(roots.size()));
}
void RecordingObserver::NodeChanged(Node* node) { Log("node " + GameName(node)); }
void RecordingObserver::TreeChanged(Node* node) { Log("tree " + GameName(node)); }
void RecordingObserver::GameWillChange(Node* root) { Log("will " + GameName(root)); }
void RecordingObserver::GameDidChange(Node* root) { Log("did " + GameName(root)); }
void RecordingObserver::GameInfoChanged(Node* node) { Log("info " + GameName(node)); }
void RecordingObserver::AllGamesChanged() { Log("all"); }

bool RecordingObserver::AddBusy(int delta) {
    const bool was = m_busy > 0;
    m_busy += delta;
    return was != (m_busy > 0);
}

std::string CollectionText(int count, const std::string& prefix) {
    std::string text;
    static const char* const kMoves[] = {"pd", "dp", "qp", "dd", "fq", "cn", "jj", "qf"};
    for (int i = 1; i <= count; ++i) {
        text += "(;GM[1]FF[4]SZ[19]GN[" + prefix + std::to_string(i) + "]";
        for (int m = 0; m < 3 + i % 5; ++m)
            text += std::string(m % 2 ? ";W[" : ";B[") + kMoves[(i + m) % 8] + "]";
        text += ")\n";
    }
    return text;
}

Node* NewGame(const std::string& name, int moves) {
    const std::string text =
        "(;GM[1]FF[4]SZ[19]GN[" + name + "]" + std::string(";B[pd];W[dp];B[qp]").substr(0, size_t(moves) * 6) + ")";
    GameFile file(text.c_str());
    std::vector<Node*> roots;
    bool oldMarkup = false;
    file.ReadGames(roots, oldMarkup);
    EXPECT_EQ(roots.size(), 1u);
    return roots.empty() ? nullptr : roots.front();
}

std::string GameText(Node* root) {
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    EXPECT_TRUE(file.WriteGame(root, 0, false, false, false, true));
    file.Stream().Flush(true);
    const String8& out = file.Stream().OutputText();
    return std::string(out.Text(), size_t(out.Length()));
}

std::vector<std::string> TakeAlerts() {
    std::vector<std::string> out;
    AlertRecord record;
    while (AlertQueue::TakeNext(record)) {
        out.push_back(std::to_string(record.stringId) + "|" + record.text.Text() + "|" +
                      std::to_string(record.kind));
        AlertQueue::RemoveFirst();
    }
    return out;
}

std::string CopyRealGame(const ScratchFolder& scratch, const char* source) {
    UseScratchFolders(scratch);
    if (!std::filesystem::exists(source)) return std::string();
    const std::string copy = scratch.Path("game.sgf");
    std::filesystem::copy_file(source, copy);
    return copy;
}

std::string WriteRealCollection(const ScratchFolder& scratch, const std::vector<const char*>& names) {
    std::string text;
    for (const char* name : names) {
        std::ifstream in(std::string("/usr/share/goban/") + name, std::ios::binary);
        if (!in) return std::string();
        std::ostringstream all;
        all << in.rdbuf();
        text += all.str() + "\n";
    }
    const std::string path = scratch.Path("collection.sgf");
    return WriteWholeFile(path, text) ? path : std::string();
}
