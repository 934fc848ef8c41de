// HeapGrowth: how the C library's heaps grow, set for a program whose window thread draws while
// other threads allocate.
#pragma once

// Makes the heaps grow 64 MiB at a time instead of a page at a time, and keeps blocks of up to
// 32 MiB in the heaps for reuse. Without it, each thread's heap grows one page per allocation
// that does not fit, each step a change of the memory map that takes the process's map lock for
// writing; threads that allocate hard together (a collection's chapters made on every
// processor) keep that lock taken, and every page fault of the window's thread, such as drawing
// a frame into new memory, waits for it. Padding the heaps turns off the C library's own
// raising of the size from which blocks are mapped one by one, so that size is set too: a
// frame's buffers mapped anew every time would fault in every page. Up to 64 MiB of freed memory
// stays with each heap instead of going back to the system. Call before threads start; it does
// nothing where the allocator is not the C library's (sanitizer builds).
void GrowHeapsInLargeSteps();
