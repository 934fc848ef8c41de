// FileStream: the core's one byte stream, under every reader and writer of the core.
//
// One stream works in one way, fixed at construction: reading a file (plain, or zlib-compressed
// after a "Data" header line), reading a text in memory, writing a file (plain or compressed),
// appending to a file, or collecting the written bytes in a string (the path "STRING").
// All traffic goes through 32,768-byte buffers, so the C library and zlib are called once per
// block.
//
// Reading is bounded: a read stream delivers at most inputlimits::kMaxFileBytes (a larger
// regular file is refused at once, an endless input stops there) and a compressed stream may
// not inflate beyond inputlimits::kMaxInflateRatio. A limit met, a damaged compressed stream or
// a read error ends the input there; Failure() then says which, and where.
//
// Saves are safe: a write stream writes a temporary file beside the target and Close renames
// it over the target only when every byte reached the disk. A failed or abandoned save leaves
// the old file as it was, and every write error is reported by Close and HasError.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>

#include "foundation/InputLimits.h"
#include "foundation/MappedFile.h"
#include "foundation/ReplacementFile.h"
#include "foundation/String8.h"

class ProgressDialog;

// A file as the system knows it, whatever name reached it (hard links, symbolic links).
struct FileIdentity {
    uint64_t device = 0;  // st_dev
    uint64_t inode = 0;   // st_ino
    int64_t size = 0;     // bytes when it was looked at
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
};

class FileStream {
  public:
    static constexpr int kBufferSize = 32768;
    // Modes of the path constructor.
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;
    static constexpr int kAppend = 2;
    static constexpr int kWriteCompressed = 3;

    // Opens path in mode (kRead, kWrite, kAppend, kWriteCompressed; others open nothing).
    // Never fails: a failed open leaves the stream without a file (IsOpen() false). The path
    // "STRING" with kWrite or kWriteCompressed collects the output in a string, uncompressed.
    // textAppend selects binary appending ("a+b") for kAppend.
    FileStream(const String8& path, int mode, bool textAppend = false);
    // A read stream over a NUL-terminated text, which must outlive the stream (not copied).
    explicit FileStream(const char* text);
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    // Close().
    ~FileStream();

    // --- State ------------------------------------------------------------------------------

    // A file, a memory text or the string sink is ready.
    bool IsOpen() const { return m_file != nullptr || m_memory != nullptr || m_stringSink; }
    bool HasFile() const { return m_file != nullptr; }
    // Write modes: the open failed although the path names an existing file (a protected file
    // rather than a path that cannot be created). Always true for a memory stream.
    bool Exists() const { return m_exists; }
    bool IsCompressed() const { return m_compressed; }
    // True when the file read began with a "Data" header line: a collection file, whose
    // games belong to a protected collection.
    bool HasHeaderLine() const { return m_headerLine; }
    // Sticky: a write failed, or a read met a read error, a damaged compressed stream or a limit.
    bool HasError() const { return m_failed || m_mapped.Cut(); }
    // Why reading stopped before the end of the input; kNone when it did not. A mapped file
    // (MapAll) that shrank while it was read counts as a read error.
    ReadFailure Failure() const {
        return m_failure != ReadFailure::kNone ? m_failure
               : m_mapped.Cut()               ? ReadFailure::kReadError
                                              : ReadFailure::kNone;
    }
    // Where it stopped: the byte offset in the file (compressed bytes for a compressed file).
    int64_t FailureOffset() const {
        return m_failure == ReadFailure::kNone && m_mapped.Cut() ? int64_t(m_mapped.CutAt())
                                                                 : m_failureOffset;
    }
    // For kTooLarge, the limit in bytes that was met; else 0.
    int64_t FailureLimit() const { return m_failureLimit; }
    // Appends the message of Failure() (nothing for kNone).
    void AppendFailureText(String8& out) const {
        AppendReadFailureText(Failure(), FailureOffset(), FailureLimit(), out);
    }
    // The progress object reported a cancel or stop request.
    bool IsCancelled() const { return m_cancelled; }
    // Bytes written to the file (compressed bytes for a compressed stream).
    int64_t ByteCount() const { return m_byteCount; }
    const String8& Path() const { return m_path; }
    // The open file's identity (of the descriptor read, not of its name); false without a file.
    bool Identify(FileIdentity& out) const;

    // --- Writing ----------------------------------------------------------------------------

    // Marks the output as unwanted after a writer failed part-way: Close then writes nothing
    // more and a new file is not put in place (the old one stays).
    void Abandon() { m_abandoned = true; }
    // Writes the buffered bytes; final ends a compressed stream. 0 on success, -1 on failure.
    int32_t Flush(bool final);
    // Appends one byte; returns it (as 0..255).
    int32_t PutChar(char c);
    // Appends the bytes of text (null writes nothing); true unless a write failed.
    bool PutText(const char* text);
    // Appends count bytes.
    bool PutBytes(const char* bytes, int count);
    // Writes text and one LF past the buffer (meant for a header line before any buffered byte).
    void WriteLine(const char* text);

    // --- Reading ----------------------------------------------------------------------------

