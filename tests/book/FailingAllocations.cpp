// FailingAllocations: the global operator new of the book tests, failing on other threads while
// armed.
#include "FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> gFailingArmed{false};
std::atomic<int64_t> gFailingAllowed{0};
std::atomic<int64_t> gFailingCount{0};
std::thread::id gFailingOwner;  // written before gFailingArmed is set

// The memory of an allocation, or null when it fails.
void* AllocateUnlessFailing(std::size_t size) noexcept {
    if (gFailingArmed.load(std::memory_order_acquire) &&
        std::this_thread::get_id() != gFailingOwner &&
        gFailingAllowed.fetch_sub(1, std::memory_order_relaxed) <= 0) {
        gFailingCount.fetch_add(1, std::memory_order_relaxed);
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrFail(std::size_t size) {
    if (void* p = AllocateUnlessFailing(size)) return p;
    throw std::bad_alloc();
}

}  // namespace

FailingAllocations::FailingAllocations(int64_t allowed) {
    gFailingOwner = std::this_thread::get_id();
    gFailingAllowed.store(allowed);
    gFailingCount.store(0);
    gFailingArmed.store(true, std::memory_order_release);
}

FailingAllocations::~FailingAllocations() {
    gFailingArmed.store(false, std::memory_order_release);
}

int64_t FailingAllocations::Failed() {
    return gFailingCount.load();
}

void* operator new(std::size_t size) { return AllocateOrFail(size); }
void* operator new[](std::size_t size) { return AllocateOrFail(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateUnlessFailing(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateUnlessFailing(size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
