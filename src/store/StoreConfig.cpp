#include "store/StoreConfig.h"

#include "store/StoreLimits.h"

#include <mutex>

namespace {

std::mutex gMutex;     // guards gConfig
StoreConfig gConfig;   // the configuration in force

HttpClientConfig ClientConfigOf(const StoreConfig& config) {
    HttpClientConfig client;
    client.caBundle = config.caBundle;
    client.maxTransfers = storelimits::kMaxTransfers;
    client.maxRedirects = storelimits::kMaxRedirects;
    return client;
}

}  // namespace

StoreConfig CurrentStoreConfig() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gConfig;
}

void SetStoreConfig(const StoreConfig& config) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gConfig = config;
    }
    StoreHttpClient().Configure(ClientConfigOf(config));
}

HttpClient& StoreHttpClient() {
    // Thread-safe static initialisation; destroyed at exit, which cancels open transfers.
    static HttpClient client(ClientConfigOf(CurrentStoreConfig()));
    return client;
}
