// Saving a library file: whole, compact or compressed into the file itself, or only its changed
// games, each whole and named by its place in the file on disk, and the places of the games
// deleted, into the companion file (always so for a game-library database), between a record of
// the file it was saved for and one that shows it whole. No save writes over the index or moves
// file of an open database, and Save As takes no name read as a database nor the companion of
// an open file. A save into the file itself leaves no companion under its companion name. Every
// failure leaves the target as it was, sets saveFailed and posts an alert (de-duplicated),
// whether or not a progress object is given; only games added to a file saved into its
// companion fail the save after the companion was written with the changes it holds.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "foundation/AlertQueue.h"
#include "foundation/FileStream.h"
#include "foundation/MessageTexts.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/OutsideFile.h"
#include "foundation/StringIds.h"
#include "foundation/VisibleText.h"
#include "game/GameDb.h"
#include "game/GameFile.h"
#include "tabs/CompanionFile.h"
#include "tabs/FileInfo.h"
#include "tabs/FileInfoObserver.h"
#include "tabs/FileProgressDialog.h"
#include "tabs/FileStore.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/ScalarProperty.h"

namespace {

// The first line of a compressed library file; the zlib stream follows it.
constexpr const char* kCompressedHeader = "Data002 compressed game records";

// Gives root the companion position property for the time of one write; removes it again.
class CompanionPositionScope {
  public:
    CompanionPositionScope(Node* root, int position) : m_root(root) {
        auto* unknown = static_cast<UnknownProperty*>(Property::Create(prop::unknown, 0));
        unknown->SetIdentifier(FileInfo::kCompanionPositionIdent);
        String8 value;
        value.AppendInt(position);
        (void)unknown->ReadValue(value, 4, 19, String8::kEncodingUTF8);
        Node::Add(root, unknown);
        m_property = unknown;
    }
    ~CompanionPositionScope() { Node::RemoveProp(m_root, m_property); }
    CompanionPositionScope(const CompanionPositionScope&) = delete;
    CompanionPositionScope& operator=(const CompanionPositionScope&) = delete;

  private:
    Node* m_root;           // the game written
    Property* m_property;   // the property added to its root
};

}  // namespace

bool FileInfo::SaveFailed(int stringId, int kind, const String8& text) {
    String8 shown;
    AppendQuotedText(text, shown);
    PostAlertText(stringId, shown, kind, true);
    saveFailed = true;
    return false;
}

void FileInfo::CompanionPath(String8& out) const {
    out = path;
    if (gFileHooks != nullptr) {
        const String8& resources = gFileHooks->GetResourceFolder();
        if (!resources.IsEmpty() && path.Contains(resources, true)) {
            out.ReplaceText(resources, gFileHooks->GetDocumentsFolder());
        } else if (inResources) {
            // Reached through another spelling of the folder (a link, "..").
            out = canonicalPath;
            out.ReplaceText(CanonicalFilePath(resources), gFileHooks->GetDocumentsFolder());
        }
    }
    out << ".user";
}

int FileInfo::RefusedTarget(const String8& target, bool companions) const {
    std::vector<const FileInfo*> open{this};
    if (const FileStore* store = FileStore::Get()) {
        for (int i = 0; i < store->Count(); ++i) {
            const FileInfo* file = store->GetFile(i);
            if (file != nullptr && file != this) open.push_back(file);
        }
    }
    // The same file by any name: a link, "./", "..", another hard link; a companion not
    // written yet by its name made canonical.
    const std::filesystem::path wanted(target.Text());
    const String8 canonicalTarget = CanonicalFilePath(target);
    const auto reaches = [&](const String8& part) {
        std::error_code error;
        return std::filesystem::equivalent(wanted, std::filesystem::path(part.Text()), error);
    };
    for (const FileInfo* file : open) {
        const bool database = IsDatabasePath(file->path);
        if (database && (reaches(file->path) || reaches(GameDb::MovesPath(file->path))))
            return kStrAlertDatabaseFileKept;
        if (!companions || !file->SavesToCompanion()) continue;
        String8 companion;
        file->CompanionPath(companion);
        if (CanonicalFilePath(companion) == canonicalTarget || reaches(companion))
            return database ? kStrAlertDatabaseFileKept : kStrAlertCompanionOfOpenFile;
    }
    return 0;
}

