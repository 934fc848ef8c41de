// FileStream reading: memory texts, plain and compressed files, progress per block.
#include "foundation/FileStream.h"

#include "foundation/ProgressDialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

int32_t FileStream::GetChar() {
    if (m_memory != nullptr) {
        if (*m_memory == '\0') return -1;
        return static_cast<unsigned char>(*m_memory++);
    }
    if (m_pushedBack != 0) {
        const int32_t c = m_pushedBack;
        m_pushedBack = 0;
        return c;
    }
    if (m_readPos < m_readLength) return m_buffer[m_readPos++];
    if (m_file == nullptr || m_mode != kRead) return -1;
    return m_compressed ? FillCompressed() : FillPlain();
}

// Reads the next block once the previous one was full (or none was read yet); a short block is
// the last one. Returns its first byte, or -1 at the end.
void FileStream::Fail(ReadFailure failure, int64_t offset, int64_t limit) {
    m_failed = true;
    if (m_failure != ReadFailure::kNone) return;
    m_failure = failure;
    m_failureOffset = offset;
    m_failureLimit = limit;
}

int64_t FileStream::CompressedOffset() const {
    return m_headerLength + static_cast<int64_t>(m_zlib.total_in);
}

// Reads the next block once the previous one was full (or none was read yet); a short block is
// the last one. Returns its first byte, or -1 at the end. Bytes beyond the size limit are not
// delivered: the block is cut there and reading ends with kTooLarge.
int32_t FileStream::FillPlain() {
    if (m_readPos < kBufferSize || m_failure != ReadFailure::kNone) return -1;
    size_t n = std::fread(m_buffer, 1, kBufferSize, m_file);
    if (std::ferror(m_file) != 0) Fail(ReadFailure::kReadError, m_delivered + int64_t(n));
    const int64_t room = inputlimits::kMaxFileBytes - m_delivered;
    if (static_cast<int64_t>(n) > room) {
        n = static_cast<size_t>(room);
        Fail(ReadFailure::kTooLarge, inputlimits::kMaxFileBytes, inputlimits::kMaxFileBytes);
    }
    m_delivered += static_cast<int64_t>(n);
    m_readPos = 0;
    m_readLength = static_cast<int32_t>(n);
    CountBlock();
    return n == 0 ? -1 : m_buffer[m_readPos++];
}

// Inflates until at least one byte comes out or the stream ends. A zlib error, or a file that
// ends before the zlib stream does, is a damaged stream: -1 with the error flag set.
//
// The inflated bytes are limited in total and in their ratio to the compressed bytes read, so a
// small file that would inflate to gigabytes is refused after a few megabytes.
int32_t FileStream::FillCompressed() {
    if (!m_zlibActive || m_zlibEnded || m_failure != ReadFailure::kNone) return -1;
    m_readPos = 0;
    m_readLength = 0;
    while (m_readLength == 0) {
        if (m_zlib.avail_in == 0) {
            const size_t n = std::fread(m_zbuffer, 1, kBufferSize, m_file);
            if (std::ferror(m_file) != 0) {
                Fail(ReadFailure::kReadError, CompressedOffset() + int64_t(n));
                return -1;
            }
            CountBlock();
            if (n == 0) {
                Fail(ReadFailure::kDamagedCompressed, CompressedOffset());  // ends too early
                return -1;
            }
            m_zlib.next_in = m_zbuffer;
            m_zlib.avail_in = static_cast<uInt>(n);
            m_byteCount += static_cast<int64_t>(n);
        }
        m_zlib.next_out = m_buffer;
        m_zlib.avail_out = kBufferSize;
        const int result = inflate(&m_zlib, Z_NO_FLUSH);
        m_readLength = kBufferSize - static_cast<int32_t>(m_zlib.avail_out);
        // Z_BUF_ERROR only says that no progress was possible without more input. Damage
        // ends the stream; what came out before inflate met it is delivered (limits apply), so
        // the games the reader completes before the damage are kept (GameFile leaves out the
        // one the damage cuts).
        const bool damaged = result != Z_OK && result != Z_BUF_ERROR && result != Z_STREAM_END;
        m_delivered += m_readLength;
        if (m_delivered > inputlimits::kMaxFileBytes) {
            Fail(ReadFailure::kTooLarge, CompressedOffset(), inputlimits::kMaxFileBytes);
            m_readLength = 0;
            return -1;
        }
        if (m_delivered > inputlimits::kInflateRatioFrom &&
            m_delivered > inputlimits::kMaxInflateRatio * CompressedOffset()) {
            Fail(ReadFailure::kInflatesTooMuch, CompressedOffset());
            m_readLength = 0;
            return -1;
        }
        if (damaged) {
            Fail(ReadFailure::kDamagedCompressed, CompressedOffset());
            break;
        }
        if (result == Z_STREAM_END) {
            m_zlibEnded = true;
            // Anything after the stream (a second stream appended, say) would be dropped unseen:
            // the file is refused instead. Blanks and NULs of padding are let pass.
            if (!OnlyBlanksFollow()) Fail(ReadFailure::kTrailingData, CompressedOffset());
            break;
        }
    }
    return m_readLength == 0 ? -1 : m_buffer[m_readPos++];
}

