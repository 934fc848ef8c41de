// Checksums against sha1sum, the device identity, the reachability rule, the file-name rule
// and the form encoding of queries.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <future>

#include "foundation/Hooks.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "store/Checksum.h"
#include "store/DeviceIdentity.h"
#include "store/Reachability.h"
#include "store/ServerConnection.h"
#include "store/StoreConfig.h"
#include "store/StoreLimits.h"
#include "support/StoreTestEnv.h"
#include "support/FakeHooks.h"

namespace {

std::string Sha1sumOf(const std::string& path) {
    FILE* pipe = popen(("sha1sum '" + path + "'").c_str(), "r");
    if (pipe == nullptr) return "";
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? std::string(line, 40) : "";
}

TEST(ChecksumTest, EqualsSha1sumAndStreamsFiles) {
    ScratchFolder folder;
    std::string big(3 * 65536 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + (i >> 9));
    const std::string samples[] = {"", "abc", std::string("\0\x01\xFF", 3), big};
    for (size_t i = 0; i < std::size(samples); ++i) {
        const std::string path = folder.Path("f" + std::to_string(i));
        ASSERT_TRUE(WriteWholeFile(path, samples[i]));
        const std::string expected = Sha1sumOf(path);
        ASSERT_EQ(expected.size(), 40u) << "sha1sum is part of coreutils";
        EXPECT_EQ(ComputeShaOfData(samples[i]), expected) << "case " << i;
        std::string sha;
        int64_t length = -1;
        ASSERT_TRUE(ComputeSha1OfFileAt(path, sha, length)) << "case " << i;
        EXPECT_EQ(sha, expected) << "case " << i;
        EXPECT_EQ(length, static_cast<int64_t>(samples[i].size())) << "case " << i;
    }
    std::string sha = "kept";
    int64_t length = 99;
    EXPECT_FALSE(ComputeSha1OfFileAt(folder.Path("missing"), sha, length));
    EXPECT_FALSE(ComputeSha1OfFileAt(folder.Path(""), sha, length));  // a folder has no checksum
    // Nor has what is no file: a FIFO would never open, a device never end. An alarm turns a
    // regression that waits into a failure.
    alarm(120);
    ASSERT_EQ(mkfifo(folder.Path("fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", folder.Path("zero.png").c_str()), 0);
    EXPECT_FALSE(ComputeSha1OfFileAt(folder.Path("fifo.png"), sha, length));
    EXPECT_FALSE(ComputeSha1OfFileAt(folder.Path("zero.png"), sha, length));
    alarm(0);
    EXPECT_EQ(sha, "kept");
    EXPECT_EQ(length, 99);
}

TEST(DeviceIdentityTest, TwentyLettersOfTheAlphabetStableForATextAndDefinedForEmpty) {
    const String8 empty = HashToDeviceId("");
    // SHA-1 of "" starts da 39 a3 ee: 218 % 62 = 32 'g', 57 % 62 = 57 '5', 163 % 62 = 39 'n', 238 % 62 = 52 '0'.
    EXPECT_EQ(std::string(empty.Text()).substr(0, 4), "g5n0");
    for (const char* text : {"", "machine-1", "machine-2", "\xE6\xA3\x8B"}) {
        const String8 id = HashToDeviceId(text);
        ASSERT_EQ(id.Length(), 20) << text;
        for (const char c : std::string(id.Text())) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << text;
        EXPECT_STREQ(HashToDeviceId(text).Text(), id.Text());
    }
    EXPECT_STRNE(HashToDeviceId("machine-1").Text(), HashToDeviceId("machine-2").Text());
    EXPECT_STREQ(ServerGadgetName().Text(), "computer");
    EXPECT_STREQ(ServerAppCode().Text(), "vorn");
    EXPECT_STREQ(ServerOsName().Text(), "mac");
}

TEST(DeviceIdentityTest, ComputedFromTheSystemHooksDeviceText) {
    EXPECT_STREQ(ComputeDeviceId().Text(), HashToDeviceId("").Text());  // no system hooks
    FakeSystemHooks hooks;
    String8 device;
    hooks.GetDeviceId(device);
    EXPECT_STREQ(ComputeDeviceId().Text(), HashToDeviceId(device.Text()).Text());
}

TEST(StoreConfigTest, ReadFromTheSettingsStoreWithDefaults) {
    const StoreConfig defaults;
    EXPECT_EQ(StoreConfigFromSettings().bookHost, defaults.bookHost);  // no system hooks
    FakeSystemHooks hooks;
    hooks.textSettings["StoreBookHost"] = "127.0.0.1:8443";
    hooks.textSettings["StoreCaBundle"] = "/tmp/ca.pem";
    hooks.textSettings["StoreWebHost"] = "";
    hooks.intSettings["StoreTimeoutSeconds"] = 0;
    const StoreConfig config = StoreConfigFromSettings();
    EXPECT_EQ(config.bookHost, "127.0.0.1:8443");
    EXPECT_EQ(config.caBundle, "/tmp/ca.pem");
    EXPECT_EQ(config.webHost, defaults.webHost);
    EXPECT_EQ(config.secondApiHost, defaults.secondApiHost);
    EXPECT_EQ(config.timeoutSeconds, 30);
    hooks.intSettings["StoreTimeoutSeconds"] = 5;
    EXPECT_EQ(StoreConfigFromSettings().timeoutSeconds, 5);
}

TEST(ReachabilityRuleTest, FlagTable) {
    using namespace reachflags;
    const struct {
        uint32_t flags;
        int network;
        int local;
    } cases[] = {
        {0, 0, 0},
        {kConnectionRequired | kConnectionOnDemand, 0, 0},
        {kReachable, 1, 0},
        {kReachable | kIsDirect, 1, 1},
        {kIsDirect, 0, 0},
        {kReachable | kConnectionRequired, 0, 0},
        {kReachable | kConnectionRequired | kConnectionOnDemand, 1, 0},
        {kReachable | kConnectionRequired | kConnectionOnTraffic, 1, 0},
        {kReachable | kConnectionRequired | kConnectionOnDemand | kInterventionRequired, 0, 0},
        {kReachable | kConnectionRequired | kInterventionRequired, 0, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(GetNetworkStatusForFlags(cases[i].flags), cases[i].network) << "case " << i;
        EXPECT_EQ(LocalWiFiStatusForFlags(cases[i].flags), cases[i].local) << "case " << i;
    }
}

class FakeProvider : public ReachabilityProvider {
  public:
    bool ReadFlags(const std::string& target, uint32_t& flags) override {
        last = target;
        flags = this->flags;
        return readable;
    }
    bool StartWatching(std::function<void()> onChange) override {
        if (watching) return false;
        change = std::move(onChange);
        watching = true;
        return true;
    }
    void StopWatching() override { watching = false; }

    uint32_t flags = 0;
    bool readable = true;
    bool watching = false;
    std::string last;
    std::function<void()> change;
};

TEST(ReachabilityTest, WatchersAndAsynchronousHostTest) {
    using namespace reachflags;
    auto provider = std::make_shared<FakeProvider>();
    auto internet = Reachability::ForInternetConnection(provider);
    auto local = Reachability::ForLocalWiFi(provider);
    provider->flags = kReachable | kConnectionRequired;
    EXPECT_EQ(internet->CurrentReachabilityStatus(), 0);
    EXPECT_TRUE(internet->ConnectionRequired());
    EXPECT_EQ(provider->last, "0.0.0.0");
    provider->flags = kReachable | kIsDirect;
    EXPECT_EQ(local->CurrentReachabilityStatus(), 1);
    EXPECT_EQ(provider->last, "169.254.0.0");
    provider->flags = kReachable;
    EXPECT_EQ(local->CurrentReachabilityStatus(), 0);
    EXPECT_EQ(internet->CurrentReachabilityStatus(), 1);
    provider->readable = false;
    EXPECT_EQ(internet->CurrentReachabilityStatus(), 0);
    EXPECT_FALSE(internet->ConnectionRequired());

    int notices = 0;
    const void* sender = nullptr;
    const int token = NotificationCenter::Default().AddObserver(
        kNetworkReachabilityChangedNotification, [&](const std::string&, const void* from) {
            ++notices;
            sender = from;
        });
    ASSERT_TRUE(internet->StartNotifier());
    provider->change();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(sender, internet.get());
    internet.reset();
    EXPECT_FALSE(provider->watching);
    NotificationCenter::Default().RemoveObserver(token);

    provider->readable = true;
    provider->flags = kReachable;
    std::promise<bool> answer;
    CanConnectToHost("books.example", provider, [&](bool ok) { answer.set_value(ok); });
    EXPECT_TRUE(answer.get_future().get());
    provider->flags = 0;
    std::promise<bool> second;
    CanConnectToHost("books.example", provider, [&](bool ok) { second.set_value(ok); });
    EXPECT_FALSE(second.get_future().get());
    EXPECT_EQ(Reachability::WithTarget("x", nullptr), nullptr);
}

TEST(ReachabilityTest, SystemProviderCallsLoopbackReachable) {
    auto provider = MakeSystemReachabilityProvider();
    uint32_t flags = 0;
    ASSERT_TRUE(provider->ReadFlags("127.0.0.1", flags));
    EXPECT_EQ(GetNetworkStatusForFlags(flags), 1);
    EXPECT_EQ(LocalWiFiStatusForFlags(flags), 1);
}

TEST(FileNameRuleTest, NamesFromTheServer) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"kv0001_cover.jpg", true},
        {"A-b_c.9", true},
        {std::string(128, 'a'), true},
        {std::string(129, 'a'), false},
        {std::string(300, 'a'), false},
        {"", false},
        {".hidden", false},
        {"..", false},
        {"../books.plist", false},
        {"/etc/passwd", false},
        {"a/b", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"caf\xC3\xA9.jpg", false},
        {"a b", false},
        {"a%2Fb", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(IsSafeFileName(cases[i].name), cases[i].safe) << "case " << i;
    }
}

TEST(FormQueryTest, KeysAndValuesArePercentEncoded) {
    EXPECT_EQ(FormQuery({{"email", "a+b@x.org"}, {"device", "AbC9"}}), "email=a%2Bb%40x.org&device=AbC9");
    EXPECT_EQ(FormQuery({{"k&y", "v=1 2"}, {"t", "\xC3\xA9"}}), "k%26y=v%3D1%202&t=%C3%A9");
    EXPECT_EQ(FormQuery({}), "");
}

}  // namespace
