// Loading a library file: the reader its kind needs, the flags the file takes from the reading,
// the companion file's games put back in place and the games it names as deleted left out (when
// it was saved for the file as it lies on disk and is whole; else it is set aside), and single
// games read on demand.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"
#include "foundation/MessageTexts.h"
#include "foundation/OutsideFile.h"
#include "foundation/ReplacementFile.h"
#include "foundation/StringIds.h"
#include "foundation/TextProbe.h"
#include "foundation/TextModule.h"
#include "foundation/VisibleText.h"
#include "game/GameDb.h"
#include "game/GameFile.h"
#include "tabs/CompanionFile.h"
#include "tabs/FileInfo.h"
#include "tabs/FileInfoObserver.h"
#include "tabs/FileProgressDialog.h"
#include "tabs/FileStore.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"

namespace {

// Whether canonicalPath lies inside the application's resource folder.
bool InResourceFolder(const String8& canonicalPath) {
    if (gFileHooks == nullptr || canonicalPath.IsEmpty()) return false;
    String8 folder = CanonicalFilePath(gFileHooks->GetResourceFolder());
    if (folder.IsEmpty()) return false;
    if (folder.LastChar() != '/') folder.AppendChar('/');
    return canonicalPath.StartsWith(folder, true);
}

void MarkTree(Node* top, NodeFlags marks) {
    for (Node* n = top; n != nullptr; n = Node::NextInSubtree(n, top)) Node::AddMarks(n, marks);
}

// A place in the file as a companion names it: a number above 0 and nothing else; 0 otherwise.
int PlaceOf(const String8& text) {
    int pos = 0;
    int32_t value = 0;
    const bool read = text.ReadInt(pos, value) && pos == text.Length();
    return read && value > 0 ? value : 0;
}

// The companion position of root (its last LIBPOS property: the save appends it), which is
// taken off the root; 0 when the root has none or it is no number.
int TakeCompanionPosition(Node* root) {
    UnknownProperty* marker = nullptr;
    for (PropertyIterator it(Node::PropList(root)); it; ++it) {
        auto* unknown = dynamic_cast<UnknownProperty*>(*it);
        if (unknown != nullptr && unknown->Identifier() == FileInfo::kCompanionPositionIdent)
            marker = unknown;
    }
    if (marker == nullptr) return 0;
    const int place = PlaceOf(marker->Text());
    Node::RemoveProp(root, marker);
    return place;
}

// Appends the places root's LIBGONE properties name as deleted (each value one place; values
// that are no place are passed over) and takes the properties off the root.
void TakeDeletedPlaces(Node* root, std::vector<int>& places) {
    std::vector<UnknownProperty*> records;
    for (PropertyIterator it(Node::PropList(root)); it; ++it) {
        auto* unknown = dynamic_cast<UnknownProperty*>(*it);
        if (unknown != nullptr && unknown->Identifier() == FileInfo::kCompanionGoneIdent)
            records.push_back(unknown);
    }
    for (UnknownProperty* record : records) {
        // Several values are kept joined by "][".
        const std::string values = record->Text().Text();
        for (size_t start = 0; start <= values.size();) {
            size_t end = values.find("][", start);
            if (end == std::string::npos) end = values.size();
            const int place = PlaceOf(String8(values.substr(start, end - start).c_str()));
            if (place != 0) places.push_back(place);
            start = end + 2;
        }
        Node::RemoveProp(root, record);
    }
}

// Bytes of the file at path; -1 when there is no regular file there.
int64_t FileBytes(const String8& path) {
    struct stat info {};
    if (stat(path.Text(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return int64_t(info.st_size);
}

// Reads a game-library database's index into roots; answers the damage found in the index
// and the moves that cannot be there (a missing moves file, offsets past its end), one problem
// a line, empty when there is none.
String8 ReadDatabaseIndex(FileStream& stream, const String8& path, std::vector<Node*>& roots) {
    GameDb db;
    db.Reset();
    db.SetFileName(path);
    (void)db.ReadIndex(stream, roots);
    if (!roots.empty()) db.CheckMoveOffsets(FileBytes(GameDb::MovesPath(path)), roots);
    return db.ProblemsText();
}

// Deletes the roots of a load that did not keep them.
void DeleteAll(std::vector<Node*>& roots) {
    for (Node* root : roots) Node::DeleteTree(root);
    roots.clear();
}

}  // namespace

bool FileInfo::IsDatabasePath(const String8& filePath) {
    // The file's own name decides, never a folder's ("backup.index.kvd.d/plain.sgf").
    return filePath.EndsWith(".index.kvd", true);
}

bool FileInfo::ReadsWhole(const String8& filePath) {
    FileInfo probe(filePath, true);
    probe.probeOnly = true;
    return probe.Load(nullptr, false, false, -1);
}

String8 FileInfo::NotAGameFile(const String8& filePath) {
    if (IsDatabasePath(filePath)) return String8();
    const TextProbe probe = ProbeText(filePath, TextReader::kGameRecords);
    if (!probe.opened || (probe.bytes == 0 && !probe.failure.IsEmpty())) return probe.failure;
    if (probe.bytes == 0) return String8("the file is empty");
    const char* refusal = probe.Refusal();
    return refusal != nullptr ? String8(refusal) : String8();
}

bool FileInfo::Load(FileProgressDialog* progress, bool notify, bool rearmWarnings, int fileIndex) {
    // A save of this file that was killed before it finished left its temporary file behind.
    (void)ReplacementFile::RemoveStaleTemporariesOf(path);
    std::vector<Node*> read;
    try {
        // Binary data would read as games of noise, which a save would then write over it.
        if (String8 why = NotAGameFile(path); !why.IsEmpty()) {
            loadProblem.Clear();
            readNotes.clear();
            loadFailure = why;
            loadFailed = true;
            return false;
        }
        GameFile file(path, FileStream::kRead, true);
        if (!file.Stream().IsOpen()) {
            loadFailed = true;
            return false;
        }
        String8 textBefore;
        loadProblem.Clear();
        loadFailure.Clear();
        readNotes.clear();
        if (IsDatabasePath(path)) {
            // The damage is said; the games that could be read open. When none could, the
            // failed load keeps the problem, so that it is not reported a second time.
            const String8 problems = ReadDatabaseIndex(file.Stream(), path, read);
            if (!problems.IsEmpty()) PostAlertMessage(problems, kAlertWarning, true);
            if (read.empty()) loadProblem = problems;
        } else {
            bool oldMarkup = false;
            (void)file.ReadGames(read, oldMarkup, &textBefore, rearmWarnings, progress);
            readNotes = file.Problems();
        }
        const bool wasCompressed = file.Stream().IsCompressed();
        // A file read only in part (damaged compressed data, a read error, a limit) is not
        // loaded: saving it back would cut off everything after the damage.
        const bool readWhole = file.InputFailure() == ReadFailure::kNone &&
                               !file.Stream().HasError() && !file.Stream().IsCancelled();
        file.Stream().CloseFile();
        if (wasCompressed) compact = compressed = true;
        if (progress != nullptr && progress->Poll()) loadCancelled = true;
        if (!textBefore.IsEmpty()) textBeforeGames = std::make_unique<String8>(textBefore);
        if (read.empty() || (!readWhole && !loadCancelled)) {
            file.AppendFailureText(loadFailure);
            if (loadFailure.IsEmpty() && !IsDatabasePath(path)) loadFailure = kNoGameText;
            DeleteAll(read);
            loadFailed = true;
            return false;
        }
        games.insert(games.end(), read.begin(), read.end());
        read.clear();
        if (InResourceFolder(canonicalPath)) {
            inResources = true;
            for (Node* root : games) Node::MarkLoaded(root);
        }
        const bool merge = SavesToCompanion() && !probeOnly;
        onDisk = merge ? CompanionFile::OfFile(path) : FileFingerprint();
        const std::vector<int> deleted = merge ? MergeCompanion() : std::vector<int>();
        RememberReadPlaces();
        DropDeletedPlaces(deleted);
    } catch (const std::bad_alloc&) {
        DeleteAll(read);
        loadFailure = Translate(kStrNotEnoughMemory);
        loadFailed = true;
        return false;
    } catch (...) {
        DeleteAll(read);
        loadFailed = true;
        return false;
    }
    SetModified(false);
    loadFailed = false;
    compact = path.EndsWith(".kvc", false);
    const FileStore* store = FileStore::Get();
    if (store != nullptr && store->GetFile(fileIndex) == this) {
        for (Node* root : games) RootNode::SetInt(root, prop::fileID, fileIndex);
    }
    loaded = true;
    if (notify) {
        const std::vector<FileInfoObserver*> ring = observers;
        for (FileInfoObserver* o : ring)
            if (!o->IsBusy()) o->FileLoaded(this, progress);
    }
    return true;
}

std::vector<int> FileInfo::MergeCompanion() {
    std::vector<int> deleted;
    ownCompanion = {};
    ownCompanionPath.Clear();
    unappliedCompanion = false;
    unreadCompanion.Clear();
    String8 companion;
    CompanionPath(companion);
    std::string bytes;
    OutsideOpen why;
    if (!ReadOutsideFile(companion.Text(), inputlimits::kMaxFileBytes, bytes, why)) {
        const bool none = why.refusal == OutsideRefusal::kCannotOpen &&
                          (why.errorNumber == ENOENT || why.errorNumber == ENOTDIR);
        if (none) return deleted;
        // It is there and may hold changes nobody has seen: neither applied nor written over.
        AppendOutsideRefusalText(why, unreadCompanion);
        if (unreadCompanion.IsEmpty()) unreadCompanion = std::strerror(EIO);
        PostAlertText(kStrAlertCompanionUnread,
                      FilledMessage(kStrAlertCompanionUnread,
                                    {QuotedText(companion.Text()).c_str(), unreadCompanion.Text()}),
                      kAlertWarning, true);
        return deleted;
    }
    FileFingerprint savedFor;
    const CompanionFile::Kind kind = CompanionFile::Check(bytes, savedFor);
    if (kind == CompanionFile::Kind::kDamaged) {
        SetCompanionAside(companion, kStrAlertCompanionDamaged);
        return deleted;
    }
    // Places name the games of the file it was saved for, and no other.
    if (kind == CompanionFile::Kind::kWhole && !(onDisk.Known() && savedFor == onDisk)) {
        SetCompanionAside(companion, kStrAlertCompanionNotItsFile);
        return deleted;
    }
    GameFile file(bytes.c_str());
    std::vector<Node*> read;
    bool oldMarkup = false;
    (void)file.ReadGames(read, oldMarkup);
    // A companion cut inside a game would put the part of a game in place of the whole one,
    // and one cut inside its record of deleted games could hide a game never deleted.
    if (file.EndedInsideGame()) {
        DeleteAll(read);
        SetCompanionAside(companion, kStrAlertCompanionDamaged);
        return deleted;
    }
    for (Node* root : read) {
        TakeDeletedPlaces(root, deleted);
        const int position = TakeCompanionPosition(root);
        if (position < 1 || position > GameCount()) {
            Node::DeleteTree(root);  // saved from a game this file no longer has
            continue;
        }
        Node*& slot = games[size_t(position - 1)];
        const bool collection = (Node::FlagsOf(slot) & kNodeCollectionGame) != 0;
        if (ownsGames) Node::DeleteTree(slot);
        slot = root;
        if (inResources) Node::MarkLoaded(root);
        if (collection) MarkTree(root, kNodeCollectionGame);
        // The game holds the user's changes: the next save writes it into the companion again.
        Node::AddMarks(root, kNodeUserChanged);
    }
    ownCompanion = CompanionFile::Of(bytes);
    ownCompanionPath = CanonicalFilePath(companion);
    return deleted;
}

void FileInfo::SetCompanionAside(const String8& companion, int stringId) {
    const String8 aside = CompanionFile::SetAside(companion);
    unappliedCompanion = aside.IsEmpty();
    const String8& kept = aside.IsEmpty() ? companion : aside;
    PostAlertText(stringId,
                  FilledMessage(stringId, {QuotedText(companion.Text()).c_str(),
                                           QuotedText(kept.Text()).c_str()}),
                  kAlertWarning, true);
}

std::unique_ptr<GameFile> FileInfo::OpenGameSource() const {
    const String8 source = IsDatabasePath(path) ? GameDb::MovesPath(path) : path;
    auto file = std::make_unique<GameFile>(source, FileStream::kRead, true);
    if (!file->Stream().IsOpen()) return nullptr;
    return file;
}

Node* FileInfo::ReadGameFrom(GameFile& source, int offset, Node* root, bool preview) const {
    if (IsDatabasePath(path) && path.EndsWith(".kvd", true)) {
        if (root == nullptr) return nullptr;
        GameDbProblem problem;
        Node* read = GameDb::ReadGameMoves(source.Stream(), offset, root, true, preview, &problem);
        if (read == nullptr && problem.stringId != 0) {
            // The game stays open without its moves; the user learns why.
            GameDb db;
            db.SetFileName(GameDb::MovesPath(path));
            PostAlertMessage(db.ProblemText(problem), kAlertWarning, true);
        }
        return read;
    }
    Node* game = source.ReadRootAtOffset(offset);
    if (game != nullptr && !IsDatabasePath(path) && InResourceFolder(canonicalPath))
        Node::MarkLoaded(game);
    return game;
}

Node* FileInfo::ReadGame(int offset, Node* root, bool preview) {
    const std::unique_ptr<GameFile> source = OpenGameSource();
    return source != nullptr ? ReadGameFrom(*source, offset, root, preview) : nullptr;
}
