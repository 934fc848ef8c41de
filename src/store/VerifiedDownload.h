// VerifiedDownload: a download on its way to its file in the data folder. The bytes go to a
// temporary file beside the target while their SHA-1 is computed; the temporary file is renamed
// over the target only when the whole body arrived and has the expected checksum. Until then
// the target (an older good copy) is untouched and nothing opens the temporary file; a failed,
// cut or refused download leaves nothing behind.
//
// Threads: one thread at a time (the network thread while bytes arrive, then whoever commits).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/ReplacementFile.h"
#include "platform/Sha1.h"

class VerifiedDownload {
  public:
    // A download for the file at path whose body must have the checksum text expectedSha and
    // at most maxBytes bytes.
    VerifiedDownload(std::string path, std::string expectedSha, size_t maxBytes);
    // Removes the temporary file unless committed.
    ~VerifiedDownload() = default;
    VerifiedDownload(const VerifiedDownload&) = delete;
    VerifiedDownload& operator=(const VerifiedDownload&) = delete;

    // Adds bytes of the body; false, and nothing accepted from then on, when the temporary file
    // cannot be made or written or the body would pass maxBytes.
    bool Append(const char* data, size_t size);
    // Bytes accepted so far.
    size_t Size() const { return m_size; }
    // Puts the body in place as the target when nothing failed and its checksum is the expected
    // one, and remembers that checksum for the file; false otherwise, with the temporary file
    // removed and the target as it was. Once only.
    [[nodiscard]] bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Discard();

    // A body sink for an HTTP request that appends to download.
    static std::function<bool(const char*, size_t)> SinkOf(const std::shared_ptr<VerifiedDownload>& download);
    // Stores bytes as the file at path through a download: true when they were put in place.
    [[nodiscard]] static bool StoreIfMatches(const std::string& path, const std::string& expectedSha,
                                             std::string_view bytes);

  private:
    // Makes the temporary file at the first use; false once anything failed.
    bool OpenOnce();

    std::string m_path;         // the target
    std::string m_expectedSha;  // the checksum text the body must have
    size_t m_maxBytes;          // the longest body accepted
    size_t m_size = 0;          // bytes accepted so far
    bool m_failed = false;      // a write failed or the cap was passed: nothing more is accepted
    bool m_opened = false;      // the temporary file was made
    Sha1 m_digest;              // over the bytes accepted so far
    ReplacementFile m_file;     // the temporary file beside the target, once opened
};
