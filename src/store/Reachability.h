// Reachability: whether the book server can be reached, by the flag rule over a provider's
// reachability flags, and a watcher that posts "kNetworkReachabilityChangedNotification" when
// the network changes. Status: 0 not reachable, 1 reachable.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ReachabilityProvider.h"

constexpr const char* kNetworkReachabilityChangedNotification = "kNetworkReachabilityChangedNotification";

// 0 without Reachable; 1 with Reachable and without ConnectionRequired; else 1 when the
// connection comes on traffic or on demand without intervention, else 0.
int GetNetworkStatusForFlags(uint32_t flags);
// 1 when the flags hold both Reachable and IsDirect, else 0.
int LocalWiFiStatusForFlags(uint32_t flags);

// Reads the host's flags once on a worker thread (resolution blocks; never on the calling
// thread) and calls handler there with whether the rule gives 1. Flags that cannot be read
// count as none.
void CanConnectToHost(const std::string& host, std::shared_ptr<ReachabilityProvider> provider,
                      std::function<void(bool)> handler);
// CanConnectToHost with the host of the book server's web site.
void CanConnectToServerForThisApp(std::shared_ptr<ReachabilityProvider> provider,
                                  std::function<void(bool)> handler);

class Reachability {
  public:
    // A watcher of a host name or dotted IPv4 address; null without a provider.
    static std::unique_ptr<Reachability> WithTarget(const std::string& target,
                                                    std::shared_ptr<ReachabilityProvider> provider);
    // The zero address: the internet connection as a whole.
    static std::unique_ptr<Reachability> ForInternetConnection(std::shared_ptr<ReachabilityProvider> provider);
    // The link-local network 169.254.0.0, answering the local status.
    static std::unique_ptr<Reachability> ForLocalWiFi(std::shared_ptr<ReachabilityProvider> provider);
    // Stops the notifier.
    ~Reachability();

    // Posts the notification, with this object as sender, on each change; false when watching
    // cannot start.
    bool StartNotifier();
    void StopNotifier();
    // Whether the current flags hold ConnectionRequired; false when they cannot be read. Blocks
    // on resolution for a host name.
    bool ConnectionRequired() const;
    // LocalWiFiStatusForFlags when made for the local network, else GetNetworkStatusForFlags, of
    // the current flags (0 when they cannot be read). Blocks on resolution for a host name.
    int CurrentReachabilityStatus() const;
    bool AlwaysReturnLocalWiFiStatus() const { return m_localWiFi; }

  private:
    Reachability(std::string target, std::shared_ptr<ReachabilityProvider> provider, bool localWiFi);
    uint32_t CurrentFlags() const;

    std::string m_target;                              // host name or dotted address
    std::shared_ptr<ReachabilityProvider> m_provider;  // never null
    bool m_localWiFi;                                  // answers the local status
    bool m_watching = false;                           // the notifier runs
};
