// The memory figures of this process, as a diagnostic overlay shows them: the private
// memory the system gives the process, and the heap the runtime holds, split into the part
// in use and the part held but free. A figure the system cannot tell is 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

struct ProcessMemory {
    uint64_t privateBytes = 0;  // pages of this process alone (not shared with others)
    uint64_t usedBytes = 0;     // heap handed out by the allocator
    uint64_t freeBytes = 0;     // heap the allocator holds without handing it out

    // Reads the figures now; cheap enough for a few times a second.
    static ProcessMemory read();
    // Gives the pages of the heap's free part back to the system, where the allocator can
    // (glibc keeps freed memory amid the heap otherwise); a millisecond or so, for moments
    // after much was let go.
    static void releaseFree();
    // Has every block of at least `bytes` mapped on its own, so that freeing it gives its
    // pages back at once. (glibc otherwise raises its threshold to the largest block freed,
    // and later pictures of frame size fill the heap, whose holes stay resident.) For the
    // start, before much is allocated; nothing where the allocator has no such setting.
    static void mapBlocksFrom(size_t bytes);
    // Has every thread allocate from the one heap. A worker's heap of its own would keep the
    // pages of what it decoded (a stage-sized picture's worth) after they were let go. For
    // the start, before any thread is made.
    static void oneHeapForAllThreads();
};

}  // namespace rt
