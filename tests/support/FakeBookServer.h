// FakeBookServer: the book server's protocol on a LocalHttpsServer, for the tests of the book
// loader and the synchronisation. It answers the catalogue version, the catalogue, samples, the
// account confirmation, the access token, the account's books and each book from a behaviour
// the test sets, and records every request whole (method, target with its raw query, body,
// content type) in order of arrival.
//
// A fault hook sees every request first and may answer it itself. A gate holds the replies of
// one kind of request until the test opens it, so a test can act while a request is in flight
// without waiting for time to pass.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LocalHttpsServer.h"

struct RecordedRequest {
    std::string kind;         // "version", "catalogue", "sample", "image", "confirm", "token", "books", "book", "other"
    std::string method;       // "GET" or "POST"
    std::string target;       // path and raw query as sent
    std::string body;         // the request body
    std::string contentType;  // its Content-Type header
    std::string sku;          // the SKU of a book or sample request; the name of an image
};

// Holds replies until opened.
class ReplyGate {
  public:
    // Server side: counts the arrival, then waits until the gate is open.
    void Pass();
    // Test side: blocks until n requests arrived at the gate (false after a guard of 60 s).
    bool WaitForArrivals(int n);
    void Open();

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_arrived = 0;
    bool m_open = false;
};

struct BookServerBehaviour {
    std::string version = "1";                    // body of the catalogue version
    std::string catalogue;                        // body of the catalogue
    std::string confirmState = "confirmed";       // "state" of the confirmation
    nlohmann::json tokenReply = {{"token", "tok-1"}};  // reply to the token request
    nlohmann::json booksReply = {{"books", nlohmann::json::array()}};  // reply to the books request
    std::map<std::string, std::string> books;     // full books by SKU
    std::map<std::string, std::string> samples;   // samples by SKU
    std::map<std::string, std::string> images;    // covers and thumbnails by file name
    // Sees each request first, with its kind; answers true when it replied itself.
    std::function<bool(const RecordedRequest&, httplib::Response&)> fault;
    std::string gateKind;                         // requests of this kind pass the gate
    std::shared_ptr<ReplyGate> gate;              // null: no gate
};

class FakeBookServer {
  public:
    // Routes made and the server started.
    FakeBookServer();
    // Opens the gate, so no reply stays held, before the server stops.
    ~FakeBookServer();

    LocalHttpsServer& Http() { return m_http; }
    std::string Host() const { return m_http.Host(); }
    // Changes the behaviour under the server's lock.
    void Set(const std::function<void(BookServerBehaviour&)>& change);
    // Every request so far, in order of arrival.
    std::vector<RecordedRequest> Requests() const;
    // Their kinds, with the SKU after a ':' for books and samples.
    std::vector<std::string> Kinds() const;
    // Forgets the requests so far.
    void ClearRequests();

  private:
    void Serve(const std::string& kind, const httplib::Request& request, httplib::Response& response);

    mutable std::mutex m_mutex;           // guards the two fields below
    BookServerBehaviour m_behaviour;      // what the server answers
    std::vector<RecordedRequest> m_requests;  // in order of arrival
    // Last, so it stops first: a request still arriving never sees the fields above gone.
    LocalHttpsServer m_http;              // the HTTPS server
};
