// The sanitizer build's throwing operator new. AddressSanitizer's own ends the program when
// memory runs out, even when it is told to let allocations fail (allocator_may_return_null=1),
// where the release build's throws std::bad_alloc, which the program turns into a message
// naming the file it was reading. Linked into the program in that build only
// (apps/CMakeLists.txt), these forms take the sanitizer's allocator through its non-throwing
// forms, so that its checks of every new against its delete stay, and throw as the release
// build does: a test can run the program out of memory (ASAN_OPTIONS=allocator_may_return_null=1
// with max_allocation_size_mb) and see the message. With the sanitizer's default options a
// failed allocation still ends the program with its report.
#include <cstddef>
#include <new>

void* operator new(std::size_t size) {
    if (void* p = ::operator new(size, std::nothrow)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    if (void* p = ::operator new[](size, std::nothrow)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = ::operator new(size, alignment, std::nothrow)) return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = ::operator new[](size, alignment, std::nothrow)) return p;
    throw std::bad_alloc();
}
