#include "store/BookPropertyDict.h"

#include "foundation/ReplacementFile.h"
#include "platform/DirectoryLocations.h"
#include "store/StoreLimits.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex gMutex;                               // guards the two fields below
std::shared_ptr<const BookCatalogue> gCurrent;   // the catalogue in force, or null
bool gLoaded = false;                            // gCurrent reflects the disk
std::mutex gWriteMutex;                          // one replacement of the catalogue at a time

// The file's bytes when it exists and is not larger than the catalogue's cap.
bool ReadCatalogueFile(const std::string& path, std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    bytes.clear();
    char buffer[65536];
    size_t n = 0;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (bytes.size() + n > storelimits::kMaxCatalogueBytes) {
            ok = false;
            break;
        }
        bytes.append(buffer, n);
    }
    ok = ok && std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

std::shared_ptr<const BookCatalogue> ReadCatalogueAt(const std::string& path) {
    std::string bytes;
    std::shared_ptr<const BookCatalogue> catalogue;
    std::string error;
    if (!path.empty() && ReadCatalogueFile(path, bytes) && BookCatalogue::TryRead(bytes, catalogue, error)) {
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
    std::lock_guard<std::mutex> writing(gWriteMutex);
    std::shared_ptr<const BookCatalogue> incoming;
    std::string error;
    const auto current = Current();
    const int64_t currentRevision = current ? current->Revision() : 0;
    if (!BookCatalogue::TryRead(bytes, incoming, error) || incoming->Revision() < currentRevision) {
        return currentRevision;
    }
    const std::string path = LocalPathForBookList();
    ReplacementFile file;
    if (path.empty() || !file.Open(String8(path.c_str()))) return currentRevision;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.File()) == bytes.size();
    if (!written) {
        file.Discard();
        return currentRevision;
    }
    if (!file.Commit()) return currentRevision;
    AddSkipBackupAttribute(path);
    std::lock_guard<std::mutex> lock(gMutex);
    gCurrent = std::move(incoming);
    gLoaded = true;
    return gCurrent->Revision();
}
