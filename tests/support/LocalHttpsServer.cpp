#include "support/LocalHttpsServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

EVP_PKEY* NewKey() { return EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"); }

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (extension == nullptr) throw std::runtime_error("certificate extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for key with subject name cn; self-signed when issuer is null.
X509* MakeCertificate(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, bool ca,
                      const char* altNames) {
    static std::atomic<long> serial{1};
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(cert, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer != nullptr ? issuer : cert;
    if (ca) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, signer, NID_subject_alt_name, altNames);
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    X509_sign(cert, issuerKey != nullptr ? issuerKey : key, EVP_sha256());
    return cert;
}

struct Authority {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    explicit Authority(const char* cn) : key(NewKey()), cert(MakeCertificate(key, cn, nullptr, nullptr, true, "")) {}
};

Authority& TrustedCa() {
    static Authority ca("Folians Test CA");
    return ca;
}

Authority& UntrustedCa() {
    static Authority ca("Unknown Test CA");
    return ca;
}

}  // namespace

const std::string& LocalHttpsServer::CaBundlePath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/folians-test-ca-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("CA bundle file");
        FILE* file = fdopen(fd, "w");
        PEM_write_X509(file, TrustedCa().cert);
        std::fclose(file);
        // Removed at exit; every test program makes its own. The handler reads a plain copy:
        // it runs after this function's string has been destroyed.
        static char removeAtExit[4096];
        std::snprintf(removeAtExit, sizeof removeAtExit, "%s", pattern.c_str());
        std::atexit([] { std::remove(removeAtExit); });
        return pattern;
    }();
    return path;
}

LocalHttpsServer::LocalHttpsServer(Certificate certificate) {
    EVP_PKEY* key = NewKey();
    Authority& ca = certificate == Certificate::kUntrusted ? UntrustedCa() : TrustedCa();
    const char* names = certificate == Certificate::kOtherName ? "DNS:other.example"
                                                                : "IP:127.0.0.1,DNS:localhost";
    X509* cert = MakeCertificate(key, certificate == Certificate::kOtherName ? "other.example" : "127.0.0.1",
                                 ca.cert, ca.key, false, names);
    (void)CaBundlePath();
    m_server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!m_server->is_valid()) throw std::runtime_error("test HTTPS server");
    // One request per connection: a stopping server then never waits for idle keep-alive
    // connections of the client.
    m_server->set_keep_alive_max_count(1);
    // The server waits as long as the program's requests do (5 s by default): on a loaded
    // machine a client's handshake or request can come later than that, and the server would
    // then drop a sound connection.
    m_server->set_read_timeout(30, 0);
    m_server->set_write_timeout(30, 0);
    m_port = m_server->bind_to_any_port("127.0.0.1");
}

void LocalHttpsServer::Start() {
    if (m_thread.joinable()) return;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The port is bound already: connections made before the loop runs wait in the backlog.
    // A stop that comes before the loop runs is lost (the loop would then wait for ever), so
    // the server counts as started only once its loop runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpsServer::~LocalHttpsServer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_released.notify_all();
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

std::string LocalHttpsServer::Host() const { return "127.0.0.1:" + std::to_string(m_port); }

std::string LocalHttpsServer::Url(const std::string& path) const { return "https://" + Host() + path; }

LocalHttpsServer::Handler LocalHttpsServer::Counted(const std::string& path, Handler handler) {
    return [this, path, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_counts[path];
        }
        const int now = ++m_inFlight;
        int peak = m_peak.load();
        while (now > peak && !m_peak.compare_exchange_weak(peak, now)) {
        }
        if (m_delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(m_delay.load()));
        handler(request, response);
        --m_inFlight;
    };
}

void LocalHttpsServer::Get(const std::string& path, Handler handler) {
    m_server->Get(path, Counted(path, std::move(handler)));
}

void LocalHttpsServer::Post(const std::string& path, Handler handler) {
    m_server->Post(path, Counted(path, std::move(handler)));
}

LocalHttpsServer::Handler LocalHttpsServer::Stall() {
    return [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_released.wait(lock, [this] { return m_stopping; });
        response.status = 503;
    };
}

int LocalHttpsServer::Count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_counts.find(path);
    return it == m_counts.end() ? 0 : it->second;
}
