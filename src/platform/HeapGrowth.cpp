#include "platform/HeapGrowth.h"

#include <malloc.h>

void GrowHeapsInLargeSteps() {
    // A thread's heap holds 64 MiB at most: padded by that, it is writable whole from the start.
    // 32 MiB is the most the mapping size may be set to.
    constexpr int kPad = 64 << 20;
    constexpr int kMapFrom = 32 << 20;
    (void)mallopt(M_TOP_PAD, kPad);
    (void)mallopt(M_MMAP_THRESHOLD, kMapFrom);
}
