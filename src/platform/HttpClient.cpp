#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <strings.h>
#include <thread>
#include <unordered_map>

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsRedirectStatus(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpError ErrorOfCode(CURLcode code, bool tooLarge, bool sinkFailed) {
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpError::kTooLarge;
    if (sinkFailed) return HttpError::kWriteFailed;
    switch (code) {
        case CURLE_OK: return HttpError::kNone;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::kTimeout;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::kRefusedUrl;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR: return HttpError::kTls;
        default: return HttpError::kTransport;
    }
}

}  // namespace

bool SplitUrlHost(const std::string& url, std::string& scheme, std::string& host, long& port) {
    CURLU* handle = curl_url();
    if (handle == nullptr) return false;
    bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    scheme.clear();
    host.clear();
    port = 0;
    if (ok && curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = part;
        curl_free(part);
    } else {
        ok = false;
    }
    if (ok && curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    if (ok && curl_url_get(handle, CURLUPART_PORT, &part, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        port = std::strtol(part, nullptr, 10);
        curl_free(part);
    }
    curl_url_cleanup(handle);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ok;
}

std::string PercentEncode(const std::string& text, std::string_view alsoKeep) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~' ||
            (b != 0 && alsoKeep.find(c) != std::string_view::npos)) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// One request from sending to its handler call. Owned by the network thread once taken from
// the queue. Outside the anonymous namespace: HttpClient::State queues them.
struct HttpClientTransfer {
    HttpRequest request;       // as sent; url changes when a redirect is followed
    HttpHandler handler;       // called once
    HttpError refused = HttpError::kNone;  // set when the request is refused before it starts
    std::string scheme;        // of the first URL
    std::string host;          // of the first URL, compared without case
    long port = 0;             // of the first URL
    int redirects = 0;         // redirects followed so far
    std::string body;          // bytes received for the current URL (none with a sink)
    size_t received = 0;       // body bytes received for the current URL, kept or not
    bool tooLarge = false;     // the write callback stopped the body at maxBytes
    bool sinkFailed = false;   // the request's body sink refused bytes
    CURL* easy = nullptr;      // the running easy handle, null while not running
    curl_slist* headers = nullptr;  // header list of the running handle
};

namespace {
using Transfer = HttpClientTransfer;
}  // namespace

struct HttpClient::State {
    std::mutex mutex;                        // guards the fields up to `peak`
    HttpClientConfig config;                 // applies to transfers started after a change
    std::deque<std::unique_ptr<Transfer>> queue;  // sent, not yet started, in order
    bool stopping = false;                   // the destructor runs; the thread must end
    bool stopped = false;                    // the network thread has ended
    int peak = 0;                            // most transfers running at once
    uint64_t cancelAsked = 0;                // CancelAll calls so far
    uint64_t cancelDone = 0;                 // the last of them carried out
    std::condition_variable cancelled;       // signalled when cancelDone or stopped changes

    CURLM* multi = nullptr;                  // used by the network thread only (wakeup: any)
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;  // network thread only
    std::thread thread;                      // the network thread

    void Run();
    bool Start(Transfer& transfer, const HttpClientConfig& config);
    void Finish(CURL* easy, CURLcode code);
    // Ends the running transfers with kCancelled. Network thread.
    void CancelRunning();
    static void Complete(std::unique_ptr<Transfer> transfer, HttpResult result);
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (transfer->received + n > transfer->request.maxBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->received += n;
    if (!transfer->request.bodySink) {
        transfer->body.append(data, n);
        return n;
    }
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) return n;  // a redirect's or an error page's body: not the download
    if (!transfer->request.bodySink(data, n)) {
        transfer->sinkFailed = true;
        return 0;
    }
    return n;
}

}  // namespace

HttpClient::HttpClient(const HttpClientConfig& config) : m_state(std::make_unique<State>()) {
    GlobalInit();
    m_state->config = config;
    m_state->multi = curl_multi_init();
    State* state = m_state.get();
    m_state->thread = std::thread([state] { state->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stopping = true;
    }
    curl_multi_wakeup(m_state->multi);
    m_state->thread.join();
    curl_multi_cleanup(m_state->multi);
}

void HttpClient::Configure(const HttpClientConfig& config) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->config = config;
}

int HttpClient::PeakTransfers() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->peak;
}

void HttpClient::Send(HttpRequest request, HttpHandler handler) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->handler = std::move(handler);
    const bool parsed = SplitUrlHost(transfer->request.url, transfer->scheme, transfer->host,
                                     transfer->port);
    // Only HTTPS, for every request: a book's web image over plain http could let a book
    // track its reader or probe services on the reader's network.
    const bool allowed = transfer->scheme == "https";
    if (!parsed || !allowed || transfer->host.empty()) transfer->refused = HttpError::kRefusedUrl;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->queue.push_back(std::move(transfer));
    }
    curl_multi_wakeup(m_state->multi);
}

