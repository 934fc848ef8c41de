#include "store/VerifiedDownload.h"

#include "platform/DirectoryLocations.h"
#include "store/Checksum.h"
#include "store/LocalFileChecksums.h"

#include <cstdio>

VerifiedDownload::VerifiedDownload(std::string path, std::string expectedSha, size_t maxBytes)
    : m_path(std::move(path)), m_expectedSha(std::move(expectedSha)), m_maxBytes(maxBytes) {}

bool VerifiedDownload::Append(const char* data, size_t size) {
    if (m_failed) return false;
    if (size > m_maxBytes - m_size) {
        m_failed = true;
        return false;
    }
    if (!OpenOnce()) return false;
    if (size > 0 && std::fwrite(data, 1, size, m_file.File()) != size) {
        m_failed = true;
        m_file.Discard();
        return false;
    }
    m_digest.Update(data, size);
    m_size += size;
    return true;
}

bool VerifiedDownload::OpenOnce() {
    if (m_failed) return false;
    if (!m_opened) {
        m_opened = true;
        if (m_path.empty() || !m_file.Open(String8(m_path.c_str()))) m_failed = true;
    }
    return !m_failed;
}

bool VerifiedDownload::Commit() {
    if (!OpenOnce() || m_file.File() == nullptr) {  // an empty body still needs its file
        m_file.Discard();
        return false;
    }
    const std::string sha = ChecksumText(m_digest.Finish());
    m_failed = true;  // once only
    if (sha != m_expectedSha || !m_file.Commit()) {
        m_file.Discard();
        return false;
    }
    AddSkipBackupAttribute(m_path);
    LocalFileChecksums::Remember(m_path, sha);
    return true;
}

void VerifiedDownload::Discard() {
    m_failed = true;
    m_file.Discard();
}

std::function<bool(const char*, size_t)> VerifiedDownload::SinkOf(const std::shared_ptr<VerifiedDownload>& download) {
    return [download](const char* data, size_t size) { return download->Append(data, size); };
}

bool VerifiedDownload::StoreIfMatches(const std::string& path, const std::string& expectedSha,
                                      std::string_view bytes) {
    VerifiedDownload download(path, expectedSha, bytes.size());
    return download.Append(bytes.data(), bytes.size()) && download.Commit();
}
