// StoreConfig: the program's configuration of the book store: the server hosts, the CA bundle,
// the time-out and the client secret. Tests aim it at a local server. The store's one HTTP
// client (one network thread for every transfer) takes the CA bundle and limits from here.
#pragma once

#include <string>

#include "platform/HttpClient.h"

struct StoreConfig {
    std::string bookHost = "books.folians.net";   // the book server, "host" or "host:port"
    std::string webHost = "www.folians.net";      // the book server's web site
    std::string secondApiHost = "api.kirvano.net";  // the second API server
    std::string caBundle;                         // PEM of trusted roots; empty: the system's
    int timeoutSeconds = 30;                      // no progress for this long ends a transfer
    std::string clientSecret;                     // sent with the access-token request only
};

// The configuration stored in the settings store under "StoreBookHost", "StoreWebHost",
// "StoreApiHost", "StoreCaBundle", "StoreTimeoutSeconds" and "StoreClientSecret"; a missing or
// empty entry (a time-out below 1) keeps the default. The defaults without system hooks.
StoreConfig StoreConfigFromSettings();
// The configuration in force (a copy; any thread).
StoreConfig CurrentStoreConfig();
// Replaces the configuration; the shared client takes the CA bundle for later transfers.
void SetStoreConfig(const StoreConfig& config);
// The store's HTTP client, created on first use and kept to the end of the process.
HttpClient& StoreHttpClient();
