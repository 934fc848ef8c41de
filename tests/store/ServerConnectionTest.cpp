// JSON requests to a local HTTPS server with faults injected per request: only a 200 reply
// whose body is JSON reaches the handler as a value; everything else gives nothing; each
// handler is called exactly once; redirects stay on the same host over https.
#include <gtest/gtest.h>

#include <future>

#include "store/ServerConnection.h"
#include "store/StoreConfig.h"
#include "support/StoreTestEnv.h"

namespace {

using Request = httplib::Request;
using Response = httplib::Response;

// Sends a GET of the API with query and waits for the one handler call.
std::optional<nlohmann::json> Query(const std::string& query, bool post = false) {
    auto answer = std::make_shared<std::promise<std::optional<nlohmann::json>>>();
    auto calls = std::make_shared<std::atomic<int>>(0);
    SendAsyncQuery(query, post, [answer, calls](std::optional<nlohmann::json> value) {
        if (++*calls == 1) answer->set_value(std::move(value));
    });
    auto value = answer->get_future().get();
    EXPECT_EQ(calls->load(), 1);
    return value;
}

void Json(Response& response, int status, const std::string& body) {
    response.status = status;
    response.set_content(body, "application/json");
}

// The API answers by the query's "case" field.
void ServeApi(LocalHttpsServer& server, LocalHttpsServer& other) {
    auto handler = [&server, &other](const Request& request, Response& response) {
        const std::string kind = request.get_param_value("case");
        if (kind == "ok") return Json(response, 200, R"({"state":"ok","token":"T"})");
        if (kind == "500") return Json(response, 500, R"({"state":"error"})");
        if (kind == "404") return Json(response, 404, R"({"state":"missing"})");
        if (kind == "empty") return Json(response, 200, "");
        if (kind == "text") return Json(response, 200, "<html>not json</html>");
        if (kind == "cut") {
            response.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // closes the connection half way
                const std::string half = "{\"state\":\"" + std::string(480, 'x');
                sink.write(half.data(), half.size());
                return true;
            });
            return;
        }
        if (kind == "huge") {
            response.set_content_provider(size_t{1} << 30, "application/json",
                                          [](size_t offset, size_t, httplib::DataSink& sink) {
                                              static const std::string block(65536, ' ');
                                              return sink.write(block.data(), block.size());
                                          });
            return;
        }
        if (kind == "chunked-huge") {
            response.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                static const std::string block(65536, ' ');
                return offset < (size_t{64} << 20) && sink.write(block.data(), block.size());
            });
            return;
        }
        if (kind == "same") return response.set_redirect(server.Url("/api/?case=ok"), 302);
        if (kind == "host") return response.set_redirect("https://localhost:" + std::to_string(server.Port()) + "/api/?case=ok", 302);
        if (kind == "port") return response.set_redirect(other.Url("/api/?case=ok"), 302);
        if (kind == "http") return response.set_redirect("http://127.0.0.1:" + std::to_string(server.Port()) + "/api/?case=ok", 302);
        if (kind == "loop") return response.set_redirect(server.Url("/api/?case=loop"), 302);
        if (kind.rfind("hop", 0) == 0) {
            const int left = std::stoi(kind.substr(3));
            return response.set_redirect(server.Url(left == 0 ? "/api/?case=ok" : "/api/?case=hop" + std::to_string(left - 1)), 307);
        }
        Json(response, 400, "{}");
    };
    server.Get("/api/", handler);
    server.Post("/api/", [](const Request& request, Response& response) {
        Json(response, 200, nlohmann::json{{"body", request.body}, {"type", request.get_header_value("Content-Type")}}.dump());
    });
    other.Get("/api/", handler);
}

// The API on a server and a second one (another port), started, with the store aimed at the
// first.
struct ApiServers {
    ApiServers() {
        ServeApi(server, other);
        server.Start();
        other.Start();
    }

    LocalHttpsServer server;
    LocalHttpsServer other;
    StoreTestEnv env{server.Host()};
};

