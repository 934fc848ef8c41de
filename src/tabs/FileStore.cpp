#include "tabs/FileStore.h"

#include <algorithm>

#include "game/GameChangeScope.h"
#include "tabs/FileInfo.h"
#include "tabs/FileInfoObserver.h"
#include "tabs/FileProgressDialog.h"
#include "tree/GameFileHooks.h"
#include "tree/Node.h"

namespace {

FileStore* gFileStore = nullptr;

// Calls f on every observer of node's file (a copy of the ring: an observer may leave).
template <class F>
void ForEachObserverOf(const Node* node, F&& f) {
    if (node == nullptr || gFileStore == nullptr) return;
    FileInfo* file = gFileStore->GetFile(FileIndexOfNode(node));
    if (file == nullptr) return;
    const std::vector<FileInfoObserver*> ring = file->observers;
    for (FileInfoObserver* observer : ring) f(observer);
}

// A game of a file saved into its companion, as a change bracket found it: whether its moves
// were still in the database file, and then its game information.
struct CompanionGameWatch {
    Node* root;        // the game's root
    bool movesInFile;  // its moves were not read yet
    String8 info;      // its game information, kept only while movesInFile
};
std::vector<CompanionGameWatch> gCompanionWatches;  // open brackets, innermost last

FileInfo* CompanionFileOf(const Node* root) {
    if (gFileStore == nullptr) return nullptr;
    FileInfo* file = gFileStore->GetFile(FileIndexOfNode(root));
    return file != nullptr && file->SavesToCompanion() ? file : nullptr;
}

// The game information of root as member texts, without the members that only say where the
// game lies (FI, FO) and its counted moves. The copyright is the one stored: reading the moves
// of a protected collection's game marks it, and it then shows the collection's notice instead.
String8 CompanionInfoText(const Node* root) {
    String8 text;
    for (RootMemberIterator it; it.More(); it.Next()) {
        const PropID id = it.Id();
        if (id == prop::fileID || id == prop::fileOffset || id == prop::numMoves) continue;
        String8 value;
        if (id == prop::copyright) value = RootNode::GetString(root, id);
        else if (!RootNode::WriteMember(root, id, value, 4, 19, String8::kEncodingUTF8)) continue;
        text.AppendInt(id);
        text << "[" << value << "]";
    }
    return text;
}

void SendWillChange(Node* root) {
    if (CompanionFileOf(root) != nullptr) {
        const bool movesInFile = Node::MovesNotLoaded(root);
        gCompanionWatches.push_back(
            {root, movesInFile, movesInFile ? CompanionInfoText(root) : String8()});
    }
    ForEachObserverOf(root, [root](FileInfoObserver* o) { o->GameWillChange(root); });
}

// A game of a file saved into its companion is kept there once the user changed it: the tree's
// own marks follow added nodes and properties, not the game information nor the games of a
// compressed file, so every change bracket marks the root, except one that only read the
// game's moves from its database.
void MarkChangedCompanionGame(Node* root) {
    auto it = std::find_if(gCompanionWatches.rbegin(), gCompanionWatches.rend(),
                           [root](const CompanionGameWatch& w) { return w.root == root; });
    if (it == gCompanionWatches.rend()) return;
    const CompanionGameWatch watch = std::move(*it);
    gCompanionWatches.erase(std::next(it).base());
    if (CompanionFileOf(root) == nullptr) return;
    const bool onlyRead = watch.movesInFile && !Node::MovesNotLoaded(root) &&
                          CompanionInfoText(root) == watch.info;
    if (!onlyRead) Node::AddMarks(root, kNodeUserChanged);
}

void SendDidChange(Node* root) {
    MarkChangedCompanionGame(root);
    ForEachObserverOf(root, [root](FileInfoObserver* o) { o->GameDidChange(root); });
}

bool FileText(int index, bool wantPath, String8& out) {
    const FileInfo* file = gFileStore != nullptr ? gFileStore->GetFile(index) : nullptr;
    if (file == nullptr) return false;
    if (wantPath) {
        out = file->path;
    } else {
        file->GetFileName(out);
    }
    return true;
}

bool IsDirty(int index) {
    const FileInfo* file = gFileStore != nullptr ? gFileStore->GetFile(index) : nullptr;
    return file != nullptr && file->modified;
}

Node* ReadGame(int index, int offset, Node* root, bool preview) {
    FileInfo* file = gFileStore != nullptr ? gFileStore->GetFile(index) : nullptr;
    return file != nullptr ? file->ReadGame(offset, root, preview) : nullptr;
}

void StampFileIndex(FileInfo& file, int index) {
    for (Node* root : file.games) RootNode::SetInt(root, prop::fileID, index);
}

}  // namespace

