// Read-only mappings of files, with the SIGBUS guard against files that shrink under them.
#include "foundation/MappedFile.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

// One live mapping as the signal handler sees it. start is 0 in a free entry; an entry is
// taken by a compare-and-exchange of start, so the handler never sees half an entry: length
// is written before start is published.
struct Entry {
    std::atomic<uintptr_t> start{0};
    std::atomic<size_t> length{0};
    std::atomic<bool> cut{false};
    std::atomic<size_t> cutAt{0};  // offset of the first page lost, once cut
};

Entry gEntries[MappedFile::kMaxMapped];
struct sigaction gPrevious {};  // the SIGBUS action before ours; written once, before ours
uintptr_t gPageSize = 4096;     // set once, before the handler is installed

uintptr_t RoundUp(uintptr_t value) {
    return (value + gPageSize - 1) & ~(gPageSize - 1);
}

// The SIGBUS handler: a fault inside a mapping is a page past the file's new end. Zero pages
// replace the rest of that mapping and the instruction is tried again; any other fault is
// passed on as if this handler were not there.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Entry& entry : gEntries) {
        const uintptr_t start = entry.start.load(std::memory_order_acquire);
        const size_t length = entry.length.load(std::memory_order_acquire);
        if (start <= 1 || address < start || address >= start + length) continue;
        const uintptr_t page = address & ~(gPageSize - 1);
        void* zeros = mmap(reinterpret_cast<void*>(page), RoundUp(start + length) - page, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            entry.cutAt.store(page - start, std::memory_order_relaxed);
            entry.cut.store(true, std::memory_order_release);
            return;
        }
        break;
    }
    if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
        gPrevious.sa_sigaction(signal, info, context);
    } else if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
        gPrevious.sa_handler(signal);
    } else {
        // The default action: the fault repeats once the handler returns and ends the process.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(SIGBUS, &fallback, nullptr);
    }
}

void InstallHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        const long size = sysconf(_SC_PAGESIZE);
        if (size > 0) gPageSize = uintptr_t(size);
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &gPrevious);
    });
}

}  // namespace

MappedFile::~MappedFile() {
    Unmap();
}

bool MappedFile::Map(int fd, size_t length) {
    Unmap();
    if (length == 0) return false;
    InstallHandler();
    int slot = -1;
    for (int i = 0; i < kMaxMapped && slot < 0; ++i) {
        uintptr_t expected = 0;
        // A placeholder start takes the entry; the handler ignores it (no address is 1).
        if (gEntries[i].start.compare_exchange_strong(expected, 1, std::memory_order_acq_rel))
            slot = i;
    }
    if (slot < 0) return false;
    void* data = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
        gEntries[slot].start.store(0, std::memory_order_release);
        return false;
    }
    Entry& entry = gEntries[slot];
    entry.cut.store(false, std::memory_order_relaxed);
    entry.length.store(length, std::memory_order_release);
    entry.start.store(reinterpret_cast<uintptr_t>(data), std::memory_order_release);
    m_data = static_cast<const char*>(data);
    m_length = length;
    m_slot = slot;
    return true;
}

void MappedFile::Unmap() {
    if (m_data == nullptr) return;
    gEntries[m_slot].start.store(0, std::memory_order_release);
    munmap(const_cast<char*>(m_data), m_length);
    m_data = nullptr;
    m_length = 0;
    m_slot = -1;
}

void MappedFile::DropPagesBefore(size_t offset) {
    if (m_data == nullptr) return;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t bytes = std::min(offset, m_length) / page * page;
    // Only advice: the pages stay valid whether or not the system takes them.
    if (bytes > 0) (void)madvise(const_cast<char*>(m_data), bytes, MADV_DONTNEED);
}

bool MappedFile::Cut() const {
    return m_slot >= 0 && gEntries[m_slot].cut.load(std::memory_order_acquire);
}

size_t MappedFile::CutAt() const {
    return Cut() ? gEntries[m_slot].cutAt.load(std::memory_order_relaxed) : 0;
}
