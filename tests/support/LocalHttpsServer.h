// LocalHttpsServer: an HTTPS server on 127.0.0.1 (port chosen by the system) for the store's
// tests, so that no test reaches the internet. Certificates are made at test start: a test CA
// whose PEM file the client takes as its CA bundle, and per server a leaf certificate for
// 127.0.0.1 and "localhost" signed by it; or, on request, one signed by an unknown CA or one
// made out for another host name.
//
// Routes are plain cpp-httplib handlers. The server counts requests per path and the most
// requests in flight at once; Stall() gives a handler that waits until the server stops.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

class LocalHttpsServer {
  public:
    enum class Certificate {
        kTrusted,    // for 127.0.0.1 and localhost, signed by the test CA
        kUntrusted,  // for 127.0.0.1 and localhost, signed by a CA nobody trusts
        kOtherName,  // for "other.example" only, signed by the test CA
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Binds the port; requests wait until Start.
    explicit LocalHttpsServer(Certificate certificate = Certificate::kTrusted);
    // Releases stalled handlers and stops the server.
    ~LocalHttpsServer();

    // Starts serving; add the routes first.
    void Start();
    // The PEM file of the test CA, for the client's CA bundle.
    static const std::string& CaBundlePath();

    // "127.0.0.1:port".
    std::string Host() const;
    int Port() const { return m_port; }
    // "https://127.0.0.1:port" + path.
    std::string Url(const std::string& path) const;
    // Serves GET (and POST) requests of path with handler; counts them.
    void Get(const std::string& path, Handler handler);
    void Post(const std::string& path, Handler handler);
    // A handler that answers nothing until the server stops.
    Handler Stall();
    // Requests served for path so far.
    int Count(const std::string& path) const;
    // Most requests in flight at once.
    int PeakInFlight() const { return m_peak.load(); }
    // Sleep in every handler for this many milliseconds (to let requests overlap).
    void SetHandlerDelay(int milliseconds) { m_delay = milliseconds; }

  private:
    Handler Counted(const std::string& path, Handler handler);

    std::unique_ptr<httplib::SSLServer> m_server;  // the server
    std::thread m_thread;                          // runs its accept loop
    int m_port = 0;                                // bound port
    mutable std::mutex m_mutex;                    // guards the fields below
    std::condition_variable m_released;            // signalled when the server stops
    bool m_stopping = false;                       // stalled handlers may return
    std::map<std::string, int> m_counts;           // requests per path
    std::atomic<int> m_inFlight{0};                // requests being handled
    std::atomic<int> m_peak{0};                    // most at once
    std::atomic<int> m_delay{0};                   // milliseconds each handler sleeps
};
