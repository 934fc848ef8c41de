#include "foundation/ThreadWork.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <string>
#include <vector>
#include <sstream>

namespace {

// The first line of a small file ("" when it cannot be read).
std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A whole decimal number, possibly negative, with nothing after it but spaces; false otherwise.
bool ParseWhole(std::string_view text, long long& value) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.remove_suffix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The lower of two limits, where 0 means none.
size_t LowerLimit(size_t a, size_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return std::min(a, b);
}

// The group's path and its ancestors up to the root ("/a/b", "/a", "/").
std::vector<std::string> GroupAndAncestors(std::string path) {
    std::vector<std::string> groups;
    while (!path.empty() && path != "/") {
        groups.push_back(path);
        const size_t slash = path.rfind('/');
        path.resize(slash == std::string::npos ? 0 : slash);
    }
    groups.emplace_back();
    return groups;
}

// Processors allowed by the quota of the process's cgroup, read once: the quota does not
// change under a running program often enough to read it per call.
size_t ProcessQuotaLimit() {
    static const size_t limit = [] {
        std::ifstream in("/proc/self/cgroup");
        std::stringstream text;
        text << in.rdbuf();
        return CgroupProcessorLimit("/sys/fs/cgroup", text.str());
    }();
    return limit;
}

}  // namespace

size_t ProcessorsOfQuota(std::string_view quota, std::string_view period) {
    long long q = 0, p = 0;
    if (!ParseWhole(quota, q) || !ParseWhole(period, p) || q <= 0 || p <= 0) return 0;
    return size_t((q + p - 1) / p);
}

size_t CgroupProcessorLimit(const std::string& mountFolder, std::string_view cgroupText) {
    size_t limit = 0;
    std::istringstream lines{std::string(cgroupText)};
    std::string line;
    while (std::getline(lines, line)) {
        // "ID:CONTROLLERS:PATH"; v2's line is "0::PATH".
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (controllers.empty()) {
            for (const std::string& group : GroupAndAncestors(path)) {
                const std::string max = FirstLine(mountFolder + group + "/cpu.max");
                const size_t space = max.find(' ');
                if (space == std::string::npos) continue;
                limit = LowerLimit(limit, ProcessorsOfQuota(std::string_view(max).substr(0, space),
                                                            std::string_view(max).substr(space + 1)));
            }
            continue;
        }
        // v1: the cpu controller, mounted under its list of controllers ("cpu,cpuacct").
        bool cpu = false;
        std::istringstream names(controllers);
        for (std::string name; std::getline(names, name, ',');) cpu = cpu || name == "cpu";
        if (!cpu) continue;
        for (const std::string& group : GroupAndAncestors(path)) {
            const std::string folder = mountFolder + "/" + controllers + group;
            limit = LowerLimit(limit, ProcessorsOfQuota(FirstLine(folder + "/cpu.cfs_quota_us"),
                                                        FirstLine(folder + "/cpu.cfs_period_us")));
        }
    }
    return limit;
}

size_t ProcessorCount() {
    size_t count = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) count = size_t(CPU_COUNT(&set));
    if (count == 0) {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        count = online > 0 ? size_t(online) : 1;
    }
    return std::max<size_t>(1, LowerLimit(count, ProcessQuotaLimit()));
}

void YieldToForegroundThreads() {
    constexpr int kNiceStep = 10;
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (errno == 0) (void)setpriority(PRIO_PROCESS, self, std::min(nice + kNiceStep, 19));
}
