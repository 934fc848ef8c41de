// FileStream opening, writing and closing.
#include "foundation/FileStream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/OutsideFile.h"
#include "foundation/TextBytes.h"

FileStream::FileStream(const String8& path, int mode, bool textAppend)
    : m_mode(mode), m_path(path) {
    switch (mode) {
        case kRead: {
            // Only a regular file is read, and one beyond the limit is refused before anything
            // is read; a FIFO, a device or a folder is refused without waiting on it. A file
            // too large stays open, failed, so that its readers say why it was not read.
            OutsideOpen why;
            m_file = OpenOutsideStream(path.Text(), INT64_MAX, why);
            if (m_file != nullptr && why.size > inputlimits::kMaxFileBytes) {
                Fail(ReadFailure::kTooLarge, 0, inputlimits::kMaxFileBytes);
            } else if (m_file != nullptr) {
                ReadHeaderLine();
            } else if (why.refusal == OutsideRefusal::kFolder) {
                Fail(ReadFailure::kFolder, 0);
                errno = EISDIR;
            } else if (why.refusal == OutsideRefusal::kNotAFile) {
                Fail(ReadFailure::kNotAFile, 0);
                errno = ENODEV;
            } else {
                errno = why.errorNumber;  // the open's reason, for callers that show it
            }
            break;
        }
        case kAppend:
            m_file = std::fopen(path.Text(), textAppend ? "a+b" : "a+");
            if (m_file == nullptr) m_failed = true;  // appended bytes could go nowhere
            break;
        case kWrite:
        case kWriteCompressed:
            OpenForWriting(mode);
            break;
        default:
            break;
    }
}

bool FileStream::Identify(FileIdentity& out) const {
    struct stat info {};
    if (m_file == nullptr || ::fstat(::fileno(m_file), &info) != 0) return false;
    out.device = uint64_t(info.st_dev);
    out.inode = uint64_t(info.st_ino);
    out.size = int64_t(info.st_size);
    return true;
}

FileStream::FileStream(const char* text)
    : m_memory(text), m_memoryStart(text), m_mode(kRead), m_exists(true) {}

FileStream::~FileStream() {
    (void)Close();
}

void FileStream::OpenForWriting(int mode) {
    if (m_path == "STRING") {
        m_stringSink = true;  // collected as written: never compressed
        return;
    }
    if (!m_replacement.Open(m_path)) {
        m_failed = true;  // nothing written can reach the path
        // Judged without opening it: opening a FIFO refused here would wait for a writer.
        const int reason = errno;  // why the save was refused, for callers that show it
        struct stat info {};
        m_exists = ::stat(m_path.Text(), &info) == 0;
        errno = reason;
        return;
    }
    m_file = m_replacement.File();
    if (mode == kWriteCompressed) {
        if (deflateInit(&m_zlib, 9) != Z_OK) {
            m_failed = true;
            return;
        }
        m_zlibActive = true;
        m_compressed = true;
    }
}

// A first line "Data" + three digits + space marks a data file; a third digit of 2 to 6 says
// that a zlib stream follows the line.
void FileStream::ReadHeaderLine() {
    unsigned char head[8];
    const size_t n = std::fread(head, 1, sizeof head, m_file);
    std::rewind(m_file);
    if (n != sizeof head || std::memcmp(head, "Data", 4) != 0 || !textbytes::IsDigit(head[4]) ||
        !textbytes::IsDigit(head[5]) || !textbytes::IsDigit(head[6]) || head[7] != ' ') {
        return;
    }
    m_headerLine = true;
    // The header line is short; an endless one ends at the size limit.
    int c = std::fgetc(m_file);
    for (m_headerLength = 1; c != EOF && c != '\n' && c != '\r'; ++m_headerLength) {
        if (m_headerLength > inputlimits::kMaxFileBytes) {
            Fail(ReadFailure::kTooLarge, m_headerLength, inputlimits::kMaxFileBytes);
            return;
        }
        c = std::fgetc(m_file);
    }
    if (c == EOF) --m_headerLength;
    if (head[6] >= '2' && head[6] <= '6') {
        if (inflateInit(&m_zlib) != Z_OK) {
            m_failed = true;
            return;
        }
        m_zlibActive = true;
        m_compressed = true;
    }
}

// --- Writing -------------------------------------------------------------------------------

