#include "tabs/FileGroup.h"

#include "board/GoBoardParam.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/VisibleText.h"
#include "tabs/FileInfo.h"
#include "tabs/FileInfoObserver.h"
#include "tabs/FileProgressDialog.h"
#include "tabs/FileStore.h"
#include "tree/Node.h"

namespace {

// Adds delta to the observer's busy count; whether the busy state flipped.
bool AddBusy(FileInfoObserver* observer, int delta) {
    return observer != nullptr && observer->AddBusy(delta);
}

}  // namespace

FileGroup::FileGroup(FileStore* store) : m_store(store) {}

FileGroup::~FileGroup() = default;

FileInfo* FileGroup::FileOfRow(int row) const {
    return m_store->GetFile(m_files.At(row));
}

void FileGroup::Join(int fileIndex, FileProgressDialog* progress, bool notify) {
    m_files.Append(fileIndex);
    if (notify) {
        m_files.SendCountChanged();
        m_files.SendRowChanged(m_files.Count() - 1);
    }
    if (FileInfo* file = m_store->GetFile(fileIndex)) file->AddObserver(m_observer, progress);
}

void FileGroup::AddFile(int fileIndex, FileProgressDialog* progress, bool notify,
                        bool onlyIfAbsent) {
    if (onlyIfAbsent && m_files.RowOf(fileIndex) != -1) return;
    Join(fileIndex, progress, notify);
}

int FileGroup::OpenFile(const String8& path, FileProgressDialog* progress, bool notify) {
    bool found = false;
    const int index = m_store->OpenFile(path, progress, found);
    if (index == -1) return -1;
    if (m_files.RowOf(index) != -1) return index;
    FileInfo* file = m_store->GetFile(index);
    if (file->GameCount() == 1) {
        Node* root = file->games.front();
        String8 name;
        if (!Node::GetText(root, prop::gameName, name) || name.IsBlank()) {
            String8 fileName;
            file->GetFileName(fileName);
            const int dot = fileName.FindLastChar('.');
            if (dot > 0) fileName.Truncate(dot);
            name.Clear();
            if (Options::GetInt(kOptionOpenFolderAddPrefix) != 0)
                name = Options::GetText(kOptionOpenFolderPrefix);
            name << fileName;
            // Shown in the lists, never written: the user did not name the game.
            RootNode::SetShownGameName(root, name);
        }
    }
    Join(index, progress, notify);
    return index;
}

int FileGroup::StoreGames(const std::vector<Node*>& roots, int fileIndex,
                          FileProgressDialog* progress) {
    if (fileIndex == -1 || m_files.RowOf(fileIndex) == -1 || !m_store->IsValidIndex(fileIndex)) {
        fileIndex = m_store->AddFile(String8(), true);
        Join(fileIndex, progress, true);
    }
    AddGames(roots, fileIndex);
    return fileIndex;
}

void FileGroup::AddGames(const std::vector<Node*>& roots, int fileIndex) {
    FileInfo* file = m_store->GetFile(fileIndex);
    if (file == nullptr) return;
    for (Node* root : roots) RootNode::SetInt(root, prop::fileID, fileIndex);
    file->AddGames(roots);
}

Node* FileGroup::NewGame(const GoBoardParam& param, int& fileIndex) {
    Node* root = Node::NewRoot();
    if (!Node::SetupGame(root, param)) {
        Node::DeleteTree(root);
        return nullptr;
    }
    fileIndex = StoreGames({root}, fileIndex, nullptr);
    return root;
}

bool FileGroup::RemoveFile(int fileIndex) {
    const bool wasBusy = m_observer != nullptr && m_observer->IsBusy();
    const int row = m_files.Remove(fileIndex);
    if (row == -1) return false;
    if (!wasBusy) {
        m_files.SendCountChanged();
        m_files.SendRowsChanged(row, m_files.Count() - 1);
    }
    if (FileInfo* file = m_store->GetFile(fileIndex)) {
        if (m_observer != nullptr) {
            m_observer->FileClosing(file);
            file->RemoveObserver(m_observer);
        }
        if (file->observers.empty()) m_store->DeleteFile(fileIndex);
    }
    return true;
}

bool FileGroup::MoveGames(int from, int to) {
    FileInfo* source = m_store->GetFile(from);
    FileInfo* target = m_store->GetFile(to);
    if (source == nullptr || target == nullptr || from == to || m_files.RowOf(from) == -1)
        return false;
    std::vector<Node*> taken;
    m_store->TakeGames(from, m_observer, taken);
    for (Node*& root : taken) {
        if (root != nullptr) continue;
        // A copy failed (moves that could not be read): give nothing, keep everything.
        for (Node* copy : taken)
            if (copy != nullptr) Node::DeleteTree(copy);
        return false;
    }
    AddGames(taken, to);
    RemoveFile(from);
    return true;
}

