#include "store/SyncBooks.h"

#include "foundation/Hooks.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "foundation/ReplacementFile.h"
#include "platform/DirectoryLocations.h"
#include "platform/NotificationCenter.h"
#include "store/BookImageLoader.h"
#include "store/BookLoader.h"
#include "store/BookPropertyDict.h"
#include "store/DeviceIdentity.h"
#include "store/ServerConnection.h"
#include "store/StoreConfig.h"
#include "store/StoreLimits.h"
#include "store/VerifiedDownload.h"

#include <algorithm>
#include <set>

namespace {

// The client secret agreed with the book server, unless the configuration names another.
constexpr uint64_t kClientSecretConstant = 0x3A91C5E07D42B86FULL;

std::string TextOf(const String8& text) { return std::string(text.Text(), static_cast<size_t>(text.Length())); }

bool HasTextOption(int index) { return Options::NumOptions() > index && Options::IsText(index); }

// Main thread: stores text into a text option and saves the changed options.
void StoreTextOption(int index, const std::string& text) {
    if (!HasTextOption(index) || gSystemHooks == nullptr) return;
    Options::SetText(index, String8(text.c_str()));
    if (Options* options = Options::Get()) options->SaveChanged();
}

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    }
    return out;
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

HttpRequest PlainDownload(const std::string& path, size_t maxBytes) {
    HttpRequest request;
    request.url = BookDownloadUrl(path);
    request.headers.push_back("Cache-Control: no-cache");
    request.timeoutSeconds = CurrentStoreConfig().timeoutSeconds;
    request.maxBytes = maxBytes;
    return request;
}

}  // namespace

SyncBooks& SyncBooks::Instance() {
    static SyncBooks* instance = new SyncBooks;  // kept to the end: replies may still arrive
    return *instance;
}

SyncBooks::SyncBooks() = default;

SyncBooks::~SyncBooks() { WaitUntilIdle(); }

std::string SyncBooks::ClientSecretText(uint64_t constant) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(constant >> shift) & 15];
    return text;
}

SyncBooks::Inputs SyncBooks::ReadInputs() {
    Inputs inputs;
    if (gSystemHooks != nullptr) {
        String8 stored;
        gSystemHooks->GetTextSetting(kAccountEmailSetting, stored, String8());
        const std::string email = TextOf(stored);
        inputs.email = WithoutBlanks(email);
        if (inputs.email != email) gSystemHooks->SetTextSetting(kAccountEmailSetting, String8(inputs.email.c_str()));
        String8 version;
        bool beta = false;
        gSystemHooks->GetAppVersion(version, beta);
        inputs.appVersion = TextOf(version);
    }
    if (HasTextOption(kOptFoliansVersion)) inputs.catalogueFor = TextOf(Options::GetText(kOptFoliansVersion));
    inputs.deviceId = TextOf(ComputeDeviceId());
    const std::string configured = CurrentStoreConfig().clientSecret;
    inputs.secret = configured.empty() ? ClientSecretText(kClientSecretConstant) : configured;
    return inputs;
}

bool SyncBooks::SyncBooksWithServer(bool force, SyncHandler handler) {
    BookImageLoader::ResetFailedImages();
    BookLoader::ResetFailedBookFiles();
    Inputs inputs = ReadInputs();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_pendingStarts;
    }
    m_executor.Post([this, force, handler = std::move(handler), inputs = std::move(inputs)]() mutable {
        Begin(force, std::move(handler), std::move(inputs));
    });
    return true;
}

bool SyncBooks::IsIdle() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_running && m_pendingStarts == 0;
}

void SyncBooks::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_running && m_pendingStarts == 0; });
}

void SyncBooks::SetPossibleChangeInBooks() {
    m_executor.Post([this] { m_checkBooksOwnedOnServer = true; });
}

void SyncBooks::SetDownloadDelegate(std::weak_ptr<BookDownloadProgress> delegate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delegate = std::move(delegate);
}

std::vector<std::string> SyncBooks::SkippedSkus() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_skipped;
}

std::string SyncBooks::AccessToken() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accessToken;
}

void SyncBooks::Begin(bool force, SyncHandler handler, Inputs inputs) {
    m_handlers.push_back(std::move(handler));
    bool fresh = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_pendingStarts;
        if (!m_running) {
            m_running = true;
            fresh = true;
            m_skipped.clear();
        }
    }
    if (!fresh) {
        // A forced start joining a run keeps its meaning for the steps still to come.
        m_forceUpdate = m_forceUpdate || force;
        return;
    }
    // Downloads of a program that was killed halfway are never opened; they only take room.
    const std::string folder = ApplicationSupportDirectory();
    if (!folder.empty()) ReplacementFile::RemoveStaleTemporaries(String8(folder.c_str()));
    m_forceUpdate = force;
    m_inputs = std::move(inputs);
    m_bookOrListChanged = false;
    m_state = kIdle;
    Loop();
}

void SyncBooks::SetState(int state) { m_state = state; }

void SyncBooks::Continue(std::function<void()> handle) {
    m_executor.Post([this, handle = std::move(handle)] {
        handle();
        Loop();
    });
}

void SyncBooks::TellDelegate(std::function<void(BookDownloadProgress&)> call) {
    std::weak_ptr<BookDownloadProgress> delegate;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        delegate = m_delegate;
    }
    MainQueue::Post([delegate = std::move(delegate), call = std::move(call)] {
        if (auto held = delegate.lock()) call(*held);
    });
}

