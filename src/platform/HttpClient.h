// HttpClient: HTTPS transfers over libcurl, all run by one network thread.
//
// Contract:
// - Every request sent gets exactly one call of its handler, on the network thread, when it ends:
//   with the status and body, or with the reason it failed. A client destroyed with requests
//   still open calls their handlers with kCancelled before its destructor returns; so does
//   CancelAll for the requests open when it is called, and the client stays usable.
// - Peer and host are always verified against the configured CA bundle (the system's when none
//   is configured). Only https is spoken: any other scheme is refused before a connection.
// - Redirects are followed by hand: only to the same host and port over the same scheme, at
//   most maxRedirects of them; the method, headers and body of the first request are kept.
// - A body longer than the request's maxBytes ends the transfer early with kTooLarge (a declared
//   length beyond it is refused before the body is read).
// - A request with a body sink hands the body of a 200 reply to the sink piece by piece, on the
//   network thread, instead of keeping it (large downloads go straight to a file); the result's
//   body stays empty. Bodies of other replies are dropped. A sink answering false ends the
//   transfer with kWriteFailed.
// - A transfer that receives nothing for timeoutSeconds (also before the reply starts) ends with
//   kTimeout.
// - At most maxTransfers transfers run at once, over at most as many connections; the others
//   wait in order of sending.
// - Nothing is logged: URLs and bodies may carry tokens, e-mail addresses and secrets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct HttpRequest {
    enum class Method { kGet, kPost };

    std::string url;                   // absolute https URL
    Method method = Method::kGet;      //
    std::vector<std::string> headers;  // "Name: value" lines
    std::string body;                  // sent with kPost
    size_t maxBytes = size_t{1} << 20;  // longest body accepted
    int timeoutSeconds = 30;           // longest time without progress
    // Receives the body of a 200 reply in pieces when set; see the contract above.
    std::function<bool(const char* data, size_t size)> bodySink;
};

enum class HttpError {
    kNone,             // a reply arrived (any status); see status and body
    kRefusedUrl,       // not a URL this client may fetch (scheme, form)
    kTransport,        // connection, resolution or protocol failure
    kTls,              // the peer's certificate or host name did not verify
    kTimeout,          // no progress for timeoutSeconds
    kTooLarge,         // the body passed maxBytes
    kRedirectRefused,  // a redirect to another host or scheme, without a target, or too many
    kCancelled,        // the client was shut down first
    kWriteFailed,      // the request's body sink refused bytes
};

struct HttpResult {
    HttpError error = HttpError::kNone;  //
    long status = 0;                     // HTTP status of the final reply; 0 without a reply
    std::string body;                    // the final reply's body; empty on an error or with a sink
    size_t bodyBytes = 0;                // bytes of the final reply's body (kept, sunk or dropped)
};

using HttpHandler = std::function<void(HttpResult)>;

struct HttpClientConfig {
    std::string caBundle;  // PEM file of trusted certificates; empty: the system's
    int maxTransfers = 6;  // transfers (and connections) at once
    int maxRedirects = 5;  // redirects followed per request
};

class HttpClient {
  public:
    explicit HttpClient(const HttpClientConfig& config);
    // Cancels what is still open (handlers get kCancelled) and stops the network thread.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Replaces the configuration for transfers started from now on.
    void Configure(const HttpClientConfig& config);
    // Queues a request; handler is called once on the network thread. Any thread.
    void Send(HttpRequest request, HttpHandler handler);
    // Ends every request queued or running with kCancelled and returns once their handlers
    // have run; requests sent by those handlers run as usual, those sent by other threads while
    // it waits may be ended too. Called from a handler, on the network thread, it only asks for
    // the cancelling and returns at once.
    void CancelAll();
    // Most transfers that ran at once since construction.
    int PeakTransfers() const;

  private:
    struct State;
    std::unique_ptr<State> m_state;  // shared with the network thread
};

// The host of an absolute URL and its port ("" and 0 when the URL has none); false when the URL
// cannot be parsed.
bool SplitUrlHost(const std::string& url, std::string& scheme, std::string& host, long& port);
// Percent-encodes text for a form field: letters, digits and "-._~" stay, and so do the bytes
// of alsoKeep; every other byte becomes %XX.
std::string PercentEncode(const std::string& text, std::string_view alsoKeep = {});
