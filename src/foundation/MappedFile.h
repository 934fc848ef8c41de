// MappedFile: the bytes of a regular file read in place through a read-only memory mapping, so
// that reading a large file costs neither a copy nor fresh memory (the file's pages are the
// system's file cache).
//
// A mapping is at the mercy of other programs: when the file shrinks while it is mapped, the
// pages past its new end would end the process with SIGBUS. A process-wide handler, installed
// with the first mapping, puts zero-filled pages in their place instead and marks the mapping
// as cut: its reader sees NULs there and can say that the file changed while it was read.
// Faults at other addresses go to the handler that was there before.
//
// Any thread may map and read; a mapping belongs to one thread at a time.
#pragma once

#include <cstddef>

class MappedFile {
  public:
    // At most this many files are mapped at once; Map refuses more.
    static constexpr int kMaxMapped = 32;

    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    // Unmap().
    ~MappedFile();

    // Maps the first length bytes of the open file fd (length above 0). False, nothing mapped,
    // when the system refuses or kMaxMapped files are mapped already.
    [[nodiscard]] bool Map(int fd, size_t length);
    // Gives the mapping back; Data() is invalid afterwards.
    void Unmap();
    // Lets the system take back the mapped pages that lie wholly before offset: they no longer
    // count in the process's memory, and reading them again reads them from the file again.
    // A reader going through a large file once calls it behind itself.
    void DropPagesBefore(size_t offset);
    // The mapped bytes (null when nothing is mapped) and their count. The bytes are not
    // followed by a NUL.
    const char* Data() const { return m_data; }
    size_t Length() const { return m_length; }
    // True when part of the file vanished while it was mapped: those bytes read as NULs.
    bool Cut() const;
    // When Cut(): the offset from which bytes were lost (the start of the first page that
    // could no longer be read).
    size_t CutAt() const;

  private:
    const char* m_data = nullptr;  // the mapping, or null
    size_t m_length = 0;           // bytes mapped
    int m_slot = -1;               // this mapping's entry in the handler's table; -1 when none
};