void HttpClient::CancelAll() {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    const uint64_t ticket = ++m_state->cancelAsked;
    curl_multi_wakeup(m_state->multi);
    // A handler waiting here would wait for its own thread.
    if (std::this_thread::get_id() == m_state->thread.get_id()) return;
    m_state->cancelled.wait(lock, [&] { return m_state->cancelDone >= ticket || m_state->stopped; });
}

void HttpClient::State::CancelRunning() {
    for (auto& [easy, t] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(t->headers);
        t->headers = nullptr;
        Complete(std::move(t), HttpResult{HttpError::kCancelled, 0, {}});
    }
    running.clear();
}

void HttpClient::State::Complete(std::unique_ptr<Transfer> transfer, HttpResult result) {
    HttpHandler handler = std::move(transfer->handler);
    transfer.reset();
    if (handler) handler(std::move(result));
}

bool HttpClient::State::Start(Transfer& t, const HttpClientConfig& config) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) return false;
    t.body.clear();
    t.received = 0;
    t.tooLarge = false;
    t.sinkFailed = false;
    curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config.caBundle.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    const long timeout = std::max(1, t.request.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    if (t.request.method == HttpRequest::Method::kPost) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.data());
    }
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
    for (const std::string& line : t.request.headers) t.headers = curl_slist_append(t.headers, line.c_str());
    if (t.headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return false;
    }
    t.easy = easy;
    return true;
}

void HttpClient::State::Finish(CURL* easy, CURLcode code) {
    auto it = running.find(easy);
    if (it == running.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    running.erase(it);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    std::string target;
    if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr) {
        target = location;
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    t->easy = nullptr;
    curl_slist_free_all(t->headers);
    t->headers = nullptr;

    const HttpError error = ErrorOfCode(code, t->tooLarge, t->sinkFailed);
    if (error != HttpError::kNone) {
        Complete(std::move(t), HttpResult{error, 0, {}});
        return;
    }
    if (IsRedirectStatus(status) && !target.empty()) {
        HttpClientConfig config;
        {
            std::lock_guard<std::mutex> lock(mutex);
            config = this->config;
        }
        std::string scheme;
        std::string host;
        long port = 0;
        const bool sameOrigin = SplitUrlHost(target, scheme, host, port) && scheme == t->scheme &&
                                strcasecmp(host.c_str(), t->host.c_str()) == 0 && port == t->port;
        if (!sameOrigin || t->redirects >= config.maxRedirects) {
            Complete(std::move(t), HttpResult{HttpError::kRedirectRefused, status, {}});
            return;
        }
        ++t->redirects;
        t->request.url = target;
        if (!Start(*t, config)) {
            Complete(std::move(t), HttpResult{HttpError::kTransport, 0, {}});
            return;
        }
        CURL* next = t->easy;
        running.emplace(next, std::move(t));
        return;
    }
    HttpResult result{HttpError::kNone, status, std::move(t->body), t->received};
    Complete(std::move(t), std::move(result));
}

void HttpClient::State::Run() {
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> refused;
        std::vector<std::unique_ptr<Transfer>> starting;
        std::deque<std::unique_ptr<Transfer>> dropped;
        HttpClientConfig now;
        bool stop = false;
        uint64_t cancelTicket = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = stopping;
            now = config;
            if (!stop && cancelAsked != cancelDone) {
                cancelTicket = cancelAsked;
                dropped.swap(queue);
            }
            const size_t limit = static_cast<size_t>(std::max(1, config.maxTransfers));
            while (!stop && !queue.empty()) {
                if (queue.front()->refused != HttpError::kNone) {
                    refused.push_back(std::move(queue.front()));
                    queue.pop_front();
                    continue;
                }
                if (running.size() + starting.size() >= limit) break;
                starting.push_back(std::move(queue.front()));
                queue.pop_front();
            }
            peak = std::max(peak, static_cast<int>(running.size() + starting.size()));
        }
        if (stop) break;
        if (cancelTicket != 0) {
            CancelRunning();
            for (auto& t : dropped) Complete(std::move(t), HttpResult{HttpError::kCancelled, 0, {}});
            {
                std::lock_guard<std::mutex> lock(mutex);
                cancelDone = cancelTicket;
            }
            cancelled.notify_all();
            continue;
        }
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(now.maxTransfers));
        for (auto& t : refused) {
            const HttpError why = t->refused;
            Complete(std::move(t), HttpResult{why, 0, {}});
        }
        for (auto& t : starting) {
            if (!Start(*t, now)) {
                Complete(std::move(t), HttpResult{HttpError::kTransport, 0, {}});
                continue;
            }
            CURL* easy = t->easy;
            running.emplace(easy, std::move(t));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shut down: every open request still gets its one call, also those its handlers send.
    CancelRunning();
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> waiting;
        {
            std::lock_guard<std::mutex> lock(mutex);
            waiting.swap(queue);
        }
        if (waiting.empty()) break;
        for (auto& t : waiting) Complete(std::move(t), HttpResult{HttpError::kCancelled, 0, {}});
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
    }
    cancelled.notify_all();
}
