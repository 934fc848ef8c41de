#include "store/BookImageLoader.h"

#include "book/PictureLookup.h"
#include "platform/DirectoryLocations.h"
#include "store/BookList.h"
#include "store/BookPropertyDict.h"
#include "store/Checksum.h"
#include "store/ServerConnection.h"
#include "store/StoreConfig.h"
#include "store/StoreFiles.h"
#include "store/StoreLimits.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct LoaderState {
    std::mutex mutex;  // guards both lists
    // Names whose download runs, with the handlers waiting for it (room for 50 reserved).
    std::unordered_map<std::string, std::vector<ImageHandler>> pending;
    // Names whose download failed its checksum since the last reset.
    std::unordered_set<std::string> failed;

    LoaderState() {
        pending.reserve(50);
        failed.reserve(10);
    }
};

LoaderState& State() {
    // Never destroyed: the store's HTTP client cancels its open downloads at exit, and their
    // handlers still come here after the statics made after the client are gone.
    static LoaderState* state = new LoaderState;
    return *state;
}

BookImage Decode(std::string_view bytes) {
    auto image = std::make_shared<DecodedImage>();
    std::string error;
    if (!TryDecodeImage(bytes, storelimits::kMaxImagePixels, *image, error)) return nullptr;
    return image;
}

BookImage DecodeFile(const std::string& path) {
    std::string bytes;
    return ReadFileUpTo(path, storelimits::kMaxImageBytes, bytes) ? Decode(bytes) : nullptr;
}

// Writes bytes as the cache file of name, atomically; false on any failure (nothing changed).
bool WriteCacheFile(const std::string& name, std::string_view bytes) {
    const std::string folder = ApplicationSupportDirectory();
    if (folder.empty() || !IsSafeFileName(name)) return false;
    return WriteFileAtomically(folder + "/" + name, bytes);
}

}  // namespace

bool BookImageLoader::IsBookImage(std::string_view name) { return IsStorePictureName(name); }

bool BookImageLoader::HasRequestForImage(const std::string& name) {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().pending.count(name) != 0;
}

bool BookImageLoader::HasFailedRequestForImage(const std::string& name) {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().failed.count(name) != 0;
}

void BookImageLoader::ResetFailedImages() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().failed.clear();
}

BookImage BookImageLoader::LoadLocalImage(const std::string& name, bool* isNewest) {
    const std::string folder = ApplicationSupportDirectory();
    if (folder.empty() || !IsSafeFileName(name)) return nullptr;
    const std::string path = folder + "/" + name;
    std::string sha;
    int64_t length = 0;
    if (!ComputeSha1OfFileAt(path, sha, length)) return nullptr;  // no file, or unreadable
    if (isNewest != nullptr) {
        const auto expected = BookPropertyDict::ExpectedShaOfFile(name);
        *isNewest = !expected || *expected == sha;
    }
    return DecodeFile(path);
}

BookImage BookImageLoader::LoadBundleImage(const std::string& name) {
    const std::string folder = BundleResourceDirectory();
    if (folder.empty() || !IsSafeFileName(name)) return nullptr;
    return DecodeFile(folder + "/" + name);
}

bool BookImageLoader::SaveImageIfMatchesChecksum(std::string_view bytes, const std::string& name) {
    const auto expected = BookPropertyDict::ExpectedShaOfFile(name);
    if (!expected || *expected != ComputeShaOfData(bytes)) return false;
    return WriteCacheFile(name, bytes);
}

std::string BookImageLoader::WebImageCacheName(const std::string& url) { return ComputeShaOfData(url); }

void BookImageLoader::Finish(const std::string& name, BookImage image, bool markFailed) {
    std::vector<ImageHandler> handlers;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        auto it = State().pending.find(name);
        if (it != State().pending.end()) {
            handlers = std::move(it->second);
            State().pending.erase(it);
        }
        if (markFailed) State().failed.insert(name);
    }
    for (const ImageHandler& handler : handlers) {
        if (handler) handler(image);
    }
}

