#include "tabs/FileInfo.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "foundation/Options.h"
#include "tabs/FileInfoObserver.h"
#include "tree/Node.h"

namespace {

// From this many games on, a removal sends one bulk notice instead of one per game.
constexpr int kBulkNoticeCount = 12;

// A copy of the ring: an observer may leave it while it is being told.
std::vector<FileInfoObserver*> Ring(const FileInfo& file) {
    return file.observers;
}

using ReadPlaceList = std::vector<std::pair<const Node*, int>>;

// The entry of root in a list of read places sorted by root; end when there is none.
ReadPlaceList::const_iterator FindReadPlace(const ReadPlaceList& places, const Node* root) {
    const auto it = std::lower_bound(places.begin(), places.end(), root,
                                     [](const std::pair<const Node*, int>& entry, const Node* key) {
                                         return std::less<const Node*>()(entry.first, key);
                                     });
    return it != places.end() && it->first == root ? it : places.end();
}

}  // namespace

String8 CanonicalFilePath(const String8& path) {
    if (path.IsEmpty()) return path;
    std::error_code error;
    const std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::path(path.Text()), error);
    if (error) return path;
    return String8(canonical.string().c_str());
}

FileInfo::FileInfo(const String8& filePath, bool owns)
    : path(filePath), canonicalPath(CanonicalFilePath(filePath)), ownsGames(owns),
      loaded(filePath.IsEmpty()) {}

FileInfo::~FileInfo() {
    DeleteRoots(games);
    DeleteRoots(spareGames);
}

void FileInfo::DeleteRoots(const std::vector<Node*>& list) {
    if (!ownsGames) return;
    for (Node* root : list) Node::DeleteTree(root);
}

void FileInfo::SetModified(bool flag) {
    if (flag == modified) return;
    modified = flag;
    for (FileInfoObserver* o : Ring(*this)) o->ModifiedChanged(this, flag);
}

void FileInfo::SetEnabledNotify(bool flag, FileProgressDialog* progress) {
    if (flag == enabled) return;
    enabled = flag;
    for (FileInfoObserver* o : Ring(*this)) o->EnabledChanged(this, flag, progress);
}

void FileInfo::AddObserver(FileInfoObserver* observer, FileProgressDialog* progress) {
    if (observer == nullptr || HasObserver(observer)) return;
    observers.push_back(observer);
    if (loaded) observer->FileLoaded(this, progress);
}

bool FileInfo::RemoveObserver(FileInfoObserver* observer) {
    const auto it = std::find(observers.begin(), observers.end(), observer);
    if (it == observers.end()) return false;
    observers.erase(it);
    return true;
}

bool FileInfo::HasObserver(const FileInfoObserver* observer) const {
    return std::find(observers.begin(), observers.end(), observer) != observers.end();
}

void FileInfo::OtherObservers(const FileInfoObserver* except,
                              std::vector<FileInfoObserver*>& out) const {
    for (FileInfoObserver* o : observers) {
        if (o != except && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
}

void FileInfo::AddGames(const std::vector<Node*>& roots) {
    // A new game at the address of a deleted one has no place in the file on disk.
    for (Node* root : roots) {
        const auto it = FindReadPlace(readPlaces, root);
        if (it != readPlaces.end()) readPlaces.erase(it);
    }
    games.insert(games.end(), roots.begin(), roots.end());
    SetModified(true);
    const bool bulk = int(roots.size()) >= kBulkNoticeCount;
    for (FileInfoObserver* o : Ring(*this)) {
        if (bulk) {
            o->GamesAdded(roots);
        } else {
            for (Node* root : roots) o->GameAdded(root);
        }
    }
}

void FileInfo::RemoveGames(const std::vector<Node*>& roots) {
    const bool bulk = int(roots.size()) >= kBulkNoticeCount;
    for (FileInfoObserver* o : Ring(*this)) {
        if (bulk) {
            o->GamesRemoved(roots);
        } else {
            for (Node* root : roots) o->GameRemoved(root);
        }
    }
    for (Node* root : roots) {
        const auto it = std::find(games.begin(), games.end(), root);
        if (it == games.end()) continue;  // not a game of this file: not ours to delete
        games.erase(it);
        if (ownsGames) Node::DeleteTree(root);
    }
    SetModified(true);
}

void FileInfo::ClearGames() {
    DeleteRoots(games);
    games.clear();
    readPlaces.clear();
    placesOnDisk = 0;
    modified = loaded = loadFailed = loadCancelled = saveFailed = false;
}

void FileInfo::GetFileName(String8& out) const {
    const int slash = path.FindLastChar('/');
    out.Clear();
    (void)path.RestFrom(slash + 1, out);
}

int FileInfo::EffectiveFileFormat() const {
    if (fileFormat != 0) return fileFormat;
    if (!games.empty()) {
        const int ff = RootNode::GetInt(games.front(), prop::format);
        if (ff != 0) return ff;
    }
    const int option = Options::GetInt(kOptFileFormat);
    return option != 0 ? option + 2 : 0;
}

bool FileInfo::SavesToCompanion() const {
    return compressed || inResources || IsDatabasePath(path);
}

void FileInfo::RememberReadPlaces() {
    readPlaces.clear();
    placesOnDisk = 0;
    if (!SavesToCompanion()) return;
    placesOnDisk = GameCount();
    readPlaces.reserve(games.size());
    for (size_t i = 0; i < games.size(); ++i) readPlaces.emplace_back(games[i], int(i) + 1);
    std::sort(readPlaces.begin(), readPlaces.end(),
              [](const std::pair<const Node*, int>& a, const std::pair<const Node*, int>& b) {
                  return std::less<const Node*>()(a.first, b.first);
              });
}

int FileInfo::ReadPlace(const Node* root) const {
    const auto it = FindReadPlace(readPlaces, root);
    return it != readPlaces.end() ? it->second : 0;
}

std::vector<int> FileInfo::DeletedPlaces() const {
    std::vector<bool> held(size_t(placesOnDisk) + 1, false);
    for (const Node* root : games) {
        const int place = ReadPlace(root);
        if (place <= placesOnDisk) held[size_t(place)] = true;
    }
    std::vector<int> deleted;
    for (int place = 1; place <= placesOnDisk; ++place)
        if (!held[size_t(place)]) deleted.push_back(place);
    return deleted;
}

void FileInfo::DropDeletedPlaces(const std::vector<int>& places) {
    // The games are still in the order read: place p is games[p - 1].
    std::vector<bool> drop(games.size(), false);
    size_t dropped = 0;
    for (int place : places) {
        if (place < 1 || place > GameCount() || drop[size_t(place - 1)]) continue;
        drop[size_t(place - 1)] = true;
        ++dropped;
    }
    if (dropped == 0 || dropped == games.size()) return;
    std::vector<Node*> kept;
    kept.reserve(games.size() - dropped);
    for (size_t i = 0; i < games.size(); ++i) {
        if (!drop[i]) {
            kept.push_back(games[i]);
            continue;
        }
        const auto place = FindReadPlace(readPlaces, games[i]);
        if (place != readPlaces.end()) readPlaces.erase(place);
        if (ownsGames) Node::DeleteTree(games[i]);
    }
    games.swap(kept);
}

bool FileInfo::HoldsGame(Node* node) const {
    if (node == nullptr) return false;
    Node* root = Node::Root(node);
    return std::find(games.begin(), games.end(), root) != games.end();
}
