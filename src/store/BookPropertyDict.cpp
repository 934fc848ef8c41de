#include "store/BookPropertyDict.h"

#include "platform/DirectoryLocations.h"
#include "store/StoreFiles.h"
#include "store/StoreLimits.h"

#include <sys/stat.h>

#include <ctime>
#include <mutex>

#include "foundation/AlertQueue.h"
#include "foundation/ReplacementFile.h"
#include "foundation/VisibleText.h"

namespace {

std::mutex gCatalogueMutex;                      // guards the two fields below
std::shared_ptr<const BookCatalogue> gCurrent;   // the catalogue in force, or null
bool gLoaded = false;                            // gCurrent reflects the disk
std::mutex gWriteMutex;                          // one replacement of the catalogue at a time

// Says that the catalogue at path was refused and why. The local copy, which the server wrote,
// is moved aside (never over an earlier one): the message comes once instead of at every start,
// the next synchronisation stores a fresh copy, and the refused bytes stay for a look. The
// copy shipped with the program is left where it is.
void RefuseStoredCatalogue(const std::string& path, const std::string& why, bool local) {
    std::string message =
        "The book catalogue " + QuotedText(path) + " could not be read (" + QuotedText(why) + ")";
    std::string aside;
    if (local && MoveAsideWithoutReplacing(path, path + ".broken-" + std::to_string(static_cast<long long>(time(nullptr))), aside)) {
        message += "; it was kept as " + QuotedText(aside) +
                   " and the catalogue shipped with the program is used.";
    } else {
        message += ".";
    }
    PostAlertMessage(String8(message.c_str()), kAlertWarning, true);
}

// The catalogue stored at path; null when there is none there or it is refused (said to the
// user, see RefuseStoredCatalogue).
std::shared_ptr<const BookCatalogue> ReadCatalogueAt(const std::string& path, bool local) {
    if (path.empty()) return nullptr;
    std::string bytes;
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    if (ReadFileUpTo(path, storelimits::kMaxCatalogueBytes, bytes)) {
        if (BookCatalogue::TryRead(bytes, catalogue, error)) return catalogue;
    } else {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) return nullptr;  // no catalogue stored yet
        error = info.st_size > off_t(storelimits::kMaxCatalogueBytes)
                    ? "larger than " + std::to_string(storelimits::kMaxCatalogueBytes) + " bytes"
                    : "the file cannot be read";
    }
    RefuseStoredCatalogue(path, error, local);
    return nullptr;
}

}  // namespace

std::string BookPropertyDict::LocalPathForBookList() {
    const std::string folder = ApplicationSupportDirectory();
    return folder.empty() ? std::string() : folder + "/books.plist";
}

std::shared_ptr<const BookCatalogue> BookPropertyDict::ReadBookListFromDisk() {
    if (auto local = ReadCatalogueAt(LocalPathForBookList(), true)) return local;
    const std::string bundle = BundleResourceDirectory();
    return bundle.empty() ? nullptr : ReadCatalogueAt(bundle + "/books.plist", false);
}

std::shared_ptr<const BookCatalogue> BookPropertyDict::Current() {
    {
        std::lock_guard<std::mutex> lock(gCatalogueMutex);
        if (gLoaded) return gCurrent;
    }
    // Read outside the lock; the first reader to finish installs its reading.
    auto read = ReadBookListFromDisk();
    std::lock_guard<std::mutex> lock(gCatalogueMutex);
    if (!gLoaded) {
        gCurrent = std::move(read);
        gLoaded = true;
    }
    return gCurrent;
}

void BookPropertyDict::ReloadFromLocalFile() {
    auto read = ReadBookListFromDisk();
    std::lock_guard<std::mutex> lock(gCatalogueMutex);
    gCurrent = std::move(read);
    gLoaded = true;
}

void BookPropertyDict::Forget() {
    std::lock_guard<std::mutex> lock(gCatalogueMutex);
    gCurrent.reset();
    gLoaded = false;
}

int64_t BookPropertyDict::Revision() {
    const auto catalogue = Current();
    return catalogue ? catalogue->Revision() : 0;
}

int64_t BookPropertyDict::LengthOfFile(std::string_view name) {
    const auto catalogue = Current();
    return catalogue ? catalogue->LengthOfFile(name) : 0;
}

std::optional<std::string> BookPropertyDict::ExpectedShaOfFile(std::string_view name) {
    const auto catalogue = Current();
    const std::string* sha = catalogue ? catalogue->ShaOfFile(name) : nullptr;
    if (sha == nullptr) return std::nullopt;
    return *sha;
}

int64_t BookPropertyDict::WriteBookListFromData(std::string_view bytes) {
    std::string error;
    (void)TryWriteBookListFromData(bytes, error);
    return Revision();
}

bool BookPropertyDict::TryWriteBookListFromData(std::string_view bytes, std::string& error) {
    std::lock_guard<std::mutex> writing(gWriteMutex);
    std::shared_ptr<const BookCatalogue> incoming;
    const auto current = Current();
    const int64_t currentRevision = current ? current->Revision() : 0;
    if (!BookCatalogue::TryRead(bytes, incoming, error)) return false;
    if (incoming->Revision() < currentRevision) {
        error = "revision " + std::to_string(incoming->Revision()) + " is below " + std::to_string(currentRevision);
        return false;
    }
    if (!WriteFileAtomically(LocalPathForBookList(), bytes)) {
        error = "the catalogue file could not be written";
        return false;
    }
    std::lock_guard<std::mutex> lock(gCatalogueMutex);
    gCurrent = std::move(incoming);
    gLoaded = true;
    return true;
}