FileStore::FileStore() : m_files(kInitialCapacity, nullptr) {
    gFileStore = this;
    GetGameChangeHooks() = GameChangeHooks{SendWillChange, SendDidChange};
    GetGameFileHooks() = GameFileHooks{FileText, IsDirty, ReadGame};
}

FileStore::~FileStore() {
    if (gFileStore == this) {
        gFileStore = nullptr;
        GetGameChangeHooks() = GameChangeHooks();
        GetGameFileHooks() = GameFileHooks();
    }
    for (FileInfo*& file : m_files) {
        delete file;
        file = nullptr;
    }
}

FileStore* FileStore::Get() {
    return gFileStore;
}

int FileStore::AddFile(const String8& path, bool ownsGames) {
    int index = m_count;
    if (m_count == m_capacity) {
        const auto empty = std::find(m_files.begin(), m_files.end(), nullptr);
        if (empty != m_files.end()) {
            index = int(empty - m_files.begin());
        } else {
            m_capacity *= 2;
            m_files.resize(size_t(m_capacity), nullptr);
            ++m_count;
        }
    } else {
        ++m_count;
    }
    auto* file = new FileInfo(path, ownsGames);
    file->index = index;
    m_files[size_t(index)] = file;
    return index;
}

int FileStore::FindFile(const String8& path) const {
    const String8 canonical = CanonicalFilePath(path);
    for (int i = 0; i < m_count; ++i) {
        const FileInfo* file = m_files[size_t(i)];
        if (file != nullptr && !file->path.IsEmpty() && file->canonicalPath == canonical) return i;
    }
    return -1;
}

int FileStore::FindOrAddFile(const String8& path, bool search, bool& found) {
    found = false;
    if (search) {
        const int index = FindFile(path);
        if (index != -1) {
            found = true;
            return index;
        }
    }
    return AddFile(path, true);
}

FileInfo* FileStore::GetFile(int index) const {
    if (index < 0 || index >= m_count) return nullptr;
    return m_files[size_t(index)];
}

int FileStore::OpenFile(const String8& path, FileProgressDialog* progress, bool& found) {
    const int index = FindOrAddFile(path, true, found);
    m_lastOpenFailure.Clear();
    if (LoadFile(index, progress, true)) return index;
    m_lastOpenFailure = GetFile(index)->loadFailure;
    if (GetFile(index)->observers.empty()) DeleteFile(index);
    return -1;
}

bool FileStore::LoadFile(int index, FileProgressDialog* progress, bool notify) {
    FileInfo* file = GetFile(index);
    if (file == nullptr) return false;
    if (!file->enabled) return !file->loadFailed;
    if (!file->loaded || file->loadFailed) {
        if (file->Load(progress, notify, true, -1)) {
            StampFileIndex(*file, index);
            if (progress != nullptr) ++progress->filesDone;
        }
    } else if (progress != nullptr) {
        ++progress->filesDone;
        progress->gamesDone += file->GameCount();
        String8 text;
        progress->ProgressText(text);
        progress->SetProgressText(text);
    }
    return !file->loadFailed;
}

