#include "store/BookLoader.h"

#include "foundation/DocumentOpener.h"
#include "foundation/MainQueue.h"
#include "platform/DirectoryLocations.h"
#include "store/BookPropertyDict.h"
#include "store/LocalFileChecksums.h"
#include "store/ServerConnection.h"
#include "store/StoreConfig.h"
#include "store/StoreLimits.h"
#include "store/VerifiedDownload.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace {

std::mutex gFailedMutex;          // guards gFailed
std::set<std::string> gFailed;    // file names whose request failed since the last reset

}  // namespace

std::shared_ptr<BookLoader> BookLoader::Create(std::string sku, std::string accessToken) {
    return std::shared_ptr<BookLoader>(new BookLoader(std::move(sku), std::move(accessToken)));
}

BookLoader::BookLoader(std::string sku, std::string accessToken)
    : m_sku(std::move(sku)), m_accessToken(std::move(accessToken)), m_isSample(m_accessToken.empty()) {}

std::string BookLoader::FileNameForSku(std::string_view sku, bool isSample) {
    return std::string(sku) + (isSample ? "_sample.folian" : "_book.kvbk");
}

std::string BookLoader::RemoteUrlForSampleSku(std::string_view sku) {
    return BookDownloadUrl("samples/" + FileNameForSku(sku, true));
}

std::string BookLoader::LocalPathForSku(std::string_view sku, bool isSample) {
    const std::string name = FileNameForSku(sku, isSample);
    if (sku.empty() || !IsSafeFileName(name)) return {};
    const std::string folder = ApplicationSupportDirectory();
    return folder.empty() ? std::string() : folder + "/" + name;
}

LocalFileState BookLoader::LocalFileStateOf(std::string_view sku, bool isSample) {
    const std::string path = LocalPathForSku(sku, isSample);
    std::string sha;
    if (path.empty() || !LocalFileChecksums::ShaOfFile(path, sha)) return LocalFileState::kNone;
    const auto expected = BookPropertyDict::ExpectedShaOfFile(FileNameForSku(sku, isSample));
    return !expected || *expected == sha ? LocalFileState::kMatching : LocalFileState::kMismatch;
}

LocalFileState BookLoader::HasLocalFile() const { return LocalFileStateOf(m_sku, m_isSample); }

bool BookLoader::OpenLocalFile() {
    if (HasLocalFile() != LocalFileState::kMatching) return false;
    MainQueue::Post([path = LocalPath()] {
        if (DocumentOpener* opener = DocumentOpener::Installed()) opener->OpenDocument(path);
    });
    return true;
}

bool BookLoader::OpenLocalFileWithCompletionHandler(const BookFileHandler& handler) {
    if (HasLocalFile() != LocalFileState::kMatching) return false;
    if (handler) handler(LocalPath());
    return true;
}

void BookLoader::OpenLocalOrRemoteFileWithCompletionHandler(BookFileHandler handler) {
    std::optional<std::string> found;
    if (OpenLocalFileWithCompletionHandler([&found](std::optional<std::string> path) { found = std::move(path); })) {
        MainQueue::Post([handler = std::move(handler), found = std::move(found)] {
            if (handler) handler(found);
        });
        return;
    }
    m_completionHandler = std::move(handler);
    StartLoadingRemoteFile();
}

void BookLoader::Answer(std::optional<std::string> path) {
    MainQueue::Post([handler = std::move(m_completionHandler), path = std::move(path)] {
        if (handler) handler(path);
    });
    m_completionHandler = nullptr;
}

bool BookLoader::HasFailedRequestForBook(std::string_view sku, bool isSample) {
    std::lock_guard<std::mutex> lock(gFailedMutex);
    return gFailed.count(FileNameForSku(sku, isSample)) != 0;
}

void BookLoader::AddFailedRequestForBook(std::string_view sku, bool isSample) {
    std::lock_guard<std::mutex> lock(gFailedMutex);
    gFailed.insert(FileNameForSku(sku, isSample));
}

void BookLoader::ResetFailedBookFiles() {
    std::lock_guard<std::mutex> lock(gFailedMutex);
    gFailed.clear();
}

size_t BookLoader::MaxBytesOfFile(std::string_view fileName) {
    const int64_t length = BookPropertyDict::LengthOfFile(fileName);
    if (length <= 0) return storelimits::kMaxBookBytes;
    return std::min(static_cast<size_t>(length), storelimits::kMaxBookBytes);
}

HttpRequest BookLoader::FullBookRequest(const std::string& sku, const std::string& accessToken) {
    HttpRequest request;
    request.url = FoliansServer() + "?" + FormQuery({{"token", accessToken}, {"sku", sku}});
    request.headers.push_back("Cache-Control: no-cache");
    request.headers.push_back("Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    request.timeoutSeconds = CurrentStoreConfig().timeoutSeconds;
    request.maxBytes = MaxBytesOfFile(FileNameForSku(sku, false));
    return request;
}

void BookLoader::StartLoadingRemoteFile() {
    const std::string name = FileNameForSku(m_sku, m_isSample);
    const std::string path = LocalPath();
    const auto expected = BookPropertyDict::ExpectedShaOfFile(name);
    if (HasFailedRequestForBook(m_sku, m_isSample) || path.empty() || !expected ||
        (!m_isSample && m_accessToken.find(kNoRequestToken) != std::string::npos)) {
        Answer(std::nullopt);
        return;
    }
    HttpRequest request;
    if (m_isSample) {
        request = BookDownloadRequest("samples/" + name, MaxBytesOfFile(name));
    } else {
        request = FullBookRequest(m_sku, m_accessToken);
    }
    auto download = std::make_shared<VerifiedDownload>(path, *expected, request.maxBytes);
    request.bodySink = VerifiedDownload::SinkOf(download);
    StoreHttpClient().Send(std::move(request), [self = shared_from_this(), download](HttpResult result) {
        // A short body is the server's error text, never stored.
        const bool sound = result.error == HttpError::kNone && result.status == 200 &&
                           result.bodyBytes > kMaxErrorTextBytes;
        if (!sound) download->Discard();
        self->Finish(sound && download->Commit());
    });
}

void BookLoader::Finish(bool stored) {
    if (stored && HasLocalFile() == LocalFileState::kMatching) {
        Answer(LocalPath());
        return;
    }
    AddFailedRequestForBook(m_sku, m_isSample);
    Answer(std::nullopt);
}