bool FileGroup::LoadFiles(FileProgressDialog* progress, std::vector<int>* indices) {
    if (m_loading || m_allLoaded) return false;
    m_loading = true;
    if (AddBusy(m_observer, 1)) m_observer->Clear();
    if (progress != nullptr) {
        progress->ResetDisplay();
        progress->ZeroCounters();
        progress->SetTitle(String8(kStrProgressLoadingFiles));
        progress->filesTotal = m_files.Count();
    }
    bool anyLoaded = false;
    bool cancelled = false;
    std::vector<int> failed;
    // Indices first: a failed file's removal moves rows.
    std::vector<int> order;
    for (int row = 0; row < m_files.Count(); ++row) order.push_back(m_files.At(row));
    for (int index : order) {
        if (m_store->LoadFile(index, progress, true)) anyLoaded = true;
        const FileInfo* file = m_store->GetFile(index);
        if (file == nullptr) continue;
        if (file->loadCancelled) {
            cancelled = true;
            anyLoaded = true;
            break;
        }
        if (file->loadFailed) failed.push_back(index);
    }
    if (!cancelled) m_allLoaded = true;
    if (!failed.empty()) {
        ReportFailedLoads(failed);
        for (int index : failed) {
            RemoveFile(index);
            if (indices != nullptr) std::erase(*indices, index);
        }
    }
    if (AddBusy(m_observer, -1)) m_observer->RebuildAfterBusy(progress);
    m_loading = false;
    return anyLoaded;
}

void FileGroup::ReportFailedLoads(const std::vector<int>& failed) const {
    String8 paths;
    int listed = 0;
    for (size_t i = 0; i < failed.size() && listed < kMaxPathsReported; ++i) {
        const FileInfo* file = m_store->GetFile(failed[i]);
        // A file whose reader said why it failed was reported then.
        if (file == nullptr || !file->loadProblem.IsEmpty()) continue;
        AppendQuotedText(file->path, paths);
        paths << "\n";
        ++listed;
    }
    if (listed > 0) PostAlertText(kStrAlertFilesNotLoaded, paths, kAlertCritical, true);
}

bool FileGroup::UnloadFiles(FileProgressDialog* progress) {
    if (!m_allLoaded) return false;
    if (AddBusy(m_observer, 1)) m_observer->Clear();
    bool all = true;
    for (int row = 0; row < m_files.Count(); ++row) {
        FileInfo* file = FileOfRow(row);
        if (file == nullptr) continue;
        if (file->modified) {
            all = false;  // its changes are not thrown away
            continue;
        }
        file->ClearGames();
    }
    m_allLoaded = false;
    if (AddBusy(m_observer, -1)) m_observer->RebuildAfterBusy(progress);
    return all;
}

bool FileGroup::LoadFile(int fileIndex, FileProgressDialog* progress) {
    return m_store->Reload(fileIndex, m_observer, progress);
}

void FileGroup::SetFileEnabled(int row, bool flag, FileProgressDialog* progress) {
    FileInfo* file = FileOfRow(row);
    if (file == nullptr) return;
    file->SetEnabledNotify(flag, progress);
    if (flag) (void)m_store->LoadFile(m_files.At(row), progress, true);
}

bool FileGroup::SaveFile(int fileIndex, FileProgressDialog* progress) {
    FileInfo* file = m_store->GetFile(fileIndex);
    if (file == nullptr) return false;
    return file->Save(progress, file->compressed || file->inResources);
}

bool FileGroup::SaveAll(FileProgressDialog* progress) {
    if (progress != nullptr) {
        progress->filesTotal = m_files.Count();
        int games = 0;
        for (int row = 0; row < m_files.Count(); ++row)
            if (const FileInfo* file = FileOfRow(row)) games += file->GameCount();
        progress->gamesTotal = games;
    }
    bool all = true;
    for (int row = 0; row < m_files.Count(); ++row) {
        FileInfo* file = FileOfRow(row);
        if (file == nullptr || file->loadCancelled) {
            all = false;
            continue;
        }
        if (!file->Save(progress, file->compressed || file->inResources)) {
            all = false;
            continue;
        }
        if (progress != nullptr) {
            ++progress->filesDone;
            progress->gamesDone += file->GameCount();
        }
    }
    return all;
}

void FileGroup::ColumnText(int row, int column, String8& out) const {
    out.Clear();
    const FileInfo* file = FileOfRow(row);
    if (file == nullptr) return;
    switch (column) {
        case kColName:
            if (file->path.IsEmpty()) {
                out << "<" << String8(kStrUntitledFile) << ">";
            } else {
                file->GetFileName(out);
            }
            return;
        case kColPath:
            out = file->path;
            return;
        case kColModified:
            if (file->modified) out = "*";
            return;
        case kColGames:
            if (file->loaded) {
                out.AppendInt(file->GameCount());
            } else {
                out = "?";
            }
            return;
        case kColCompressed:
            if (file->compressed) out = "*";
            return;
        case kColCompact:
            if (file->compact) out = "*";
            return;
        default:
            return;
    }
}