bool FileInfo::SaveAs(const String8& newPath, FileProgressDialog* progress) {
    if (const int refused = RefusedTarget(newPath, true))
        return SaveFailed(refused, kAlertCritical, newPath);
    // A name read as a database would be saved beside itself, into its companion.
    if (IsDatabasePath(newPath))
        return SaveFailed(kStrAlertDatabaseNameKept, kAlertCritical, newPath);
    // A database game reads its moves from the moves file its path names: all of them are read
    // before the path names the new file.
    if (IsDatabasePath(path)) {
        for (Node* root : games) {
            if (Node::MovesNotLoaded(root) && !Node::LoadMoves(root, false))
                return SaveFailed(kStrAlertCannotSaveFile, kAlertCritical, newPath);
        }
    }
    path = newPath;
    canonicalPath = CanonicalFilePath(newPath);
    return Save(progress, false);
}

bool FileInfo::Save(FileProgressDialog* progress, bool toCompanion) {
    if (games.empty()) return SaveFailed(kStrAlertFileWithoutGames, kAlertCritical, path);
    // Game-record text written over a database's index would destroy it: its changed games
    // go beside it, into the companion, which the next load puts back in place.
    if (IsDatabasePath(path)) toCompanion = true;
    String8 target = path;
    if (toCompanion) CompanionPath(target);
    if (const int refused = RefusedTarget(target, false))
        return SaveFailed(refused, kAlertCritical, target);
    bool gamesNotKept = false;  // games added to the file, which its companion cannot hold
    if (toCompanion) {
        for (Node* root : games) {
            Node::UpdateUserFlag(root);
            if (ReadPlace(root) == 0) gamesNotKept = true;
            // A changed database game is kept whole, with the moves it has in the moves file.
            if ((Node::FlagsOf(root) & kNodeUserChanged) != 0 && Node::MovesNotLoaded(root) &&
                !Node::LoadMoves(root, false))
                return SaveFailed(kStrAlertCannotSaveFile, kAlertCritical, target);
        }
        std::error_code error;  // a missing folder makes the open below fail and report
        std::filesystem::create_directories(
            std::filesystem::path(target.Text()).parent_path(), error);
        // A companion that could not be read when the file was opened is not written over
        // while it is there: its changes were never applied.
        if (!unreadCompanion.IsEmpty()) {
            if (std::filesystem::symlink_status(std::filesystem::path(target.Text()), error)
                    .type() != std::filesystem::file_type::not_found) {
                PostAlertText(kStrAlertCompanionNotWritten,
                              FilledMessage(kStrAlertCompanionNotWritten,
                                            {QuotedText(target.Text()).c_str(),
                                             unreadCompanion.Text()}),
                              kAlertCritical, true);
                saveFailed = true;
                return false;
            }
            unreadCompanion.Clear();
        }
        // A companion that was not applied and could not be moved aside is not written over.
        if (unappliedCompanion) {
            if (CompanionFile::SetAside(target).IsEmpty() &&
                std::filesystem::exists(std::filesystem::path(target.Text()), error))
                return SaveFailed(kStrAlertCannotSaveFile, kAlertCritical, target);
            unappliedCompanion = false;
        }
    }
    const bool writeCompressed = compressed && !toCompanion;
    GameFile file(target, writeCompressed ? FileStream::kWriteCompressed : FileStream::kWrite,
                  false);
    FileStream& stream = file.Stream();
    if (!stream.IsOpen()) {
        return stream.Exists() ? SaveFailed(kStrAlertCannotWriteFile, kAlertWarning, target)
                               : SaveFailed(kStrAlertCannotSaveFile, kAlertCritical, target);
    }
    // A companion is put together in memory first: its last record checks the bytes before it.
    std::unique_ptr<GameFile> collected;
    if (toCompanion)
        collected = std::make_unique<GameFile>(String8("STRING"), FileStream::kWrite, false);
    GameFile& writer = toCompanion ? *collected : file;
    String8 companionText;  // the companion written
    try {
        bool written = true;
        if (writeCompressed) {
            stream.WriteLine(kCompressedHeader);
        } else if (toCompanion) {
            // A file never read from disk here is named as it lies there now.
            if (!onDisk.Known()) onDisk = CompanionFile::OfFile(path);
            written = writer.Stream().PutText(CompanionFile::FileRecord(onDisk).Text());
        } else if (Options::GetInt(kOptionKeepTextBeforeSGF) != 0 && textBeforeGames &&
                   !textBeforeGames->IsEmpty()) {
            (void)stream.PutBytes(textBeforeGames->Text(), textBeforeGames->Length());
        }
        if (progress != nullptr) {
            progress->SetTitle(String8(kStrProgressSavingFile));
            progress->gamesDone = 0;
            progress->gamesTotal = GameCount();
        }
        const int option = Options::GetInt(kOptFileFormat);
        const int ff = option != 0 && option != -2 ? option + 2 : fileFormat;
        for (size_t i = 0; i < games.size() && written; ++i) {
            Node* root = games[i];
            const bool writeAP = i == 0 || !compact;
            if (toCompanion) {
                const int place = ReadPlace(root);
                if ((Node::FlagsOf(root) & kNodeUserChanged) == 0 || place == 0) continue;
                CompanionPositionScope position(root, place);
                written = writer.WriteGame(root, ff, false, writeAP, false, true);
            } else {
                written = writer.WriteGame(root, ff, compact, writeAP, false, true);
            }
            if (progress != nullptr) progress->ItemDone();
        }
        // The games deleted, by their places on disk, in a record of their own: a game without
        // a place, which readers that do not know it drop.
        const std::vector<int> deleted = toCompanion ? DeletedPlaces() : std::vector<int>();
        if (written && !deleted.empty()) {
            String8 record("(;GM[1]FF[4]");
            record.Append(kCompanionGoneIdent);
            for (int place : deleted) {
                record.AppendChar('[');
                record.AppendInt(place);
                record.AppendChar(']');
            }
            record.Append(")\n");
            written = writer.Stream().PutText(record.Text());
        }
        if (written && toCompanion) {
            companionText = collected->Stream().OutputText();
            companionText.Append(CompanionFile::EndRecord(companionText));
            written = stream.PutBytes(companionText.Text(), companionText.Length());
        }
        if (!written) stream.Abandon();
        if (!stream.Close() || !written) {
            return SaveFailed(kStrAlertCannotSaveFile, kAlertCritical, target);
        }
    } catch (...) {
        // Discard the new file before the stream's destructor could put it in place.
        stream.Abandon();
        stream.CloseFile();
        return SaveFailed(kStrAlertCannotSaveFile, kAlertCritical, target);
    }
    if (toCompanion) {
        ownCompanion =
            CompanionFile::Of(std::string(companionText.Text(), size_t(companionText.Length())));
        ownCompanionPath = CanonicalFilePath(target);
    } else {
        // What the file holds on disk now is what its games' places name.
        RememberReadPlaces();
        if (SavesToCompanion()) {
            onDisk = CompanionFile::OfFile(path);
            RetireCompanion();
        }
    }
    // The changes that could be kept are; the added games stay unsaved, and the user is told.
    if (gamesNotKept) return SaveFailed(kStrAlertAddedGamesNotKept, kAlertCritical, path);
    SetModified(false);
    loaded = true;
    const std::vector<FileInfoObserver*> ring = observers;
    for (FileInfoObserver* o : ring)
        if (!o->IsBusy()) o->FileSaved(this);
    saveFailed = false;
    return true;
}

void FileInfo::RetireCompanion() {
    String8 companion;
    CompanionPath(companion);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(companion.Text()), error)) return;
    std::string bytes;
    OutsideOpen why;
    const bool own = ownCompanion.Known() && ownCompanionPath == CanonicalFilePath(companion) &&
                     ReadOutsideFile(companion.Text(), INT64_MAX, bytes, why) &&
                     CompanionFile::Of(bytes) == ownCompanion;
    ownCompanion = {};
    ownCompanionPath.Clear();
    // Its changes are in the file now; another file's are not, and are kept.
    if (own) {
        std::filesystem::remove(std::filesystem::path(companion.Text()), error);
    } else {
        SetCompanionAside(companion, kStrAlertCompanionNotItsFile);
    }
}
