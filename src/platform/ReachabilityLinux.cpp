// The Linux reachability provider: a host is reachable when its name resolves and a route
// leads to it (the default route, or a route of its own); directly connected when that route
// has no gateway. Changes come as netlink notices of links, addresses and routes.
#include "platform/ReachabilityProvider.h"

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

struct Route {
    uint32_t destination;  // network order
    uint32_t mask;         // network order
    uint32_t gateway;      // network order; 0 for a directly connected network
};

std::vector<Route> ReadIpv4Routes() {
    std::vector<Route> routes;
    std::ifstream file("/proc/net/route");
    std::string line;
    std::getline(file, line);  // the header
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name;
        unsigned long destination = 0, gateway = 0, flags = 0, refs = 0, use = 0, metric = 0, mask = 0;
        fields >> name >> std::hex >> destination >> gateway >> flags >> std::dec >> refs >> use >>
            metric >> std::hex >> mask;
        if (!fields || (flags & 0x1) == 0) continue;  // RTF_UP
        routes.push_back(Route{static_cast<uint32_t>(destination), static_cast<uint32_t>(mask),
                               static_cast<uint32_t>(gateway)});
    }
    return routes;
}

bool HasIpv6DefaultRoute() {
    std::ifstream file("/proc/net/ipv6_route");
    std::string destination, prefix;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        fields >> destination >> prefix;
        if (destination == std::string(32, '0') && prefix == "00" &&
            line.find(" lo") == std::string::npos) {
            return true;
        }
    }
    return false;
}

// Flags of one IPv4 address (network order) from the routing table.
uint32_t FlagsOfIpv4(uint32_t address) {
    if ((ntohl(address) >> 24) == 127) {
        return reachflags::kReachable | reachflags::kIsLocalAddress | reachflags::kIsDirect;
    }
    const Route* best = nullptr;
    for (const Route& route : ReadIpv4Routes()) {
        if ((address & route.mask) != route.destination) continue;
        if (best == nullptr || ntohl(route.mask) > ntohl(best->mask)) best = &route;
    }
    if (best == nullptr) return 0;
    uint32_t flags = reachflags::kReachable;
    if (best->gateway == 0 && best->mask != 0) flags |= reachflags::kIsDirect;
    return flags;
}

class LinuxReachabilityProvider : public ReachabilityProvider {
  public:
    ~LinuxReachabilityProvider() override { StopWatching(); }

    bool ReadFlags(const std::string& target, uint32_t& flags) override {
        in_addr address{};
        if (inet_pton(AF_INET, target.c_str(), &address) == 1) {
            flags = FlagsOfIpv4(address.s_addr);
            return true;
        }
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* results = nullptr;
        flags = 0;
        if (getaddrinfo(target.c_str(), nullptr, &hints, &results) != 0) return true;
        for (addrinfo* r = results; r != nullptr; r = r->ai_next) {
            if (r->ai_family == AF_INET) {
                flags |= FlagsOfIpv4(reinterpret_cast<sockaddr_in*>(r->ai_addr)->sin_addr.s_addr);
            } else if (r->ai_family == AF_INET6 && HasIpv6DefaultRoute()) {
                flags |= reachflags::kReachable;
            }
        }
        freeaddrinfo(results);
        return true;
    }

    bool StartWatching(std::function<void()> onChange) override {
        if (m_thread.joinable()) return false;
        const int sock = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
        if (sock < 0) return false;
        sockaddr_nl local{};
        local.nl_family = AF_NETLINK;
        local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_IFADDR |
                          RTMGRP_IPV6_ROUTE;
        const int stop = eventfd(0, EFD_CLOEXEC);
        if (stop < 0 || bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            close(sock);
            if (stop >= 0) close(stop);
            return false;
        }
        m_stop = stop;
        m_thread = std::thread([sock, stop, onChange = std::move(onChange)] {
            std::vector<char> buffer(8192);
            for (;;) {
                pollfd fds[2] = {{sock, POLLIN, 0}, {stop, POLLIN, 0}};
                if (poll(fds, 2, -1) < 0) continue;
                if (fds[1].revents != 0) break;
                if ((fds[0].revents & POLLIN) != 0 && recv(sock, buffer.data(), buffer.size(), 0) > 0) {
                    onChange();
                }
            }
            close(sock);
        });
        return true;
    }

    void StopWatching() override {
        if (!m_thread.joinable()) return;
        const uint64_t one = 1;
        if (write(m_stop, &one, sizeof one) < 0) perror("reachability stop");
        m_thread.join();
        close(m_stop);
        m_stop = -1;
    }

  private:
    std::thread m_thread;  // the netlink watcher while watching
    int m_stop = -1;       // eventfd that ends the watcher
};

}  // namespace

std::shared_ptr<ReachabilityProvider> MakeSystemReachabilityProvider() {
    return std::make_shared<LinuxReachabilityProvider>();
}