void SyncBooks::Loop() {
    for (;;) {
        switch (m_state.load()) {
            case kIdle:
                SetState(kWaitingForVersion);
                break;
            case kWaitingForVersion:
                SendVersionRequest();
                return;
            case kCatalogue:
                if (BookPropertyDict::Revision() >= m_remoteBookListVersion &&
                    m_inputs.catalogueFor == m_inputs.appVersion) {
                    SetState(kWaitingForConfirmation);
                    break;
                }
                SendCatalogueRequest();
                return;
            case kWaitingForConfirmation:
                if (m_inputs.email.empty()) {
                    SetState(kFailed);
                    break;
                }
                SendConfirmation();
                return;
            case kWaitingForToken:
                SendTokenRequest();
                return;
            case kWaitingForBooks:
                SendBooksRequest();
                return;
            case kBooksReceived:
                MainQueue::Post([] { NotificationCenter::Default().Post(kSyncBooksChangedNotification, nullptr); });
                DetermineBooksToSync();
                SetState(kBooksDetermined);
                break;
            case kBooksDetermined:
                SetState(kFetchingBook);
                break;
            case kFetchingBook: {
                TellDelegate([](BookDownloadProgress& d) { d.StartDownload(); });
                if (m_booksToGetFromServer.empty()) {
                    SetState(kSucceeded);
                    break;
                }
                const std::string sku = m_booksToGetFromServer.back();
                m_booksToGetFromServer.pop_back();
                RequestBook(sku);
                if (m_state.load() == kFetchingBook) return;  // waiting for the book's reply
                break;
            }
            case kBookDone: {
                const int total = m_numBooksToGetFromServer;
                const int left = static_cast<int>(m_booksToGetFromServer.size());
                const float progress = total == 0 ? 0.0f : static_cast<float>(total - left) / static_cast<float>(total);
                TellDelegate([progress](BookDownloadProgress& d) { d.UpdateDownloadWithProgress(progress); });
                SetState(left > 0 ? kFetchingBook : kSucceeded);
                break;
            }
            case kSucceeded:
                Finish(true);
                return;
            case kFailed:
            default:
                Finish(false);
                return;
        }
    }
}

void SyncBooks::SendVersionRequest() {
    StoreHttpClient().Send(PlainDownload("books.plist.version", storelimits::kMaxVersionBytes),
                           [this](HttpResult result) { Continue([this, result] { OnVersion(result); }); });
}

void SyncBooks::OnVersion(const HttpResult& result) {
    const auto version = result.error == HttpError::kNone && result.status == 200
                             ? VersionOfText(result.body)
                             : std::nullopt;
    if (!version) return SetState(kFailed);
    m_remoteBookListVersion = *version;
    SetState(kCatalogue);
}

void SyncBooks::SendCatalogueRequest() {
    StoreHttpClient().Send(PlainDownload("books.plist", storelimits::kMaxCatalogueBytes),
                           [this](HttpResult result) { Continue([this, result] { OnCatalogue(result); }); });
}

void SyncBooks::OnCatalogue(const HttpResult& result) {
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

void SyncBooks::SendConfirmation() {
    SendAsyncQuery(FormQuery({{"email", m_inputs.email}, {"device", m_inputs.deviceId}}), false,
                   [this](std::optional<nlohmann::json> reply) {
                       Continue([this, reply = std::move(reply)] { OnConfirmation(reply); });
                   });
}

void SyncBooks::OnConfirmation(const std::optional<nlohmann::json>& reply) {
    const std::string* state = reply ? TextIn(*reply, "state") : nullptr;
    if (state == nullptr) return SetState(kFailed);
    if (*state == "changed" || (*state == "confirmed" && m_forceUpdate)) {
        m_checkBooksOwnedOnServer = true;
        return SetState(kWaitingForToken);
    }
    if (*state == "confirmed") return SetState(m_checkBooksOwnedOnServer ? kWaitingForToken : kSucceeded);
    SetState(kFailed);
}

void SyncBooks::SendTokenRequest() {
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

void SyncBooks::OnToken(const std::optional<nlohmann::json>& reply) {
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

void SyncBooks::SendBooksRequest() {
    SendAsyncQuery(FormQuery({{"token", AccessToken()}, {"books", "all"}}), false,
                   [this](std::optional<nlohmann::json> reply) {
                       Continue([this, reply = std::move(reply)] { OnBooks(reply); });
                   });
}

void SyncBooks::OnBooks(const std::optional<nlohmann::json>& reply) {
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

void SyncBooks::DetermineBooksToSync() {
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

void SyncBooks::RequestBook(const std::string& sku) {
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

void SyncBooks::Finish(bool success) {
    if (success) m_checkBooksOwnedOnServer = false;
    TellDelegate([](BookDownloadProgress& d) { d.EndDownload(); });
    std::vector<SyncHandler> handlers;
    handlers.swap(m_handlers);
    const bool changed = m_bookOrListChanged;
    MainQueue::Post([handlers = std::move(handlers), success, changed] {
        for (const SyncHandler& handler : handlers) {
            if (handler) handler(success);
        }
        if (changed) NotificationCenter::Default().Post(kSyncBooksChangedNotification, nullptr);
    });
    // Signalled under the lock: a waiter may destroy this object as soon as it sees the run end.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_idle.notify_all();
}
