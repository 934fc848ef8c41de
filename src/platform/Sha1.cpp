#include "platform/Sha1.h"

#include <openssl/evp.h>

#include <cassert>

Sha1::Sha1() : m_context(EVP_MD_CTX_new()) {
    // Allocation failure of a few bytes is not a condition the program recovers from.
    assert(m_context != nullptr);
    EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(m_context), EVP_sha1(), nullptr);
}

Sha1::~Sha1() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_context)); }

void Sha1::Update(const void* bytes, size_t count) {
    if (m_context == nullptr || count == 0) return;
    EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(m_context), bytes, count);
}

Sha1Digest Sha1::Finish() {
    Sha1Digest digest{};
    if (m_context == nullptr) return digest;
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(m_context), digest.data(), &length);
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_context));
    m_context = nullptr;
    return digest;
}

Sha1Digest Sha1::Of(const void* bytes, size_t count) {
    Sha1 sha;
    sha.Update(bytes, count);
    return sha.Finish();
}