bool FileStore::Reload(int index, FileInfoObserver* observer, FileProgressDialog* progress) {
    FileInfo* file = GetFile(index);
    if (file == nullptr) return false;
    // Every group showing the file lets its games go, not only the one asking: the trees are
    // about to be deleted, and the load that follows tells each group of the new games.
    std::vector<FileInfoObserver*> leaving;
    if (observer != nullptr) leaving.push_back(observer);
    file->OtherObservers(observer, leaving);
    for (FileInfoObserver* o : leaving) o->FileClosing(file);
    file->ClearGames();
    if (!file->Load(progress, true, true, index)) return false;
    StampFileIndex(*file, index);
    return true;
}

void FileStore::TakeGames(int index, FileInfoObserver* observer, std::vector<Node*>& out) {
    out.clear();
    FileInfo* file = GetFile(index);
    if (file == nullptr) return;
    if (file->observers.size() == 1 && file->observers.front() == observer) {
        out.swap(file->games);
        return;
    }
    out.reserve(file->games.size());
    // A copy is null when a game's moves could not be read from its file.
    for (Node* root : file->games) out.push_back(Node::CopyTree(root));
}

void FileStore::DeleteFile(int index) {
    FileInfo* file = GetFile(index);
    if (file == nullptr) return;
    m_files[size_t(index)] = nullptr;
    delete file;
}

void FileStore::SetPendingNode(Node* root) {
    if (m_allGamesChanged) return;
    if (m_pendingNode == nullptr) {
        m_pendingNode = root;
    } else if (m_pendingNode != root) {
        m_allGamesChanged = true;
        m_pendingNode = nullptr;
    }
}

bool FileStore::TakePendingNode(Node*& root) {
    root = nullptr;
    if (m_allGamesChanged) {
        m_allGamesChanged = false;
        return true;
    }
    if (m_pendingNode == nullptr) return false;
    root = m_pendingNode;
    m_pendingNode = nullptr;
    return true;
}

void FileStore::ClearPending() {
    m_pendingNode = nullptr;
    m_allGamesChanged = false;
}

int FileIndexOfNode(const Node* node) {
    if (node == nullptr || gFileStore == nullptr) return -1;
    const Node* root = Node::Root(const_cast<Node*>(node));
    if (!Node::IsRoot(root)) return -1;
    const int index = RootNode::GetInt(root, prop::fileID);
    return gFileStore->IsValidIndex(index) ? index : -1;
}

void NotifyNodeChanged(Node* node) {
    ForEachObserverOf(node, [node](FileInfoObserver* o) { o->NodeChanged(node); });
}

void NotifyTreeChanged(Node* node) {
    ForEachObserverOf(node, [node](FileInfoObserver* o) { o->TreeChanged(node); });
}

void NotifyGameInfoChanged(Node* node) {
    ForEachObserverOf(node, [node](FileInfoObserver* o) { o->GameInfoChanged(node); });
}

void NotifyGameResort(Node* node) {
    ForEachObserverOf(node, [](FileInfoObserver* o) { o->Resort(); });
}

void NotifyNodeNotice1(Node* node, bool flag) {
    ForEachObserverOf(node, [node, flag](FileInfoObserver* o) { o->NodeNotice1(node, flag); });
}

void NotifyNodeNotice2(bool flag, Node* node) {
    ForEachObserverOf(node, [node, flag](FileInfoObserver* o) { o->NodeNotice2(flag, node); });
}

void NotifyNodeNotice3(Node* node, bool flag) {
    ForEachObserverOf(node, [node, flag](FileInfoObserver* o) { o->NodeNotice3(node, flag); });
}

void NotifyAllGamesChanged() {
    if (gFileStore == nullptr) return;
    std::vector<FileInfoObserver*> all;
    for (int i = 0; i < gFileStore->Count(); ++i) {
        const FileInfo* file = gFileStore->GetFile(i);
        if (file == nullptr) continue;
        for (FileInfoObserver* o : file->observers)
            if (std::find(all.begin(), all.end(), o) == all.end()) all.push_back(o);
    }
    for (FileInfoObserver* o : all) o->AllGamesChanged();
}
