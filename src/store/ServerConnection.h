// ServerConnection: the addresses of the book server and the asynchronous JSON requests made
// to it. Every request runs on the store's HTTP client; handlers run on its network thread and
// move work to the main thread themselves.
//
// A reply counts only when its status is 200 and its body (at most 1 MB) is JSON; the handler
// gets the decoded value then and nothing otherwise (transport error, time-out, any other
// status, an empty or cut or non-JSON body). Each handler is called exactly once. Nothing is
// logged: queries carry tokens, e-mail addresses and the client secret.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/HttpClient.h"

using JsonHandler = std::function<void(std::optional<nlohmann::json>)>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

// "https://" + the book server's host + "/api/".
std::string FoliansServer();
// "https://" + the second API server's host + "/api/".
std::string KirvanoServer();
// The same as FoliansServer.
std::string ServerForThisApp();
// "https://" + the book server's host + "/books/" + path (the plain downloads).
std::string BookDownloadUrl(std::string_view path);
// A GET of BookDownloadUrl(path) that ignores cached copies, with the store's time-out and the
// cap maxBytes.
HttpRequest BookDownloadRequest(std::string_view path, size_t maxBytes);
// key=value pairs joined by "&", keys and values percent-encoded.
std::string FormQuery(const FormFields& fields);

// Runs a prepared request (its cap is lowered to the JSON limit) and calls handler once.
void SendAsyncRequest(HttpRequest request, JsonHandler handler);
// A form request for an encoded query: POST to the API base with the query as body, or GET of
// the API base + "?" + query. Then SendAsyncRequest.
void SendAsyncQuery(const std::string& query, bool usePost, JsonHandler handler);
// Decodes a reply: the JSON value when the status is 200 and the body decodes; else nothing.
std::optional<nlohmann::json> JsonOfReply(const HttpResult& result);