TEST(ServerConnectionTest, OnlyTwoHundredWithJsonIsASuccess) {
    ApiServers servers;
    LocalHttpsServer& server = servers.server;
    EXPECT_EQ(FoliansServer(), "https://" + server.Host() + "/api/");

    const auto ok = Query("case=ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["token"], "T");
    for (const char* kind : {"500", "404", "empty", "text", "cut", "huge", "chunked-huge", "unknown"}) {
        EXPECT_FALSE(Query(std::string("case=") + kind)) << kind;
    }
    const auto posted = Query(FormQuery({{"email", "a@b.c"}, {"secret", "s&t"}}), true);
    ASSERT_TRUE(posted);
    EXPECT_EQ((*posted)["body"], "email=a%40b.c&secret=s%26t");
    EXPECT_EQ((*posted)["type"], "application/x-www-form-urlencoded");
}

TEST(ServerConnectionTest, RedirectsOnlyToTheSameHostOverHttpsAndAtMostFive) {
    ApiServers servers;
    LocalHttpsServer& server = servers.server;
    EXPECT_TRUE(Query("case=same"));
    EXPECT_TRUE(Query("case=hop4"));  // five redirects
    EXPECT_FALSE(Query("case=hop5"));  // six
    const int before = server.Count("/api/");
    EXPECT_FALSE(Query("case=loop"));
    EXPECT_EQ(server.Count("/api/") - before, 6);  // the first request and five redirects
    for (const char* kind : {"host", "port", "http"}) EXPECT_FALSE(Query(std::string("case=") + kind)) << kind;
    EXPECT_EQ(servers.other.Count("/api/"), 0);
}

TEST(ServerConnectionTest, StalledServerEndsAtTheTimeOut) {
    LocalHttpsServer server;
    server.Get("/api/", server.Stall());
    server.Start();
    StoreTestEnv env(server.Host(), 1);
    EXPECT_FALSE(Query("case=any"));
    EXPECT_EQ(server.Count("/api/"), 1);
}

TEST(ServerConnectionTest, CertificatesAreVerified) {
    for (const auto kind : {LocalHttpsServer::Certificate::kUntrusted, LocalHttpsServer::Certificate::kOtherName}) {
        LocalHttpsServer server(kind);
        server.Get("/api/", [](const Request&, Response& response) { Json(response, 200, "{}"); });
        server.Start();
        StoreTestEnv env(server.Host());
        EXPECT_FALSE(Query("case=ok"));
        EXPECT_EQ(server.Count("/api/"), 0);
    }
    // And the same server with a trusted certificate is reached, also as "localhost".
    LocalHttpsServer server;
    server.Get("/api/", [](const Request&, Response& response) { Json(response, 200, "[1]"); });
    server.Start();
    StoreTestEnv env("localhost:" + std::to_string(server.Port()));
    EXPECT_TRUE(Query("case=ok"));
}

TEST(ServerConnectionTest, PlainHttpAndOtherSchemesAreRefused) {
    StoreTestEnv env;
    for (const char* url : {"http://127.0.0.1:1/api/", "ftp://127.0.0.1/x", "file:///etc/passwd", "not a url"}) {
        HttpRequest request;
        request.url = url;
        std::promise<HttpResult> answer;
        StoreHttpClient().Send(request, [&](HttpResult result) { answer.set_value(std::move(result)); });
        EXPECT_EQ(answer.get_future().get().error, HttpError::kRefusedUrl) << url;
    }
}

TEST(HttpClientTest, ShutdownCallsEveryOpenHandlerOnce) {
    LocalHttpsServer server;
    server.Get("/slow", server.Stall());
    server.Start();
    std::atomic<int> cancelled{0};
    {
        HttpClientConfig config;
        config.caBundle = LocalHttpsServer::CaBundlePath();
        config.maxTransfers = 2;
        HttpClient client(config);
        for (int i = 0; i < 5; ++i) {
            HttpRequest request;
            request.url = server.Url("/slow");
            client.Send(request, [&](HttpResult result) {
                if (result.error == HttpError::kCancelled) ++cancelled;
            });
        }
    }
    EXPECT_EQ(cancelled, 5);
}

TEST(HttpClientTest, CancelAllEndsTheOpenRequestsAndTheClientGoesOn) {
    LocalHttpsServer server;
    server.Get("/slow", server.Stall());
    server.Get("/fast", [](const Request&, Response& response) { Json(response, 200, "{}"); });
    server.Start();
    HttpClientConfig config;
    config.caBundle = LocalHttpsServer::CaBundlePath();
    config.maxTransfers = 2;  // two running, three waiting
    HttpClient client(config);
    std::mutex mutex;
    std::vector<HttpError> errors;
    HttpRequest slow;
    slow.url = server.Url("/slow");
    slow.timeoutSeconds = 60;
    for (int i = 0; i < 5; ++i) {
        client.Send(slow, [&](HttpResult result) {
            std::lock_guard<std::mutex> lock(mutex);
            errors.push_back(result.error);
        });
    }
    client.CancelAll();
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(errors, std::vector<HttpError>(5, HttpError::kCancelled));
    }
    // Nothing is left to cancel; later requests run as before.
    client.CancelAll();
    HttpRequest fast;
    fast.url = server.Url("/fast");
    std::promise<HttpResult> answer;
    client.Send(fast, [&](HttpResult result) { answer.set_value(std::move(result)); });
    const HttpResult result = answer.get_future().get();
    EXPECT_EQ(result.error, HttpError::kNone);
    EXPECT_EQ(result.status, 200);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(errors.size(), 5u);
}

TEST(HttpClientTest, ABodySinkGetsOnlyTheBodyOfA200Reply) {
    ApiServers servers;
    struct Case {
        const char* query;
        bool refuse;         // the sink answers false
        HttpError error;
        long status;
        const char* sunk;    // what the sink got; null: some bytes (the caller must drop them)
    };
    const std::string ok = R"({"state":"ok","token":"T"})";
    const Case cases[] = {
        {"case=ok", false, HttpError::kNone, 200, ok.c_str()},
        {"case=hop2", false, HttpError::kNone, 200, ok.c_str()},  // the redirects' bodies are not sunk
        {"case=404", false, HttpError::kNone, 404, ""},
        {"case=huge", false, HttpError::kTooLarge, 0, ""},  // refused by its declared length
        {"case=cut", false, HttpError::kTransport, 0, nullptr},
        {"case=ok", true, HttpError::kWriteFailed, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + (c.refuse ? " refused" : ""));
        std::string sunk;
        HttpRequest request;
        request.url = FoliansServer() + "?" + c.query;
        request.bodySink = [&sunk, &c](const char* data, size_t size) {
            sunk.append(data, size);
            return !c.refuse;
        };
        std::promise<HttpResult> answer;
        StoreHttpClient().Send(request, [&](HttpResult result) { answer.set_value(std::move(result)); });
        const HttpResult result = answer.get_future().get();
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.body.empty());
        if (c.sunk != nullptr) {
            EXPECT_EQ(sunk, c.sunk);
        }
        if (c.status == 200) {
            EXPECT_EQ(result.bodyBytes, sunk.size());
        }
    }
}

}  // namespace
