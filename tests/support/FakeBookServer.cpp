#include "support/FakeBookServer.h"

#include <chrono>

void ReplyGate::Pass() {
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_arrived;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_open; });
}

bool ReplyGate::WaitForArrivals(int n) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_arrived >= n; });
}

void ReplyGate::Open() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

FakeBookServer::FakeBookServer() {
    m_http.Get("/books/books.plist.version", [this](const auto& q, auto& r) { Serve("version", q, r); });
    m_http.Get("/books/books.plist", [this](const auto& q, auto& r) { Serve("catalogue", q, r); });
    m_http.Get("/books/samples/(.*)", [this](const auto& q, auto& r) { Serve("sample", q, r); });
    m_http.Get("/books/(thumbs|images)/(.*)", [this](const auto& q, auto& r) { Serve("image", q, r); });
    m_http.Get("/api/", [this](const httplib::Request& q, httplib::Response& r) {
        if (q.has_param("email")) return Serve("confirm", q, r);
        if (q.has_param("books")) return Serve("books", q, r);
        if (q.has_param("sku")) return Serve("book", q, r);
        Serve("other", q, r);
    });
    m_http.Post("/api/", [this](const auto& q, auto& r) { Serve("token", q, r); });
    m_http.Start();
}

FakeBookServer::~FakeBookServer() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_behaviour.gate) m_behaviour.gate->Open();
}

void FakeBookServer::Set(const std::function<void(BookServerBehaviour&)>& change) {
    std::lock_guard<std::mutex> lock(m_mutex);
    change(m_behaviour);
}

std::vector<RecordedRequest> FakeBookServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::string> FakeBookServer::Kinds() const {
    std::vector<std::string> kinds;
    for (const RecordedRequest& request : Requests()) {
        kinds.push_back(request.sku.empty() ? request.kind : request.kind + ":" + request.sku);
    }
    return kinds;
}

void FakeBookServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

void FakeBookServer::Serve(const std::string& kind, const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded{kind, request.method, request.target, request.body,
                             request.get_header_value("Content-Type"), ""};
    if (kind == "book") recorded.sku = request.get_param_value("sku");
    if (kind == "sample") {
        const std::string name = request.matches[1];
        recorded.sku = name.substr(0, name.find("_sample"));
    }
    if (kind == "image") recorded.sku = request.matches[2];
    BookServerBehaviour behaviour;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(recorded);
        behaviour = m_behaviour;
    }
    if (behaviour.gate && behaviour.gateKind == kind) behaviour.gate->Pass();
    if (behaviour.fault && behaviour.fault(recorded, response)) return;
    const auto json = [&](const nlohmann::json& value) { response.set_content(value.dump(), "application/json"); };
    const auto file = [&](const std::map<std::string, std::string>& files) {
        const auto it = files.find(recorded.sku);
        if (it == files.end()) return response.set_content("no such book", "text/plain");
        response.set_content(it->second, "application/octet-stream");
    };
    if (kind == "version") return response.set_content(behaviour.version, "text/plain");
    if (kind == "catalogue") return response.set_content(behaviour.catalogue, "application/xml");
    if (kind == "confirm") return json({{"state", behaviour.confirmState}});
    if (kind == "token") return json(behaviour.tokenReply);
    if (kind == "books") return json(behaviour.booksReply);
    if (kind == "book") return file(behaviour.books);
    if (kind == "sample") return file(behaviour.samples);
    if (kind == "image") return file(behaviour.images);
    response.status = 400;
}