bool FileStream::WriteToFile(const unsigned char* bytes, size_t count) {
    if (count == 0) return true;
    const size_t written = std::fwrite(bytes, 1, count, m_file);
    m_byteCount += static_cast<int64_t>(written);
    if (written != count) m_failed = true;
    return written == count;
}

int32_t FileStream::Flush(bool final) {
    if (m_file == nullptr) {
        if (m_stringSink) {
            // The collected text doubles its room, so large outputs are not copied over and
            // over (a plain append grows by exact fits).
            const int needed = m_output.Length() + m_writeCount;
            if (needed > m_output.MaxLength()) m_output.Reserve(needed, std::min(needed, 1 << 28));
            m_output.AppendBytes(reinterpret_cast<const char*>(m_buffer), m_writeCount);
        }
        m_writeCount = 0;
        return 0;
    }
    if (m_compressed) return FlushCompressed(final);
    WriteToFile(m_buffer, static_cast<size_t>(m_writeCount));
    m_writeCount = 0;
    if (std::fflush(m_file) != 0) m_failed = true;
    return m_failed ? -1 : 0;
}

int32_t FileStream::FlushCompressed(bool final) {
    if (!m_zlibActive) {
        m_writeCount = 0;
        return -1;
    }
    if (m_writeCount > 0 || final) {
        m_zlib.next_in = m_buffer;
        m_zlib.avail_in = static_cast<uInt>(m_writeCount);
        const int flush = final ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            m_zlib.next_out = m_zbuffer;
            m_zlib.avail_out = kBufferSize;
            const int result = deflate(&m_zlib, flush);
            if (result == Z_STREAM_ERROR) {
                m_failed = true;
                break;
            }
            if (!WriteToFile(m_zbuffer, kBufferSize - m_zlib.avail_out)) break;
            if (final ? result == Z_STREAM_END : m_zlib.avail_in == 0) break;
        }
    }
    m_writeCount = 0;
    return m_failed ? -1 : 0;
}

int32_t FileStream::PutChar(char c) {
    m_buffer[m_writeCount++] = static_cast<unsigned char>(c);
    if (m_writeCount == kBufferSize) Flush(false);
    return static_cast<unsigned char>(c);
}

bool FileStream::PutBytes(const char* bytes, int count) {
    while (count > 0) {
        const int n = std::min(count, kBufferSize - m_writeCount);
        std::memcpy(m_buffer + m_writeCount, bytes, static_cast<size_t>(n));
        m_writeCount += n;
        bytes += n;
        count -= n;
        if (m_writeCount == kBufferSize) Flush(false);
    }
    return !m_failed;
}

bool FileStream::PutText(const char* text) {
    return text == nullptr ? !m_failed : PutBytes(text, static_cast<int>(std::strlen(text)));
}

void FileStream::WriteLine(const char* text) {
    if (m_stringSink) {
        m_output << text << '\n';
    } else if (m_file != nullptr) {
        if (std::fputs(text, m_file) == EOF || std::fputc('\n', m_file) == EOF) m_failed = true;
    }
}

// --- Closing -------------------------------------------------------------------------------

bool FileStream::Close() {
    if (m_closed) return !m_failed;
    m_closed = true;
    if (IsWriteMode() && !m_abandoned) Flush(true);
    if (m_zlibActive) {
        if (m_mode == kWriteCompressed) {
            deflateEnd(&m_zlib);
        } else {
            inflateEnd(&m_zlib);
        }
        m_zlibActive = false;
    }
    if (m_file != nullptr) {
        if (m_file == m_replacement.File()) {
            if (m_abandoned || m_failed) {
                m_replacement.Discard();
            } else if (!m_replacement.Commit()) {
                m_failed = true;
            }
        } else if (std::fclose(m_file) != 0 && IsWriteMode()) {
            m_failed = true;
        }
        m_file = nullptr;
    }
    if (IsWriteMode() && !m_stringSink && m_abandoned) m_failed = true;
    return !m_failed;
}

void FileStream::CloseFile() {
    if (m_file == nullptr) return;
    if (m_file == m_replacement.File()) {
        m_replacement.Discard();
    } else {
        std::fclose(m_file);
    }
    m_file = nullptr;
}

String8& FileStream::OutputText() {
    (void)Close();
    return m_output;
}
