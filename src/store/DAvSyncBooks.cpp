// The synchronisation's life: starting or joining a run, the loop over the states, the end of a
// run, and the calls it hands to the main thread.
#include "store/DAvSyncBooks.h"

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
#include "store/StoreConfig.h"

namespace {

// The client secret agreed with the book server, unless the configuration names another.
constexpr uint64_t kClientSecretConstant = 0x3A91C5E07D42B86FULL;

std::string TextOf(const String8& text) { return std::string(text.Text(), static_cast<size_t>(text.Length())); }

bool HasTextOption(int index) { return Options::NumOptions() > index && Options::IsText(index); }

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    }
    return out;
}

}  // namespace

DAvSyncBooks& DAvSyncBooks::Instance() {
    static DAvSyncBooks* instance = new DAvSyncBooks;  // kept to the end: replies may still arrive
    return *instance;
}

DAvSyncBooks::DAvSyncBooks() = default;

DAvSyncBooks::~DAvSyncBooks() { WaitUntilIdle(); }

std::string DAvSyncBooks::ClientSecretText(uint64_t constant) {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(constant >> shift) & 15];
    return text;
}

DAvSyncBooks::Inputs DAvSyncBooks::ReadInputs() {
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

bool DAvSyncBooks::SyncBooksWithServer(bool force, SyncHandler handler) {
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

bool DAvSyncBooks::IsIdle() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_running && m_pendingStarts == 0;
}

void DAvSyncBooks::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_running && m_pendingStarts == 0; });
}

void DAvSyncBooks::SetPossibleChangeInBooks() {
    m_executor.Post([this] { m_checkBooksOwnedOnServer = true; });
}

void DAvSyncBooks::SetDownloadDelegate(std::weak_ptr<BookDownloadProgress> delegate) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delegate = std::move(delegate);
}

std::vector<std::string> DAvSyncBooks::SkippedSkus() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_skipped;
}

std::string DAvSyncBooks::AccessToken() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accessToken;
}

void DAvSyncBooks::Begin(bool force, SyncHandler handler, Inputs inputs) {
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

void DAvSyncBooks::SetState(int state) { m_state = state; }

void DAvSyncBooks::Continue(std::function<void()> handle) {
    m_executor.Post([this, handle = std::move(handle)] {
        handle();
        Loop();
    });
}

void DAvSyncBooks::TellDelegate(std::function<void(BookDownloadProgress&)> call) {
    std::weak_ptr<BookDownloadProgress> delegate;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        delegate = m_delegate;
    }
    MainQueue::Post([delegate = std::move(delegate), call = std::move(call)] {
        if (auto held = delegate.lock()) call(*held);
    });
}

void DAvSyncBooks::Loop() {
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

void DAvSyncBooks::Finish(bool success) {
    if (success) m_checkBooksOwnedOnServer = false;
    TellDelegate([](BookDownloadProgress& d) { d.EndDownload(); });
    std::vector<SyncHandler> handlers;
    handlers.swap(m_handlers);
    const bool changed = m_bookOrListChanged;
    MainQueue::Post([handlers = std::move(handlers), success, changed] {
        for (const SyncHandler& handler : handlers) {
            if (handler) handler(success);
        }
        // A failed run is told too: the library window says the store cannot be reached.
        if (changed || !success) NotificationCenter::Default().Post(kSyncBooksChangedNotification, nullptr);
    });
    // Signalled under the lock: a waiter may destroy this object as soon as it sees the run end.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_idle.notify_all();
}
