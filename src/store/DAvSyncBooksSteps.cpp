// The steps of a synchronisation run that talk to the server: each sends its request, and its
// reply handler, run on the executor, checks the reply and sets the next state.
#include "store/DAvSyncBooks.h"

#include "foundation/Hooks.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "store/BookLoader.h"
#include "store/BookPropertyDict.h"
#include "store/ServerConnection.h"
#include "store/StoreConfig.h"
#include "store/StoreLimits.h"
#include "store/VerifiedDownload.h"

#include <algorithm>
#include <set>

namespace {

// Main thread: stores text into a text option and saves the changed options.
void StoreTextOption(int index, const std::string& text) {
    if (Options::NumOptions() <= index || !Options::IsText(index) || gSystemHooks == nullptr) return;
    Options::SetText(index, String8(text.c_str()));
    if (Options* options = Options::Get()) options->SaveChanged();
}

// The value of key when it is a text; null otherwise (also for a reply that is no object).
const std::string* TextIn(const nlohmann::json& reply, const char* key) {
    if (!reply.is_object()) return nullptr;
    const auto it = reply.find(key);
    return it != reply.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// The catalogue version: the decimal digits the text begins with; none without a leading digit
// or with more digits than a version can have.
std::optional<int64_t> VersionOfText(const std::string& text) {
    int64_t value = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (i >= 18) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (i == 0) return std::nullopt;
    return value;
}

}  // namespace

void DAvSyncBooks::SendVersionRequest() {
    StoreHttpClient().Send(BookDownloadRequest("books.plist.version", storelimits::kMaxVersionBytes),
                           [this](HttpResult result) { Continue([this, result] { OnVersion(result); }); });
}

void DAvSyncBooks::OnVersion(const HttpResult& result) {
    const auto version = result.error == HttpError::kNone && result.status == 200
                             ? VersionOfText(result.body)
                             : std::nullopt;
    if (!version) return SetState(kFailed);
    m_remoteBookListVersion = *version;
    SetState(kCatalogue);
}

void DAvSyncBooks::SendCatalogueRequest() {
    StoreHttpClient().Send(BookDownloadRequest("books.plist", storelimits::kMaxCatalogueBytes),
                           [this](HttpResult result) { Continue([this, result] { OnCatalogue(result); }); });
}

void DAvSyncBooks::OnCatalogue(const HttpResult& result) {
    std::string error;
    if (result.error != HttpError::kNone || result.status != 200 ||
        !BookPropertyDict::TryWriteBookListFromData(result.body, error)) {
        return SetState(kFailed);
    }
    m_bookOrListChanged = true;
    MainQueue::Post([version = m_inputs.appVersion] { StoreTextOption(kOptFoliansVersion, version); });
    m_inputs.catalogueFor = m_inputs.appVersion;
    SetState(kWaitingForConfirmation);
}

void DAvSyncBooks::SendConfirmation() {
    SendAsyncQuery(FormQuery({{"email", m_inputs.email}, {"device", m_inputs.deviceId}}), false,
                   [this](std::optional<nlohmann::json> reply) {
                       Continue([this, reply = std::move(reply)] { OnConfirmation(reply); });
                   });
}

void DAvSyncBooks::OnConfirmation(const std::optional<nlohmann::json>& reply) {
    const std::string* state = reply ? TextIn(*reply, "state") : nullptr;
    if (state == nullptr) return SetState(kFailed);
    if (*state == "changed" || (*state == "confirmed" && m_forceUpdate)) {
        m_checkBooksOwnedOnServer = true;
        return SetState(kWaitingForToken);
    }
    if (*state == "confirmed") return SetState(m_checkBooksOwnedOnServer ? kWaitingForToken : kSucceeded);
    SetState(kFailed);
}

void DAvSyncBooks::SendTokenRequest() {
    HttpRequest request;
    request.url = FoliansServer();
    request.method = HttpRequest::Method::kPost;
    request.headers.push_back("Content-Type: application/json");
    request.timeoutSeconds = CurrentStoreConfig().timeoutSeconds;
    const nlohmann::json body = {{"email", m_inputs.email}, {"device", m_inputs.deviceId}, {"secret", m_inputs.secret}};
    request.body = body.dump();
    SendAsyncRequest(std::move(request), [this](std::optional<nlohmann::json> reply) {
        Continue([this, reply = std::move(reply)] { OnToken(reply); });
    });
}

void DAvSyncBooks::OnToken(const std::optional<nlohmann::json>& reply) {
    if (!reply || !reply->is_object()) return SetState(kFailed);
    const std::string* error = TextIn(*reply, "error");
    const std::string* token = TextIn(*reply, "token");
    if ((error != nullptr && !error->empty()) || token == nullptr || token->empty()) return SetState(kFailed);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_accessToken = *token;
    }
    SetState(kWaitingForBooks);
}

