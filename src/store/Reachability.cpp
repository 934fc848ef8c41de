#include "store/Reachability.h"

#include "platform/NotificationCenter.h"
#include "store/StoreConfig.h"

#include <thread>

int GetNetworkStatusForFlags(uint32_t flags) {
    using namespace reachflags;
    if ((flags & kReachable) == 0) return 0;
    if ((flags & kConnectionRequired) == 0) return 1;
    if ((flags & (kConnectionOnTraffic | kConnectionOnDemand)) != 0 && (flags & kInterventionRequired) == 0) {
        return 1;
    }
    return 0;
}

int LocalWiFiStatusForFlags(uint32_t flags) {
    using namespace reachflags;
    return (flags & kReachable) != 0 && (flags & kIsDirect) != 0 ? 1 : 0;
}

void CanConnectToHost(const std::string& host, std::shared_ptr<ReachabilityProvider> provider,
                      std::function<void(bool)> handler) {
    std::thread([host, provider = std::move(provider), handler = std::move(handler)] {
        uint32_t flags = 0;
        if (!provider || !provider->ReadFlags(host, flags)) flags = 0;
        if (handler) handler(GetNetworkStatusForFlags(flags) == 1);
    }).detach();
}

void CanConnectToServerForThisApp(std::shared_ptr<ReachabilityProvider> provider,
                                  std::function<void(bool)> handler) {
    std::string host = CurrentStoreConfig().webHost;
    // The provider wants a bare host name.
    if (const size_t colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos) {
        host.resize(colon);
    }
    CanConnectToHost(host, std::move(provider), std::move(handler));
}

Reachability::Reachability(std::string target, std::shared_ptr<ReachabilityProvider> provider, bool localWiFi)
    : m_target(std::move(target)), m_provider(std::move(provider)), m_localWiFi(localWiFi) {}

Reachability::~Reachability() { StopNotifier(); }

std::unique_ptr<Reachability> Reachability::WithTarget(const std::string& target,
                                                       std::shared_ptr<ReachabilityProvider> provider) {
    if (!provider) return nullptr;
    return std::unique_ptr<Reachability>(new Reachability(target, std::move(provider), false));
}

std::unique_ptr<Reachability> Reachability::ForInternetConnection(std::shared_ptr<ReachabilityProvider> provider) {
    return WithTarget("0.0.0.0", std::move(provider));
}

std::unique_ptr<Reachability> Reachability::ForLocalWiFi(std::shared_ptr<ReachabilityProvider> provider) {
    if (!provider) return nullptr;
    return std::unique_ptr<Reachability>(new Reachability("169.254.0.0", std::move(provider), true));
}

bool Reachability::StartNotifier() {
    if (m_watching) return false;
    m_watching = m_provider->StartWatching(
        [this] { NotificationCenter::Default().Post(kNetworkReachabilityChangedNotification, this); });
    return m_watching;
}

void Reachability::StopNotifier() {
    if (!m_watching) return;
    m_provider->StopWatching();
    m_watching = false;
}

uint32_t Reachability::CurrentFlags() const {
    uint32_t flags = 0;
    return m_provider->ReadFlags(m_target, flags) ? flags : 0;
}

bool Reachability::ConnectionRequired() const {
    return (CurrentFlags() & reachflags::kConnectionRequired) != 0;
}

int Reachability::CurrentReachabilityStatus() const {
    const uint32_t flags = CurrentFlags();
    return m_localWiFi ? LocalWiFiStatusForFlags(flags) : GetNetworkStatusForFlags(flags);
}
