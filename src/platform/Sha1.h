// Sha1: a streaming SHA-1 digest over libcrypto, for the checksums the book server publishes.
// Feed bytes with Update in any number of pieces; Finish answers the 20-byte digest once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using Sha1Digest = std::array<uint8_t, 20>;

class Sha1 {
  public:
    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    // Adds count bytes to the digest; nothing after Finish.
    void Update(const void* bytes, size_t count);
    // The digest of every byte added; the object accepts no more bytes afterwards.
    Sha1Digest Finish();

    // The digest of one block of bytes.
    static Sha1Digest Of(const void* bytes, size_t count);

  private:
    void* m_context;  // the libcrypto digest context; null after Finish
};