void BookImageLoader::Fetch(const std::string& url, const std::string& name, bool webImage,
                            ImageHandler handler) {
    bool refused = false;
    bool first = false;
    {
        // Test and insert in one step: a second caller joins the running download.
        std::lock_guard<std::mutex> lock(State().mutex);
        refused = !webImage && State().failed.count(name) != 0;
        if (!refused) {
            auto [it, inserted] = State().pending.try_emplace(name);
            it->second.push_back(std::move(handler));
            first = inserted;
        }
    }
    if (refused) {
        if (handler) handler(nullptr);
        return;
    }
    if (!first) return;
    HttpRequest request;
    request.url = url;
    request.maxBytes = storelimits::kMaxImageBytes;
    request.timeoutSeconds = CurrentStoreConfig().timeoutSeconds;
    request.headers.push_back("Cache-Control: no-cache");
    StoreHttpClient().Send(std::move(request), [name, webImage](HttpResult result) {
        if (result.error != HttpError::kNone || result.status != 200) {
            Finish(name, nullptr, false);
            return;
        }
        if (webImage) {
            BookImage image = Decode(result.body);
            if (image) WriteCacheFile(name, result.body);
            Finish(name, std::move(image), false);
            return;
        }
        const bool stored = SaveImageIfMatchesChecksum(result.body, name);
        Finish(name, stored ? Decode(result.body) : nullptr, !stored);
    });
}

void BookImageLoader::DownloadImage(const std::string& name, ImageHandler handler) {
    if (!IsSafeFileName(name) || !BookPropertyDict::ExpectedShaOfFile(name)) {
        if (handler) handler(nullptr);
        return;
    }
    const bool thumbnail = name.find("_tn.jpg") != std::string::npos;
    Fetch(BookDownloadUrl((thumbnail ? "thumbs/" : "images/") + name), name, false, std::move(handler));
}

BookImage BookImageLoader::GetBookImage(const std::string& name, const ImageHandler& handler) {
    bool newest = false;
    BookImage image = LoadLocalImage(name, &newest);
    if (!image) image = LoadBundleImage(name);
    if (!newest || !image) {
        if (!image && name.find("_cover") != std::string::npos) {
            image = GetBookImage(BookList::ThumbNameOfCover(name), handler);
        }
        DownloadImage(name, handler);
    }
    return image;
}

BookImage BookImageLoader::GetWebImage(const std::string& url, const ImageHandler& handler) {
    const std::string name = WebImageCacheName(url);
    const std::string folder = ApplicationSupportDirectory();
    if (!folder.empty()) {
        if (BookImage cached = DecodeFile(folder + "/" + name)) return cached;
    }
    Fetch(url, name, true, handler);
    return nullptr;
}

void BookImageLoader::OfferPlacesToBooks() {
    StorePictures store;
    store.files = [](const std::string& name) {
        std::vector<std::string> files;
        const std::string folder = ApplicationSupportDirectory();
        if (folder.empty() || !IsSafeFileName(name)) return files;
        files.push_back(folder + "/" + name);
        // A missing cover shows its thumbnail, from the cache or the bundle.
        if (name.find("_cover") == std::string::npos) return files;
        const std::string thumbnail = BookList::ThumbNameOfCover(name);
        if (thumbnail == name || !IsSafeFileName(thumbnail)) return files;
        files.push_back(folder + "/" + thumbnail);
        const std::string bundle = BundleResourceDirectory();
        if (!bundle.empty()) files.push_back(bundle + "/" + thumbnail);
        return files;
    };
    store.fetchable = [](const std::string& name) {
        const auto fetchable = [](const std::string& one) {
            return IsSafeFileName(one) && BookPropertyDict::ExpectedShaOfFile(one) &&
                   !HasFailedRequestForImage(one);
        };
        if (fetchable(name)) return true;
        return name.find("_cover") != std::string::npos &&
               fetchable(BookList::ThumbNameOfCover(name));
    };
    SetStorePictures(std::move(store));
}