void DAvSyncBooks::SendBooksRequest() {
    SendAsyncQuery(FormQuery({{"token", AccessToken()}, {"books", "all"}}), false,
                   [this](std::optional<nlohmann::json> reply) {
                       Continue([this, reply = std::move(reply)] { OnBooks(reply); });
                   });
}

void DAvSyncBooks::OnBooks(const std::optional<nlohmann::json>& reply) {
    if (!reply || !reply->is_object() || !reply->contains("books")) return SetState(kFailed);
    const nlohmann::json& books = (*reply)["books"];
    std::vector<std::string> list;
    m_unusableSkus.clear();
    if (books.is_array()) {
        for (const nlohmann::json& sku : books) {
            // A value that is not a text cannot name a book; it is skipped like a hostile SKU.
            if (sku.is_string()) {
                list.push_back(sku.get<std::string>());
            } else {
                m_unusableSkus.push_back(sku.dump());
            }
        }
    } else if (books.is_string()) {
        const std::string& text = books.get_ref<const std::string&>();
        size_t start = 0;
        while (!text.empty() && start <= text.size()) {
            const size_t comma = std::min(text.find(',', start), text.size());
            list.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
    } else {
        return SetState(kFailed);
    }
    m_booksFromServer = std::move(list);
    SetState(kBooksReceived);
}

void DAvSyncBooks::DetermineBooksToSync() {
    // Rebuilt at every run, so books left by a failed run are not visited twice.
    std::vector<std::string> books;
    std::vector<std::string> skipped = m_unusableSkus;
    std::set<std::string> seen;
    for (const std::string& sku : m_booksFromServer) {
        if (sku.empty()) continue;  // "a,,b" or a trailing comma
        if (!IsSafeFileName(BookLoader::FileNameForSku(sku, false))) {
            skipped.push_back(sku);
            continue;
        }
        if (seen.insert(sku).second) books.push_back(sku);
    }
    std::string bought;
    for (const std::string& sku : books) bought += (bought.empty() ? "" : ",") + sku;
    MainQueue::Post([bought] { StoreTextOption(kOptBooksBought, bought); });
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_skipped = std::move(skipped);
    }
    m_booksToGetFromServer = std::move(books);
    m_numBooksToGetFromServer = static_cast<int>(m_booksToGetFromServer.size());
    if (m_numBooksToGetFromServer > 0) m_bookOrListChanged = true;
}

void DAvSyncBooks::RequestBook(const std::string& sku) {
    const std::string name = BookLoader::FileNameForSku(sku, false);
    const auto expected = BookPropertyDict::ExpectedShaOfFile(name);
    // Stored and matching costs no request; without a catalogue checksum nothing could be stored.
    if (!expected || BookLoader::LocalFileStateOf(sku, false) == LocalFileState::kMatching) {
        return SetState(kBookDone);
    }
    HttpRequest request = BookLoader::FullBookRequest(sku, AccessToken());
    auto download = std::make_shared<VerifiedDownload>(BookLoader::LocalPathForSku(sku, false), *expected,
                                                       request.maxBytes);
    request.bodySink = VerifiedDownload::SinkOf(download);
    StoreHttpClient().Send(std::move(request), [this, download](HttpResult result) {
        Continue([this, download, result = std::move(result)] {
            if (result.error != HttpError::kNone || result.status != 200) {
                download->Discard();
                return SetState(kFailed);
            }
            // A body that fails its checksum is not stored; the run goes on with the next book.
            (void)download->Commit();
            SetState(kBookDone);
        });
    });
}
