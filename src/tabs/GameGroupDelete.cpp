// Deleting games of a game group from their files.
#include <algorithm>
#include <unordered_set>

#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GameGroup.h"
#include "tree/Node.h"

void GameGroup::DeleteGames(const std::vector<int>& rows) {
    // 1. Games alone in their file take the file out of the group; the others are deleted.
    std::vector<int> dropFiles;
    std::vector<Node*> roots;
    std::vector<int> deleteRows;
    {
        std::unordered_set<int> seen;
        for (int row : rows) {
            if (row < 0 || row >= m_games.Count() || !seen.insert(row).second) continue;
            Node* root = m_games.RootAt(row);
            const int index = FileIndexOfNode(root);
            FileInfo* file = m_store->GetFile(index);
            if (file == nullptr) continue;
            if (file->GameCount() == 1) {
                if (std::find(dropFiles.begin(), dropFiles.end(), index) == dropFiles.end())
                    dropFiles.push_back(index);
            } else {
                roots.push_back(root);
                deleteRows.push_back(row);
            }
        }
    }

    if (int(roots.size()) < kBulkCount) {
        // 2. One at a time: every group showing the file hears GameRemoved.
        for (Node* root : roots) {
            if (FileInfo* file = m_store->GetFile(FileIndexOfNode(root))) file->RemoveGames({root});
        }
    } else {
        // 3. In bulk: the touched files lose exactly the deleted games, keeping the others in
        // file order (also games this group does not list, such as large boards in a
        // duplicate mode); then this group and every other group of a touched file rebuild.
        for (int i = 0; i < m_store->Count(); ++i)
            if (FileInfo* file = m_store->GetFile(i)) file->touched = false;
        std::vector<FileInfoObserver*> others;
        std::vector<FileInfo*> touched;
        for (Node* root : roots) {
            FileInfo* file = m_store->GetFile(FileIndexOfNode(root));
            if (file->touched) continue;
            file->touched = true;
            touched.push_back(file);
            file->OtherObservers(this, others);  // each observer once over all files
            file->SetModified(true);
        }
        for (FileInfoObserver* o : others) o->GamesLeaving(roots);
        const std::unordered_set<Node*> deleted(roots.begin(), roots.end());
        for (FileInfo* file : touched) {
            auto& games = file->games;
            games.erase(std::remove_if(games.begin(), games.end(),
                                       [&](Node* g) { return deleted.count(g) != 0; }),
                        games.end());
        }
        for (Node* root : roots) {
            ForgetCurrentIn(root);
            m_changing.erase(root);
        }
        List list;
        for (int row : deleteRows) list.Append(row);
        m_games.RemoveGames(list, IsBusy(), true);
        Rebuild(nullptr);
        for (FileInfoObserver* o : others) o->Rebuild(nullptr);
    }

    // 4. and 5. Files whose last game went leave the group.
    for (int index : dropFiles) m_fileGroup->RemoveFile(index);
    std::vector<int> emptied;
    const FileArray& files = m_fileGroup->Files();
    for (int row = 0; row < files.Count(); ++row) {
        const FileInfo* file = m_store->GetFile(files.At(row));
        if (file != nullptr && file->loaded && file->GameCount() == 0) emptied.push_back(files.At(row));
    }
    for (int index : emptied) m_fileGroup->RemoveFile(index);

    // 6. Year ranges a removal left unknown.
    RepairYears(true);
}
