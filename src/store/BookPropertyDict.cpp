#include "store/BookPropertyDict.h"

#include "platform/DirectoryLocations.h"
#include "store/StoreFiles.h"
#include "store/StoreLimits.h"

#include <mutex>

namespace {

std::mutex gMutex;                               // guards the two fields below
std::shared_ptr<const BookCatalogue> gCurrent;   // the catalogue in force, or null
bool gLoaded = false;                            // gCurrent reflects the disk
std::mutex gWriteMutex;                          // one replacement of the catalogue at a time

std::shared_ptr<const BookCatalogue> ReadCatalogueAt(const std::string& path) {
    std::string bytes;
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    if (!path.empty() && ReadFileUpTo(path, storelimits::kMaxCatalogueBytes, bytes) && BookCatalogue::TryRead(bytes, catalogue, error)) {
        return catalogue;
    }
    return nullptr;
}

}  // namespace

std::string BookPropertyDict::LocalPathForBookList() {
    const std::string folder = ApplicationSupportDirectory();
    return folder.empty() ? std::string() : folder + "/books.plist";
}

std::shared_ptr<const BookCatalogue> BookPropertyDict::ReadBookListFromDisk() {
    if (auto local = ReadCatalogueAt(LocalPathForBookList())) return local;
    const std::string bundle = BundleResourceDirectory();
    return bundle.empty() ? nullptr : ReadCatalogueAt(bundle + "/books.plist");
}

std::shared_ptr<const BookCatalogue> BookPropertyDict::Current() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (gLoaded) return gCurrent;
    }
    // Read outside the lock; the first reader to finish installs its reading.
    auto read = ReadBookListFromDisk();
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gLoaded) {
        gCurrent = std::move(read);
        gLoaded = true;
    }
    return gCurrent;
}

void BookPropertyDict::ReloadFromLocalFile() {
    auto read = ReadBookListFromDisk();
    std::lock_guard<std::mutex> lock(gMutex);
    gCurrent = std::move(read);
    gLoaded = true;
}

void BookPropertyDict::Forget() {
    std::lock_guard<std::mutex> lock(gMutex);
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
    std::lock_guard<std::mutex> lock(gMutex);
    gCurrent = std::move(incoming);
    gLoaded = true;
    return true;
}