bool FileStream::OnlyBlanksFollow() {
    const auto blank = [](unsigned char c) { return c == 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    for (uInt i = 0; i < m_zlib.avail_in; ++i)
        if (!blank(m_zlib.next_in[i])) return false;
    m_zlib.avail_in = 0;
    unsigned char rest[4096];
    while (true) {
        const size_t n = std::fread(rest, 1, sizeof rest, m_file);
        for (size_t i = 0; i < n; ++i)
            if (!blank(rest[i])) return false;
        if (n < sizeof rest) return true;
    }
}

void FileStream::CountBlock() {
    ++m_blockCount;
    if (m_progress == nullptr) return;
    const double percent = m_progressTotal != 0 ? m_blockCount * 100.0 / m_progressTotal : 0.0;
    m_progress->SetPercent(static_cast<int32_t>(percent));
    if (m_blockCount % 16 != 0) return;
    if (m_progress->CancelRequested() || (m_compressed && m_progress->StopRequested())) {
        m_cancelled = true;
    }
}

int32_t FileStream::UngetChar(int32_t c) {
    if (m_memory != nullptr) {
        if (m_memory == m_memoryStart) return -1;
        return static_cast<unsigned char>(*--m_memory);
    }
    if (c != 0) m_pushedBack = c;
    return c;
}

const char* FileStream::Buffered(int& count) {
    count = 0;
    if (m_memory != nullptr) {
        // Known free of NUL up to m_memoryScanned; a block further is looked at when needed.
        if (m_memoryScanned <= m_memory)
            m_memoryScanned = m_memory + strnlen(m_memory, kBufferSize);
        count = int(m_memoryScanned - m_memory);
        return count > 0 ? m_memory : nullptr;
    }
    if (m_pushedBack != 0) {
        m_pushedByte = static_cast<char>(m_pushedBack);
        count = 1;
        return &m_pushedByte;
    }
    if (m_readPos >= m_readLength) {
        // GetChar reads the next block and takes its first byte, which goes back at once.
        if (GetChar() < 0) return nullptr;
        --m_readPos;
    }
    count = m_readLength - m_readPos;
    return reinterpret_cast<const char*>(m_buffer + m_readPos);
}

void FileStream::Skip(int count) {
    if (count <= 0) return;
    if (m_memory != nullptr) {
        m_memory += count;
    } else if (m_pushedBack != 0) {
        m_pushedBack = 0;
    } else {
        m_readPos += count;
    }
}

bool FileStream::ReadLine(String8& out) {
    out.Clear();
    bool any = false;
    for (int32_t c = GetChar(); c != -1; c = GetChar()) {
        if (c == '\n') return true;
        out.AppendChar(static_cast<char>(c));
        any = true;
    }
    return any;
}

void FileStream::ReadAll(String8& out) {
    out.Clear();
    if (m_memory != nullptr) {
        const size_t length = std::strlen(m_memory);
        if (!out.TryAppendBytes(m_memory, static_cast<int64_t>(length))) {
            Fail(ReadFailure::kTooLarge, m_delivered, String8::kMaxLength);
            return;
        }
        m_memory += length;
        return;
    }
    // A plain file's size is known: one block of storage holds it (the size is within the
    // limit, or the open refused the file).
    struct stat info {};
    if (m_file != nullptr && !m_compressed && fstat(fileno(m_file), &info) == 0 &&
        S_ISREG(info.st_mode)) {
        (void)out.TryReserve(std::min<int64_t>(info.st_size, inputlimits::kMaxFileBytes), 0);
    }
    if (m_pushedBack != 0) {
        out.AppendChar(static_cast<char>(m_pushedBack));
        m_pushedBack = 0;
    }
    // Whole blocks at a time; GetChar refills the buffer and is then stepped back.
    for (;;) {
        if (m_readPos < m_readLength) {
            if (!out.TryAppendBytes(reinterpret_cast<const char*>(m_buffer) + m_readPos,
                                    m_readLength - m_readPos)) {
                Fail(ReadFailure::kTooLarge, m_delivered, String8::kMaxLength);
                return;
            }
            m_readPos = m_readLength;
        }
        if (GetChar() < 0) return;
        --m_readPos;
    }
}

bool FileStream::MapAll(const char*& data, size_t& length) {
    if (m_file == nullptr || m_mode != kRead || m_compressed || m_headerLine ||
        m_progress != nullptr || m_delivered != 0 || m_pushedBack != 0 ||
        m_readPos < m_readLength || m_failure != ReadFailure::kNone) {
        return false;
    }
    struct stat info {};
    if (fstat(fileno(m_file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        info.st_size > inputlimits::kMaxFileBytes) {
        return false;
    }
    if (!m_mapped.Map(fileno(m_file), size_t(info.st_size))) return false;
    if (std::fseek(m_file, 0, SEEK_END) != 0) {
        m_mapped.Unmap();
        return false;
    }
    data = m_mapped.Data();
    length = m_mapped.Length();
    m_delivered = int64_t(length);
    return true;
}

void FileStream::Seek(int64_t offset) {
    if (m_file == nullptr) return;
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) m_failed = true;
    m_readPos = kBufferSize;
    m_readLength = 0;
    m_pushedBack = 0;
    m_delivered = std::max<int64_t>(offset, 0);
}

void FileStream::SeekToEnd() {
    if (m_file != nullptr && std::fseek(m_file, 0, SEEK_END) != 0) m_failed = true;
}

void FileStream::SetProgress(ProgressDialog* progress) {
    m_progress = progress;
    m_progressTotal = 1;
}
