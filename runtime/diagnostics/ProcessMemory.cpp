#include "runtime/diagnostics/ProcessMemory.h"

#include <cstdio>
#include <cstring>

#if defined(__EMSCRIPTEN__) || defined(__GLIBC__)
#include <malloc.h>
#endif

// Under the address sanitizer its own allocator serves the heap, and the C library's figures
// stay at zero: the sanitizer tells its figures instead.
#if defined(__SANITIZE_ADDRESS__)
#define PT_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PT_SANITIZER_HEAP 1
#endif
#endif
#if defined(PT_SANITIZER_HEAP)
#include <cstddef>
// The sanitizer runtime's allocator figures (GCC ships no header declaring them).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_free_bytes();
#endif

namespace rt {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Private_Clean + Private_Dirty of /proc/self/smaps_rollup, in bytes; 0 when unreadable.
uint64_t privateFromProc() {
    std::FILE* f = std::fopen("/proc/self/smaps_rollup", "r");
    if (!f) return 0;
    uint64_t total = 0;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long kb = 0;
        if (std::sscanf(line, "Private_Clean: %llu kB", &kb) == 1 ||
            std::sscanf(line, "Private_Dirty: %llu kB", &kb) == 1)
            total += kb * 1024;
    }
    std::fclose(f);
    return total;
}
#endif

}  // namespace

ProcessMemory ProcessMemory::read() {
    ProcessMemory m;
#if defined(__EMSCRIPTEN__)
    // The whole linear memory belongs to the page alone.
    m.privateBytes = uint64_t(__builtin_wasm_memory_size(0)) * 65536;
    struct mallinfo info = mallinfo();
    m.usedBytes = uint64_t(info.uordblks);
    m.freeBytes = uint64_t(info.fordblks);
#else
#if defined(__linux__)
    m.privateBytes = privateFromProc();
#endif
#if defined(PT_SANITIZER_HEAP)
    m.usedBytes = __sanitizer_get_current_allocated_bytes();
    m.freeBytes = __sanitizer_get_free_bytes();
#elif defined(__GLIBC__)
    struct mallinfo2 info = mallinfo2();
    m.usedBytes = info.uordblks + info.hblkhd;  // arena chunks in use and large mapped blocks
    m.freeBytes = info.fordblks;
#endif
#endif
    return m;
}

void ProcessMemory::releaseFree() {
#if defined(__GLIBC__) && !defined(PT_SANITIZER_HEAP)
    malloc_trim(0);
#endif
}

void ProcessMemory::mapBlocksFrom(size_t bytes) {
#if defined(__GLIBC__) && !defined(PT_SANITIZER_HEAP)
    mallopt(M_MMAP_THRESHOLD, int(bytes));
#else
    (void)bytes;
#endif
}

void ProcessMemory::oneHeapForAllThreads() {
#if defined(__GLIBC__) && !defined(PT_SANITIZER_HEAP)
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace rt
