// ReachabilityProvider: reachability flags of a host or an address, and notices when the
// network changes. The Linux provider answers from name resolution and the routing table and
// watches routes, links and addresses through netlink; tests use a fake one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Flag bits, the same as the desktop reachability flags the rule is written over.
namespace reachflags {
constexpr uint32_t kReachable = 0x2;
constexpr uint32_t kConnectionRequired = 0x4;
constexpr uint32_t kConnectionOnTraffic = 0x8;
constexpr uint32_t kInterventionRequired = 0x10;
constexpr uint32_t kConnectionOnDemand = 0x20;
constexpr uint32_t kIsLocalAddress = 0x10000;
constexpr uint32_t kIsDirect = 0x20000;
}  // namespace reachflags

class ReachabilityProvider {
  public:
    virtual ~ReachabilityProvider() = default;
    // The flags of a host name or a dotted IPv4 address into flags; false when they cannot be
    // read. May block on name resolution: never call it on the main thread.
    virtual bool ReadFlags(const std::string& target, uint32_t& flags) = 0;
    // Starts calling onChange (on a thread of the provider) whenever the network changes;
    // false when watching cannot start or has already started.
    virtual bool StartWatching(std::function<void()> onChange) = 0;
    // Stops the calls; when it returns, no call is running.
    virtual void StopWatching() = 0;
};

// The provider of this system.
std::shared_ptr<ReachabilityProvider> MakeSystemReachabilityProvider();