    // The next byte as 0..255, or -1 at the end (also after an error; see HasError).
    int32_t GetChar();
    // Gives one character back. Memory text: steps back one byte and returns it. File: keeps c
    // (one slot; 0 keeps nothing) for the next GetChar and returns it.
    int32_t UngetChar(int32_t c);
    // out becomes the bytes up to the next LF (not stored; CR stays). True when a LF was met or
    // anything was read.
    bool ReadLine(String8& out);
    // The bytes read ahead and not yet taken, for a reader that takes many at a time: count
    // of them from the answer, reading the next block when none is left; null (count 0) at the
    // end, as GetChar's -1. A memory text gives bytes up to its NUL; a character given back
    // comes alone. Skip(count) takes the first count of them (at most those given).
    const char* Buffered(int& count);
    void Skip(int count);
    // out becomes everything left (NULs included), block by block; reading is bounded as above.
    void ReadAll(String8& out);
    // The whole of a plain file read in place: when nothing was read yet, no progress object
    // is attached (reading block by block is what reports progress and notices a cancel) and
    // the file is a regular file without a "Data" header line, the file is mapped (MappedFile)
    // and data and length show its bytes, not followed by a NUL, until the stream is destroyed;
    // the stream is then at its end. False, nothing read, otherwise: the caller uses ReadAll.
    bool MapAll(const char*& data, size_t& length);
    // After MapAll: the bytes before offset are read and not needed soon again, so their pages
    // need not stay in memory (MappedFile::DropPagesBefore). Nothing for a stream not mapped.
    void DropMappedBefore(size_t offset) { m_mapped.DropPagesBefore(offset); }
    // Moves a plain read stream to an absolute offset and empties the read buffer.
    void Seek(int64_t offset);
    // Moves the file to its end.
    void SeekToEnd();
    // Reports progress per block to progress (may be null), against a total of 1.
    void SetProgress(ProgressDialog* progress);

    // --- Closing ----------------------------------------------------------------------------

    // Final flush of a write stream (unless abandoned), ends the zlib state, closes the file
    // and, for a write stream, puts the new file in place. True when all written bytes reached
    // their place and nothing failed before; false for an abandoned save. Later calls do
    // nothing and repeat the answer.
    bool Close();
    // Closes the file only, without a flush; a new file being written is discarded.
    void CloseFile();
    // "STRING" streams: closes the stream and returns everything written.
    String8& OutputText();

  private:
    void OpenForWriting(int mode);
    void ReadHeaderLine();
    bool IsWriteMode() const { return m_mode >= kWrite && m_mode <= kWriteCompressed; }
    // Writes bytes to the file, counting them; false (and the error flag) on a short write.
    bool WriteToFile(const unsigned char* bytes, size_t count);
    int32_t FlushCompressed(bool final);
    int32_t FillPlain();
    int32_t FillCompressed();
    // Ends reading with failure, met at the given file offset (the first failure is kept).
    void Fail(ReadFailure failure, int64_t offset, int64_t limit = 0);
    // After the end of the zlib stream: whether the rest of the input, buffered and in the file,
    // holds only blanks and NULs (it is consumed).
    bool OnlyBlanksFollow();
    // Offset in the file of the next compressed byte inflate takes.
    int64_t CompressedOffset() const;
    void CountBlock();

    FILE* m_file = nullptr;                // the open file (the temporary file of a save), or null
    ReplacementFile m_replacement;         // kWrite / kWriteCompressed on a path: the new file
    const char* m_memory = nullptr;        // memory stream: next byte of the caller's text
    const char* m_memoryStart = nullptr;   // memory stream: first byte, bounds UngetChar
    const char* m_memoryScanned = nullptr;  // memory stream: the bytes before it hold no NUL
    int32_t m_mode = -1;                   // construction mode; memory streams read (kRead)
    bool m_stringSink = false;             // the path was "STRING": output collects in m_output
    String8 m_output;                      // collected output of the string sink
    bool m_exists = false;                 // see Exists()
    bool m_compressed = false;             // zlib stream: kWriteCompressed, or a "Data" header
    bool m_headerLine = false;             // reading: the file began with a "Data" header line
    bool m_zlibActive = false;             // m_zlib holds an initialised deflate or inflate state
    bool m_zlibEnded = false;              // reading: inflate reached the end of the stream
    bool m_abandoned = false;              // see Abandon()
    bool m_failed = false;                 // see HasError()
    bool m_closed = false;                 // Close() ran; its answer is m_failed inverted
    unsigned char m_buffer[kBufferSize];   // read bytes, or bytes waiting to be written
    int32_t m_writeCount = 0;              // bytes waiting in m_buffer
    int64_t m_byteCount = 0;               // bytes written to the file
    int32_t m_readPos = kBufferSize;       // next byte of m_buffer; kBufferSize: refill first
    int32_t m_readLength = 0;              // filled length of m_buffer
    int32_t m_pushedBack = 0;              // the character given back; 0 = none
    char m_pushedByte = 0;                 // Buffered: the character given back, as a byte
    int64_t m_delivered = 0;               // reading: bytes put into m_buffer so far (inflated
                                           // bytes for a compressed file), for the size limit
    int64_t m_headerLength = 0;            // reading: bytes of the "Data" header line
    ReadFailure m_failure = ReadFailure::kNone;  // see Failure()
    int64_t m_failureOffset = 0;                 // see FailureOffset()
    int64_t m_failureLimit = 0;                  // see FailureLimit()
    ProgressDialog* m_progress = nullptr;  // receives progress while reading, or null
    int32_t m_progressTotal = 0;           // expected blocks; 0 = no total
    int32_t m_blockCount = 0;              // blocks read so far
    bool m_cancelled = false;              // see IsCancelled()
    String8 m_path;                        // the path given at construction
    z_stream m_zlib{};                     // deflate (writing) or inflate (reading) state
    unsigned char m_zbuffer[kBufferSize];  // compressed input (reading) or output (writing)
    MappedFile m_mapped;                   // the file read in place by MapAll, or nothing
};

// Tick counters kept by the game-record file code; the file module registers them as
// statistics.
extern uint64_t gLastOpenFileTicks;  // ticks spent opening the last file
extern uint64_t gAllSaveFileTicks;   // ticks spent saving files since start-up

// File module start-up: registers "Last Open File Ticks" and "All Save File Ticks"; true.
bool InitFileModule();
// File module shut-down: nothing to release.
void ExitFileModule();
