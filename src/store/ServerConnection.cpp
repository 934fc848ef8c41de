#include "store/ServerConnection.h"

#include "store/StoreConfig.h"
#include "store/StoreLimits.h"

std::string FoliansServer() { return "https://" + CurrentStoreConfig().bookHost + "/api/"; }

std::string KirvanoServer() { return "https://" + CurrentStoreConfig().secondApiHost + "/api/"; }

std::string ServerForThisApp() { return FoliansServer(); }

std::string BookDownloadUrl(std::string_view path) {
    return "https://" + CurrentStoreConfig().bookHost + "/books/" + std::string(path);
}

HttpRequest BookDownloadRequest(std::string_view path, size_t maxBytes) {
    HttpRequest request;
    request.url = BookDownloadUrl(path);
    request.headers.push_back("Cache-Control: no-cache");
    request.timeoutSeconds = CurrentStoreConfig().timeoutSeconds;
    request.maxBytes = maxBytes;
    return request;
}

std::string FormQuery(const FormFields& fields) {
    std::string query;
    for (const auto& [key, value] : fields) {
        if (!query.empty()) query += '&';
        query += PercentEncode(key);
        query += '=';
        query += PercentEncode(value);
    }
    return query;
}

std::optional<nlohmann::json> JsonOfReply(const HttpResult& result) {
    if (result.error != HttpError::kNone || result.status != 200 || result.body.empty()) {
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(result.body, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

void SendAsyncRequest(HttpRequest request, JsonHandler handler) {
    request.maxBytes = std::min(request.maxBytes, storelimits::kMaxJsonBytes);
    StoreHttpClient().Send(std::move(request), [handler = std::move(handler)](HttpResult result) {
        if (handler) handler(JsonOfReply(result));
    });
}

void SendAsyncQuery(const std::string& query, bool usePost, JsonHandler handler) {
    HttpRequest request;
    request.timeoutSeconds = CurrentStoreConfig().timeoutSeconds;
    request.headers.push_back("Cache-Control: no-cache");
    if (usePost) {
        request.url = FoliansServer();
        request.method = HttpRequest::Method::kPost;
        request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
        request.body = query;
    } else {
        request.url = FoliansServer() + "?" + query;
        request.headers.push_back("Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    }
    SendAsyncRequest(std::move(request), std::move(handler));
}
