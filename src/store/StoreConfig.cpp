#include "store/StoreConfig.h"

#include "foundation/Hooks.h"
#include "store/StoreLimits.h"

#include <mutex>

namespace {

std::mutex gConfigMutex;  // guards gConfig
StoreConfig gConfig;      // the configuration in force

HttpClientConfig ClientConfigOf(const StoreConfig& config) {
    HttpClientConfig client;
    client.caBundle = config.caBundle;
    client.maxTransfers = storelimits::kMaxTransfers;
    client.maxRedirects = storelimits::kMaxRedirects;
    return client;
}

}  // namespace

StoreConfig StoreConfigFromSettings() {
    StoreConfig config;
    if (gSystemHooks == nullptr) return config;
    const auto text = [](const char* key, std::string& value) {
        String8 stored;
        gSystemHooks->GetTextSetting(key, stored, String8());
        if (stored.Length() > 0) value = stored.Text();
    };
    text("StoreBookHost", config.bookHost);
    text("StoreWebHost", config.webHost);
    text("StoreApiHost", config.secondApiHost);
    text("StoreCaBundle", config.caBundle);
    text("StoreClientSecret", config.clientSecret);
    const int32_t timeout = gSystemHooks->GetIntSetting("StoreTimeoutSeconds", config.timeoutSeconds);
    if (timeout >= 1) config.timeoutSeconds = timeout;
    return config;
}

StoreConfig CurrentStoreConfig() {
    std::lock_guard<std::mutex> lock(gConfigMutex);
    return gConfig;
}

void SetStoreConfig(const StoreConfig& config) {
    {
        std::lock_guard<std::mutex> lock(gConfigMutex);
        gConfig = config;
    }
    StoreHttpClient().Configure(ClientConfigOf(config));
}

HttpClient& StoreHttpClient() {
    // Thread-safe static initialisation; destroyed at exit, which cancels open transfers.
    static HttpClient client(ClientConfigOf(CurrentStoreConfig()));
    return client;
}
